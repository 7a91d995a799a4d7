#pragma once
// Texts of the interface in the player's language, looked up by key.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/event.h"

namespace services {

class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // The translation in the current language; "#" + key + "#" when it is missing or empty.
  virtual std::string Get(std::string_view key) const = 0;
  virtual const std::string& CurrentLanguage() const = 0;
  virtual void SetLanguage(const std::string& language) = 0;
  // Raised after the current language has changed.
  engine::Event<> OnLanguageChange;
};

// Text tables as JSON files "<folder>/<language>.json" and "<folder>/<language>_*.json"
// (one per area of the game), each an object of key to text; a key defined twice keeps
// its first text. A table that is missing or unreadable is logged and leaves its keys
// without texts, so they show as "#key#".
class TextTableLocalization : public ILocalization {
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
