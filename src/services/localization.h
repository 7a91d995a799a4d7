#pragma once
// The text tables behind the localization contract (contracts/localization).

#include <string>
#include <string_view>
#include <unordered_map>

#include "contracts/localization/localization.h"

namespace services {

// Text tables as JSON files "<folder>/<language>.json" and "<folder>/<language>_*.json"
// (one per area of the game), each an object of key to text; a key defined twice keeps
// its first text. A table that is missing or unreadable is logged and leaves its keys
// without texts, so they show as "#key#".
class TextTableLocalization : public contracts::ILocalization {
 public:
  TextTableLocalization(std::string folder, std::string language);

  std::string Get(std::string_view key) const override;
  const std::string& CurrentLanguage() const override { return _language; }
  // Loads the new language's table and raises OnLanguageChange; the language already
  // in use changes nothing.
  void SetLanguage(const std::string& language) override;

 private:
  void Load();
  void LoadTable(const std::string& path, bool required);

  std::string _folder;
  std::string _language;
  std::unordered_map<std::string, std::string> _texts;
};

}  // namespace services
