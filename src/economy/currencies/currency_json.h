#pragma once
// JSON forms of the currency lines that configuration records and saved records embed.
// Only the forward declarations of nlohmann-json come in here; callers that build or
// read values include <nlohmann/json.hpp> in their .cpp.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/record_codec_fwd.h"

namespace economy {

struct RewardGenerationData;

// "_type", "_intField", "_stringField"; an absent key keeps the default (Hard, 0,
// none; "_stringField" null reads as none). False for a value that is no such object.
// The line is not checked for a known currency: see ReadCurrencyItemList.
bool ReadCurrencyItemData(const nlohmann::json& value, CurrencyItemData& out);
// Fields at their default are left out.
nlohmann::json WriteCurrencyItemData(const CurrencyItemData& item);

// The lines of a JSON array. A line that does not read, names an unknown currency or
// has a negative amount is logged under `context` and skipped, with the list's field
// `path` and the configuration file being read, when known. A value that is no array
// gives an empty list (logged unless null).
std::vector<CurrencyItemData> ReadCurrencyItemList(const nlohmann::json& value, const char* context,
                                                   std::string_view path = {});
// The same as a field kind of a configuration record's table (engine/core/record_codec.h,
// which the caller includes), its field's path in the messages; configuration is never
// written back.
codec::Custom<std::vector<CurrencyItemData>> CurrencyItemListKind(const char* context);
// Read as CurrencyItemListKind, for a saved record that keeps its own copy of the lines:
// written back as a list.
codec::Custom<std::vector<CurrencyItemData>> SavedCurrencyItemListKind(const char* context);

// One balance of a saved record ("_type", "_quantity"): an unknown currency drops the
// entry, a negative quantity reads as 0, each logged. Written with the keys sorted, or
// in field order where the record keeps its order.
const codec::Record<CurrencyItem>& SavedBalanceCodec(bool keepOrder = false);

// A reward template embedded in a configuration record (lines checked as above, and a
// negative weight skips its line too). False when the value is no template object.
bool ReadRewardGenerationData(const nlohmann::json& value, RewardGenerationData& out);

}  // namespace economy
