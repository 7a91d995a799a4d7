#include "services/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/core/record_codec.h"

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

namespace {

using Language = TextTableLocalization::Language;

// The languages that read, and why each of the others is left out.
struct LanguageEntries {
  std::vector<Language> read;
  std::vector<engine::LoadError> left;
};

struct LanguageListFile {
  LanguageEntries Languages;
  std::string Default = "English";
};

const codec::Record<Language>& LanguageCodec() {
  static const auto& codec =
      *new auto(codec::Record<Language>(codec::Rules::Content)
                    .Field("Name", &Language::Name, codec::NotEmpty(), codec::Presence::Required)
                    .Field("Table", &Language::Table, codec::NotEmpty(), codec::Presence::Required));
  return codec;
}

// One bad language is left out alone: the others still offer themselves.
const codec::Custom<LanguageEntries>& LanguageEntriesKind() {
  static const auto& kind = *new codec::Custom<LanguageEntries>{
      [](const codec::json& value, LanguageEntries& out, const codec::Context&) -> engine::Result<void> {
        if (!value.is_array()) return codec::Fail("must be a list");
        LanguageEntries entries;
        for (std::size_t i = 0; i < value.size(); ++i) {
          auto language = LanguageCodec().ReadValue(value[i]);
          if (language)
            entries.read.push_back(std::move(*language));
          else
            entries.left.push_back(std::move(language.Error()).Under(codec::fields::Index("Languages", i)));
        }
        out = std::move(entries);
        return {};
      },
      [](const LanguageEntries& entries) {
        codec::ordered_json list = codec::ordered_json::array();
        for (const auto& language : entries.read) list.push_back(LanguageCodec().Write(language));
        return list;
      }};
  return kind;
}

const codec::Record<LanguageListFile>& LanguageListCodec() {
  static const auto& codec =
      *new auto(codec::Record<LanguageListFile>(codec::Rules::Content)
                    .Field("Languages", &LanguageListFile::Languages, LanguageEntriesKind(), codec::Presence::Required)
                    .Field("Default", &LanguageListFile::Default));
  return codec;
}

}  // namespace

std::unique_ptr<TextTableLocalization> TextTableLocalization::FromFolder(const std::string& folder) {
  const std::string path = folder + "/languages.json";
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  if (file) content << file.rdbuf();
  LanguageListFile list;
  bool listed = false;
  if (const auto root = codec::ParseObject(content.str())) {
    listed = true;
    LanguageListCodec().ReadEachMember(*root, list, [&](const engine::LoadError& error) {
      listed = listed && error.field.rfind("Languages", 0) != 0;
      engine::Log::Error("TextTableLocalization: " + path + ": " + error.Text() +
                         (error.field == "Default" ? "; English is the default" : "; English alone is used"));
    });
  } else {
    engine::Log::Error("TextTableLocalization: " + path + " is missing or not a language list; English alone is used");
  }
  for (const auto& left : list.Languages.left)
    engine::Log::Error("TextTableLocalization: " + path + ": " + left.Text() + "; the language is left out");
  std::vector<Language> languages = std::move(list.Languages.read);
  const std::string fallback = listed ? list.Default : "English";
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
  // A process that starts game after game (seeded level runs) parses a table once while
  // its text stays the same, and reads it once while the file is untouched.
  auto& parsedFiles = engine::ParsedFiles<codec::json>::Process();
  std::shared_ptr<const codec::json> table = parsedFiles.FindUnchanged(path);
  if (!table) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      if (required) engine::Log::Error("TextTableLocalization: no text table " + path);
      return;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    table = parsedFiles.Find(path, text);
    if (!table) {
      auto parsed = codec::ParseObject(text);
      if (!parsed) {
        engine::Log::Error("TextTableLocalization: text table " + path + " is not a JSON object of texts");
        return;
      }
      table = std::make_shared<const codec::json>(std::move(*parsed));
      parsedFiles.Keep(path, std::move(text), table);
    }
  }
  // Each entry on its own: one that is no text is left out, the rest of the table stays.
  for (const auto& [key, text] : table->items()) {
    std::string value;
    if (!codec::Text{}.Read(text, value, codec::Context{codec::Rules::Content, key})) {
      engine::Log::Error("TextTableLocalization: text table " + path + ": the entry \"" + key + "\" is not a text");
      continue;
    }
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
