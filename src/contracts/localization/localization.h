#pragma once
// Texts of the interface in the player's language, looked up by key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

class ILocalization : public engine::IDisposable {
 public:
  ~ILocalization() override = default;
  // The translation in the current language; "#" + key + "#" when it is missing or empty.
  virtual std::string Get(std::string_view key) const = 0;
  virtual const std::string& CurrentLanguage() const = 0;
  virtual void SetLanguage(const std::string& language) = 0;
  // The languages the player may choose, in the order they are offered.
  virtual std::vector<std::string> GetAllLanguages() const { return {CurrentLanguage()}; }
  // Reads the texts afresh, and asks the online source (where there is one) for the
  // current language's texts, used as soon as they arrive.
  virtual void FetchLocalization() {}
  // Drops every OnLanguageChange subscriber.
  void Dispose() override { OnLanguageChange.Clear(); }
  // Raised after the current language has changed.
  engine::Event<> OnLanguageChange;
};

// A translated format with every "{0}" replaced by `value`; a format without one keeps
// its text.
inline std::string FormatOne(std::string format, std::string_view value) {
  for (auto at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
    format.replace(at, 3, value);
  return format;
}

}  // namespace contracts
