#include "services/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace services {

TextTableLocalization::TextTableLocalization(std::string folder, std::string language)
    : _folder(std::move(folder)), _language(std::move(language)), _table(_language) {
  _languages.push_back({_language, _table});
  _fallbackName = _language;
  _fallbackTable = _table;
  _anyLanguage = true;
  Load();
}

TextTableLocalization::TextTableLocalization(std::string folder, std::vector<Language> languages, std::string language,
                                             std::string fallbackLanguage)
    : _folder(std::move(folder)), _languages(std::move(languages)) {
  const Language* chosen = Find(language);
  if (!chosen && !_languages.empty()) {
    engine::Log::Error("TextTableLocalization: the language list has no \"" + language + "\"; " +
                       _languages.front().Name + " is used");
    chosen = &_languages.front();
  }
  _language = chosen ? chosen->Name : language;
  _table = chosen ? chosen->Table : language;
  const Language* fallback = fallbackLanguage.empty() ? nullptr : Find(fallbackLanguage);
  _fallbackName = fallback ? fallback->Name : _language;
  _fallbackTable = fallback ? fallback->Table : _table;
  Load();
}

std::unique_ptr<TextTableLocalization> TextTableLocalization::FromFolder(const std::string& folder) {
  const std::string path = folder + "/languages.json";
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  if (file) content << file.rdbuf();
  const nlohmann::json list = nlohmann::json::parse(content.str(), nullptr, /*allow_exceptions=*/false);
  std::vector<Language> languages;
  std::string fallback = "English";
  if (list.is_object() && list.contains("Languages") && list["Languages"].is_array()) {
    for (const auto& entry : list["Languages"]) {
      if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string() || !entry.contains("Table") ||
          !entry["Table"].is_string() || entry["Name"].get<std::string>().empty() ||
          entry["Table"].get<std::string>().empty()) {
        engine::Log::Error("TextTableLocalization: " + path + ": a language needs a \"Name\" and a \"Table\"; " +
                           entry.dump() + " is left out");
        continue;
      }
      languages.push_back({entry["Name"].get<std::string>(), entry["Table"].get<std::string>()});
    }
    if (list.contains("Default") && list["Default"].is_string()) fallback = list["Default"].get<std::string>();
  } else {
    engine::Log::Error("TextTableLocalization: " + path + " is missing or not a language list; English alone is used");
  }
  if (languages.empty()) languages.push_back({"English", "en"});
  return std::make_unique<TextTableLocalization>(folder, std::move(languages), fallback, fallback);
}

const TextTableLocalization::Language* TextTableLocalization::Find(const std::string& name) const {
  for (const auto& language : _languages)
    if (language.Name == name) return &language;
  return nullptr;
}

std::vector<std::string> TextTableLocalization::GetAllLanguages() const {
  std::vector<std::string> names;
  names.reserve(_languages.size());
  for (const auto& language : _languages) names.push_back(language.Name);
  return names;
}

std::vector<std::string> TextTableLocalization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_texts.size());
  for (const auto& [key, text] : _texts) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string TextTableLocalization::Get(std::string_view key) const {
  const std::string name(key);
  const auto it = _texts.find(name);
  if (it != _texts.end() && !it->second.empty()) return it->second;
  const auto fallback = _fallbackTexts.find(name);
  const bool inFallback = fallback != _fallbackTexts.end() && !fallback->second.empty();
  if (_reportedKeys.insert(name).second)
    engine::Log::Warning("TextTableLocalization: " + _folder + "/" + _table +
                         ".json and its area tables have no text for \"" + name + "\"; " +
                         (inFallback
                              ? "the " + _fallbackName + " text is shown"
                              : std::string("nor has ") + (_fallbackTable == _table ? "any fallback" : _fallbackName) +
                                    ", the key is shown"));
  if (inFallback) return fallback->second;
  return "#" + name + "#";
}

void TextTableLocalization::SetLanguage(const std::string& language) {
  if (language == _language) return;
  // Nothing chosen yet: the current language stays, quietly.
  if (language.empty()) return;
  const Language* chosen = Find(language);
  const Language own{language, language};
  if (!chosen && _anyLanguage) chosen = &own;
  if (!chosen) {
    engine::Log::Warning("TextTableLocalization: no language \"" + language + "\"; " + _language + " stays");
    return;
  }
  _language = chosen->Name;
  _table = chosen->Table;
  Load();
  OnLanguageChange.Raise();
}

void TextTableLocalization::Load() {
  _reportedKeys.clear();
  _texts = LoadTables(_table);
  _fallbackTexts = _fallbackTable == _table ? Texts() : LoadTables(_fallbackTable);
}

TextTableLocalization::Texts TextTableLocalization::LoadTables(const std::string& table) const {
  Texts texts;
  // "<language>.json" first, then the feature tables "<language>_<area>.json" in name
  // order, so each area of the game keeps its texts in a file of its own.
  const std::string main = _folder + "/" + table + ".json";
  std::vector<std::string> paths{main};
  std::error_code ec;
  std::vector<std::string> extra;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.size() > table.size() + 6 && name.rfind(table + "_", 0) == 0 &&
        name.ends_with(".json"))
      extra.push_back(entry.path().string());
  }
  std::sort(extra.begin(), extra.end());
  paths.insert(paths.end(), extra.begin(), extra.end());
  for (const auto& path : paths) LoadTable(path, path == main, texts);
  return texts;
}

void TextTableLocalization::LoadTable(const std::string& path, bool required, Texts& into) const {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (required) engine::Log::Error("TextTableLocalization: no text table " + path);
    return;
  }
  std::stringstream content;
  content << file.rdbuf();
  const nlohmann::json table = nlohmann::json::parse(content.str(), nullptr, /*allow_exceptions=*/false);
  if (table.is_discarded() || !table.is_object()) {
    engine::Log::Error("TextTableLocalization: text table " + path + " is not a JSON object of texts");
    return;
  }
  for (const auto& [key, text] : table.items()) {
    if (!text.is_string()) {
      engine::Log::Error("TextTableLocalization: text table " + path + ": the entry \"" + key + "\" is not a text");
      continue;
    }
    std::string value = text.get<std::string>();
    if (value.size() > kMaxTextBytes) {
      std::size_t cut = kMaxTextBytes;
      // Cut before a character, never inside one.
      while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
      engine::Log::Warning("TextTableLocalization: " + path + ": the text of \"" + key + "\" is " +
                           std::to_string(value.size()) + " bytes; it is cut to " + std::to_string(cut));
      value.resize(cut);
    }
    if (!into.emplace(key, std::move(value)).second)
      engine::Log::Warning("TextTableLocalization: " + path + ": \"" + key +
                           "\" is already defined; the first text stays");
  }
}

}  // namespace services
