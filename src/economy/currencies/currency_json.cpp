/*
 * Converts currency lines, saved balances and reward templates between JSON and their structs.
 * Single lines go through ReadCurrencyItemData, which checks only the shape; ReadLine adds the
 * currency and amount check and logs refusals, and both list readers build on it. A bad line costs
 * only itself, while a malformed template fails as a whole. The codec kinds at the end of the list
 * code wrap the same reader for record tables.
 */
#include "economy/currencies/currency_json.h"

#include <nlohmann/json.hpp>

#include "config/config_database.h"
#include "economy/rewards/reward_generator.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace economy {

using nlohmann::json;

bool ReadCurrencyItemData(const json& value, CurrencyItemData& out) {
  if (!value.is_object()) return false;
  // Filled aside and moved out only when all three members have read, so a failure leaves `out`
  // untouched.
  CurrencyItemData item;
  if (!codec::ReadMember(value, "_type", item._type) || !codec::ReadMember(value, "_intField", item._intField) ||
      !codec::ReadMember(value, "_stringField", item._stringField, codec::TextOrNull{}))
    return false;
  out = std::move(item);
  return true;
}

// Mirrors the defaults of ReadCurrencyItemData, so a line reads back unchanged: Hard with amount 5
// and no text becomes {"_intField":5}. A changed default in one function must be changed in the
// other.
json WriteCurrencyItemData(const CurrencyItemData& item) {
  json value = json::object();
  if (item.Type() != ECurrencyType::Hard) value["_type"] = static_cast<std::int32_t>(item.Type());
  if (item.IntField() != 0) value["_intField"] = item.IntField();
  if (!item.StringField().empty()) value["_stringField"] = item.StringField();
  return value;
}

// Both variants are built once, on the first call, and the same two objects are returned from then
// on, so callers may keep the reference.
const codec::Record<CurrencyItem>& SavedBalanceCodec(bool keepOrder) {
  static const auto make = [](bool ordered) {
    auto codec =
        codec::Record<CurrencyItem>(codec::Rules::Saved)
            .Field("_type", &CurrencyItem::_type,
                   codec::Known<ECurrencyType>(
                       [](const ECurrencyType& type) { return IsCurrencyType(static_cast<std::int32_t>(type)); },
                       "currency", codec::OnBreak::DropEntry))
            .Field("_quantity", &CurrencyItem::_quantity);
    return ordered ? std::move(codec).KeepOrder() : std::move(codec);
  };
  // Never destroyed: a record may still be written while the program exits.
  static const auto& sorted = *new auto(make(false));
  static const auto& ordered = *new auto(make(true));
  return keepOrder ? ordered : sorted;
}

