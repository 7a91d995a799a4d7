#include "services/localization.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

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
  const std::string path = _folder + "/" + _language + ".json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("TextTableLocalization: no text table " + path);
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
    _texts.emplace(key, text.get<std::string>());
  }
}

}  // namespace services
