#pragma once
// How long a speech bubble stays: its text's length times the reading time per
// character of the language being played, and never less than the shortest time.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/load_result.h"

namespace contracts {
class ILocalization;
}

namespace meta {

struct BubbleTimingLanguageData {
  // A language name as the localisation reports it.
  std::string Language;
  // Seconds per character.
  float SymbolTime = 0.0f;
};

// Designer data: {"minBubbleDuration": s, "bubbleTapFocusDuration": s,
// "languageSymbols": [{"Language": "en", "SymbolTime": s}]}.
struct BubbleTimingDatabaseAsset {
  double minBubbleDuration = 0.0;
  double bubbleTapFocusDuration = 0.0;
  std::vector<BubbleTimingLanguageData> languageSymbols;

  double MinBubbleDuration() const { return minBubbleDuration; }
  double BubbleTapFocusDuration() const { return bubbleTapFocusDuration; }
  const std::vector<BubbleTimingLanguageData>& LanguageSymbols() const { return languageSymbols; }
};

// A missing field or one of the wrong kind fails the read; every number is taken as written.
engine::Result<BubbleTimingDatabaseAsset> ReadBubbleTimingDatabaseAsset(const std::string& text);

class IBubbleTimingProvider {
 public:
  virtual ~IBubbleTimingProvider() = default;
  // Seconds for a text of that many characters, in the current language.
  virtual float GetBubbleTime(int textLength) const = 0;
  // Seconds of the camera move a tap on the host's bubble starts.
  virtual float GetBubbleTapFocusDuration() const = 0;
};

class BubbleTimingProvider : public IBubbleTimingProvider {
 public:
  BubbleTimingProvider(contracts::ILocalization& localization, const BubbleTimingDatabaseAsset& asset);

  float GetBubbleTime(int textLength) const override;
  float GetBubbleTapFocusDuration() const override { return static_cast<float>(_bubbleTapFocusDuration); }

 private:
  contracts::ILocalization& _localization;
  double _minBubbleDuration;
  double _bubbleTapFocusDuration;
  std::unordered_map<std::string, BubbleTimingLanguageData> _languages;
};

}  // namespace meta