namespace {

// A line that can be granted; logs the others, at `where` when known.
bool ReadLine(const json& value, const char* context, CurrencyItemData& out, const std::string& where = {}) {
  // Context "Shop" with where "items[2]" gives "Shop: items[2]: "; without a place it gives "Shop:
  // ".
  const std::string prefix = std::string(context) + (where.empty() ? "" : ": " + where) + ": ";
  if (!ReadCurrencyItemData(value, out)) {
    engine::Log::Warning(prefix + "skipped an unreadable currency line " + value.dump());
    return false;
  }
  // By now `out` already holds the refused line, so a caller must discard it when this returns
  // false.
  if (!IsValidItemLine(out)) {
    engine::Log::Warning(prefix + "skipped currency line " + value.dump() + " (unknown currency or negative amount)");
    return false;
  }
  return true;
}

std::vector<RewardGenerationItemData> ReadGenerationLines(const json& value, const char* context) {
  std::vector<RewardGenerationItemData> lines;
  if (!value.is_array()) {
    if (!value.is_null()) engine::Log::Warning(std::string(context) + ": a line list that is no array was ignored");
    return lines;
  }
  for (const auto& entry : value) {
    RewardGenerationItemData line;
    const auto item = entry.is_object() ? entry.find("_item") : entry.end();
    // The order of the tests matters: the iterator is dereferenced only after the entry is known
    // to be an object that has "_item".
    if (!entry.is_object() || item == entry.end() || !ReadLine(*item, context, line._item) ||
        !codec::ReadMember(entry, "_weight", line._weight)) {
      // ReadLine logs its own refusals, so this message is kept for entries that never reached it.
      if (!entry.is_object() || item == entry.end())
        engine::Log::Warning(std::string(context) + ": skipped a reward line without an item");
      continue;
    }
    // Weight 0 is kept; only a negative one drops the line.
    if (line._weight < 0) {
      engine::Log::Warning(std::string(context) + ": skipped a reward line with negative weight " + entry.dump());
      continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<CurrencyItemData> ReadCurrencyItemList(const json& value, const char* context, std::string_view path) {
  std::vector<CurrencyItemData> items;
  const std::string place = config::ConfigPlace(path);
  if (!value.is_array()) {
    if (!value.is_null())
      engine::Log::Warning(std::string(context) + (place.empty() ? "" : ": " + place) +
                           ": an item list that is no array was ignored");
    return items;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    CurrencyItemData item;
    // The index is the position in the JSON array, skipped lines included, so it can differ from
    // the position in the result: if entry 1 of three is bad, entry 2 ends up at index 1.
    const std::string where = place.empty() ? place : place + "[" + std::to_string(i) + "]";
    if (ReadLine(value[i], context, item, where)) items.push_back(std::move(item));
  }
  return items;
}

// The lambda keeps the bare `context` pointer, so the text must live as long as the kind; a string
// literal does. Reading always succeeds, since bad lines are skipped rather than reported as an
// error, and it replaces the previous lines. The writer yields a JSON null.
codec::Custom<std::vector<CurrencyItemData>> CurrencyItemListKind(const char* context) {
  return {[context](const json& value, std::vector<CurrencyItemData>& lines,
                    const codec::Context& at) -> engine::Result<void> {
            lines = ReadCurrencyItemList(value, context, codec::PathOf(at));
            return {};
          },
          [](const std::vector<CurrencyItemData>&) { return codec::ordered_json(); }};
}

codec::Custom<std::vector<CurrencyItemData>> SavedCurrencyItemListKind(const char* context) {
  return {[context](const json& value, std::vector<CurrencyItemData>& lines,
                    const codec::Context&) -> engine::Result<void> {
            lines = ReadCurrencyItemList(value, context);
            return {};
          },
          [](const std::vector<CurrencyItemData>& lines) {
            codec::ordered_json list = codec::ordered_json::array();
            // A line with every field at its default is written as {}, which still keeps its place
            // in the list.
            for (const auto& line : lines) list.push_back(codec::ordered_json(WriteCurrencyItemData(line)));
            return list;
          }};
}

// `out` changes only on success. Unreadable ids or counts and a "_randomItems" that is no object
// fail the template; bad reward lines are merely skipped.
bool ReadRewardGenerationData(const json& value, RewardGenerationData& out) {
  if (!value.is_object()) return false;
  RewardGenerationData data;
  if (!codec::ReadMember(value, "_id", data._id, codec::TextOrNull{})) return false;
  // The id is read before the lists because their log messages carry it, as in
  // "RewardGenerator(chest)".
  const std::string context = "RewardGenerator(" + data._id + ")";
  if (const auto guaranteed = value.find("_guaranteedItems"); guaranteed != value.end() && !guaranteed->is_null())
    data._guaranteedItems = ReadGenerationLines(*guaranteed, context.c_str());
  // Absent and null both leave the random part as constructed, whereas an empty object assigns one
  // with default counts and no lines read.
  if (const auto random = value.find("_randomItems"); random != value.end() && !random->is_null()) {
    if (!random->is_object()) return false;
    RewardGenerationRandomItemsData randomItems;
    if (!codec::ReadMember(*random, "_minItemCount", randomItems._minItemCount) ||
        !codec::ReadMember(*random, "_maxItemCount", randomItems._maxItemCount))
      return false;
    if (const auto items = random->find("_items"); items != random->end())
      randomItems._items = ReadGenerationLines(*items, context.c_str());
    data._randomItems = std::move(randomItems);
  }
  out = std::move(data);
  return true;
}

// Text that does not parse to an object gives false and leaves `out` as it was.
bool ReadRewardGenerationData(const std::string& text, RewardGenerationData& out) {
  const auto value = codec::ParseObject(text);
  return value && ReadRewardGenerationData(*value, out);
}

}  // namespace economy
