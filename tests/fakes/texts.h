#pragma once
// A text table for tests: the texts it is given, and for any other key what `unknown`
// makes of it ("#key#" by default, as the shipped tables answer a missing key).

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/localization/localization.h"

namespace fakes {

// Picks the constructor under which every key answers `prefix` + key + `suffix`, which
// shows which key a view asked for.
struct EchoKeys {};

class Texts : public contracts::ILocalization {
 public:
  using Unknown = std::function<std::string(std::string_view key)>;

  Texts() = default;
  Texts(std::initializer_list<std::pair<const std::string, std::string>> known) : texts(known) {}
  Texts(EchoKeys, std::string prefix, std::string suffix = {})
      : unknown([prefix = std::move(prefix), suffix = std::move(suffix)](std::string_view key) {
          return prefix + std::string(key) + suffix;
        }) {}

  std::string Get(std::string_view key) const override {
    const auto it = texts.find(key);
    if (it != texts.end()) return it->second;
    return unknown ? unknown(key) : "#" + std::string(key) + "#";
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override {
    language = value;
    OnLanguageChange.Raise();
  }

  std::map<std::string, std::string, std::less<>> texts;
  Unknown unknown;
  std::string language = "en";
};

}  // namespace fakes
