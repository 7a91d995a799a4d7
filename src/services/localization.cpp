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
    : _folder(std::move(folder)), _language(std::move(language)) {
  Load();
}

std::string TextTableLocalization::Get(std::string_view key) const {
  const auto it = _texts.find(std::string(key));
  if (it == _texts.end() || it->second.empty()) {
    std::string missing;
    missing.reserve(key.size() + 2);
    missing += '#';
    missing += key;
    missing += '#';
    return missing;
  }
  return it->second;
}

void TextTableLocalization::SetLanguage(const std::string& language) {
  if (language == _language) return;
  _language = language;
  Load();
  OnLanguageChange.Raise();
}

void TextTableLocalization::Load() {
  _texts.clear();
  // "<language>.json" first, then the feature tables "<language>_<area>.json" in name
  // order, so each area of the game keeps its texts in a file of its own.
  const std::string main = _folder + "/" + _language + ".json";
  std::vector<std::string> paths{main};
  std::error_code ec;
  std::vector<std::string> extra;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.size() > _language.size() + 6 && name.rfind(_language + "_", 0) == 0 &&
        name.ends_with(".json"))
      extra.push_back(entry.path().string());
  }
  std::sort(extra.begin(), extra.end());
  paths.insert(paths.end(), extra.begin(), extra.end());
  for (const auto& path : paths) LoadTable(path, path == main);
}

void TextTableLocalization::LoadTable(const std::string& path, bool required) {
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
    if (!_texts.emplace(key, text.get<std::string>()).second)
      engine::Log::Warning("TextTableLocalization: " + path + ": \"" + key +
                           "\" is already defined; the first text stays");
  }
}

}  // namespace services
