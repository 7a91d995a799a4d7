#include "meta/speech/bubble_timing.h"

#include <algorithm>

#include "contracts/localization/localization.h"
#include "engine/core/record_codec.h"

namespace meta {

engine::Result<BubbleTimingDatabaseAsset> ReadBubbleTimingDatabaseAsset(const std::string& text) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  BubbleTimingDatabaseAsset asset;
  // Every number is taken as written: a negative time only loses to the shortest one, and
  // a negative focus time moves the camera at once.
  auto minDuration = codec::fields::Number(root, "minBubbleDuration");
  if (!minDuration) return std::move(minDuration.Error());
  auto focusDuration = codec::fields::Number(root, "bubbleTapFocusDuration");
  if (!focusDuration) return std::move(focusDuration.Error());
  asset.minBubbleDuration = *minDuration;
  asset.bubbleTapFocusDuration = *focusDuration;
  auto list = codec::fields::RequiredList(root, "languageSymbols");
  if (!list) return std::move(list.Error());
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    const std::string where = codec::fields::Index("languageSymbols", i);
    if (!entry.is_object()) return engine::LoadError::At(where, "expected an object, found " + entry.dump());
    auto language = codec::fields::Text(entry, "Language");
    if (!language) return std::move(language.Error()).Under(where);
    auto symbolTime = codec::fields::Number(entry, "SymbolTime");
    if (!symbolTime) return std::move(symbolTime.Error()).Under(where);
    asset.languageSymbols.push_back(BubbleTimingLanguageData{*language, *symbolTime});
  }
  return asset;
}

BubbleTimingProvider::BubbleTimingProvider(contracts::ILocalization& localization,
                                           const BubbleTimingDatabaseAsset& asset)
    : _localization(localization),
      _minBubbleDuration(asset.MinBubbleDuration()),
      _bubbleTapFocusDuration(asset.BubbleTapFocusDuration()) {
  // A language given twice keeps its first row; the rows after it are not read.
  for (const auto& row : asset.LanguageSymbols())
    if (!row.Language.empty()) _languages.emplace(row.Language, row);
}

float BubbleTimingProvider::GetBubbleTime(int textLength) const {
  // Read on every call: a change of language applies to the next bubble.
  const auto it = _languages.find(_localization.CurrentLanguage());
  const double symbolTime = it == _languages.end() ? 0.0 : static_cast<double>(it->second.SymbolTime);
  return std::max(static_cast<float>(_minBubbleDuration), static_cast<float>(symbolTime * textLength));
}

}  // namespace meta
