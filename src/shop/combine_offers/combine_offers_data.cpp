/*
 * Maps the combine offer records to JSON and back and carries out the changes of the saved state.
 * One field table describes an offer for both the configuration and the save, so a field added
 * there reaches both. The provider fills its data once from the configuration, while the storage
 * keeps its own copy of the running offer. Storage methods edit the record and then call
 * Changed(); where the edit would alter nothing they mostly return before it.
 */
#include "shop/combine_offers/combine_offers_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace shop {

namespace {

// Goods lines read as everywhere (a bad line is logged and skipped) and written back,
// since the running offer's copy is saved.
codec::Custom<std::vector<economy::CurrencyItemData>> CombinePartItemsKind() {
  // The first function reads the list and the second writes it. Both are needed because the same
  // table also serves the save, which has to write the goods of the running offer back.
  return {[](const nlohmann::json& value, std::vector<economy::CurrencyItemData>& out,
             const codec::Context& context) -> engine::Result<void> {
            // Null passes this check like an array and goes on to the list reader. Any other kind,
            // such as a string or an object, fails the field instead of being skipped like a
            // single bad line.
            if (!value.is_array() && !value.is_null())
              return codec::Fail(codec::Mismatch(context, value, {"a list", "an array", "must be a list"}));
            out = economy::ReadCurrencyItemList(value, "CombineOffers: _items");
            return {};
          },
          [](const std::vector<economy::CurrencyItemData>& lines) {
            codec::ordered_json out = codec::ordered_json::array();
            for (const auto& line : lines) out.push_back(codec::ordered_json(economy::WriteCurrencyItemData(line)));
            return out;
          }};
}

// One table for the configured offer and its saved copy; only the family's rules differ.
codec::Record<CombineOfferData> CombineOfferCodec(codec::Rules rules) {
  using codec::ListOf;
  using codec::Record;
  // The part table takes the same rules as the offer around it, so one offer is never read half by
  // configuration rules and half by saved ones.
  auto part = Record<PartOfferData>(rules)
                  .Field("_offerCombineSlot", &PartOfferData::_offerCombineSlot)
                  .Field("_offerID", &PartOfferData::_offerID, codec::TextOrNull{})
                  .Field("_priceID", &PartOfferData::_priceID, codec::TextOrNull{})
                  .Field("_offerType", &PartOfferData::_offerType)
                  .Field("_discount", &PartOfferData::_discount)
                  .Field("_items", &PartOfferData::_items, CombinePartItemsKind());
  // Field names are the keys of the configuration and of existing saves alike; renaming one here
  // would stop both from being matched.
  return Record<CombineOfferData>(rules)
      .Field("_conditionDatas", &CombineOfferData::_conditionDatas, config::ConditionRuleList())
      .Field("_combineOfferID", &CombineOfferData::_combineOfferID, codec::TextOrNull{})
      .Field("_combineOfferName", &CombineOfferData::_combineOfferName, codec::TextOrNull{})
      .Field("_priority", &CombineOfferData::_priority)
      .Field("_durationH", &CombineOfferData::_durationH)
      .Field("_slot", &CombineOfferData::_slot)
      .Field("_cooldownNonBuyH", &CombineOfferData::_cooldownNonBuyH)
      .Field("_cooldownBuyH", &CombineOfferData::_cooldownBuyH)
      .Field("_consistentOffers", &CombineOfferData::_consistentOffers)
      .Field("_partOfferDatas", &CombineOfferData::_partOfferDatas, ListOf<PartOfferData>(part));
}

// Built on the first call and then shared by reading and writing, so the two cannot drift apart.
const codec::Record<CombineOffersStorageData>& CombineOffersStorageCodec() {
  using Data = CombineOffersStorageData;
  // Allocated once and never deleted, so the tables stay usable even while other static objects
  // are being destroyed at exit. The offer table comes first because the storage table is built
  // from it.
  static const auto& offer = *new auto(CombineOfferCodec(codec::Rules::Saved));
  static const auto& codec = *new auto(
      codec::Record<Data>(codec::Rules::Saved)
          .Field("CurrentOfferFinishTime", &Data::CurrentOfferFinishTime)
          .Field("CurrentOfferStoredData", &Data::CurrentOfferStoredData, codec::SharedOf<CombineOfferData>(offer))
          .Field("PurchasedSlots", &Data::PurchasedSlots, codec::ListOf<std::int32_t>())
          .Field("SlotAvailableTime", &Data::SlotAvailableTime)
          .Field("OfferShowCount", &Data::OfferShowCount));
  return codec;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, CombineOffersData& out) {
  static const auto& offer = *new auto(CombineOfferCodec(codec::Rules::Config));
  static const auto& codec = *new auto(
      codec::Record<CombineOffersData>(codec::Rules::Config)
          .Field("_combineOffersData", &CombineOffersData::_combineOffersData, codec::ListOf<CombineOfferData>(offer)));
  return codec.ReadTextInto(text, out);
}

// Compares the offers by content, since comparing the shared pointers alone would call two equal
// offers loaded separately different.
bool CombineOffersStorageData::operator==(const CombineOffersStorageData& other) const {
  // The same object, or null on both sides, matches at once. With null on one side only, the
  // second half is false and the records differ.
  const bool sameOffer = CurrentOfferStoredData == other.CurrentOfferStoredData ||
                         (CurrentOfferStoredData && other.CurrentOfferStoredData &&
                          *CurrentOfferStoredData == *other.CurrentOfferStoredData);
  return sameOffer && CurrentOfferFinishTime == other.CurrentOfferFinishTime &&
         PurchasedSlots == other.PurchasedSlots && SlotAvailableTime == other.SlotAvailableTime &&
         OfferShowCount == other.OfferShowCount;
}

bool ReadRecord(const std::string& text, CombineOffersStorageData& out) {
  return codec::ReadInto(CombineOffersStorageCodec(), text, out);
}

std::string WriteRecord(const CombineOffersStorageData& record) {
  return CombineOffersStorageCodec().WriteText(record);
}

// When the read fails the data is reset to an empty list, so GetData() stays valid and loops over
// the offers simply do nothing.
void CombineOffersDataProvider::Initialize() {
  if (auto read = _configDatabase.GetConfig<CombineOffersData>(config::EConfigType::CombineOffers)) {
    _data = std::move(*read);
    return;
  }
  _data = {};
  engine::Log::Warning("CombineOffersDataProvider: no readable CombineOffers record; no combine offer is configured");
}

// Compared in ticks, the unit that is saved; setting the same time again does not report a change.
void CombineOffersStorage::SetSlotAvailableTime(engine::DateTime time) {
  if (_data.SlotAvailableTime == time.Ticks()) return;
  _data.SlotAvailableTime = time.Ticks();
  Changed();
}

void CombineOffersStorage::SetOfferShowCount(std::int32_t count) {
  if (_data.OfferShowCount == count) return;
  _data.OfferShowCount = count;
  Changed();
}

// A stored record with an empty id counts as no offer here, although CurrentOffer() still returns
// a non-null pointer for it.
bool CombineOffersStorage::IsCurrentOfferExist() const {
  return _data.CurrentOfferStoredData && !_data.CurrentOfferStoredData->_combineOfferID.empty();
}

// Tests the pointer rather than IsCurrentOfferExist(), so a record with an empty id is cleared
// too. The purchased slots go with the offer, while SlotAvailableTime and OfferShowCount outlive
// it.
void CombineOffersStorage::ClearCurrentOffer() {
  if (!_data.CurrentOfferStoredData) return;
  _data.CurrentOfferFinishTime = 0;
  _data.CurrentOfferStoredData = nullptr;
  _data.PurchasedSlots.clear();
  Changed();
}

// Stores a new copy, so the caller's offer may change or go away afterwards, and whoever still
// holds the previous pointer keeps the old offer. PurchasedSlots is left as it is: slots not
// cleared beforehand would count as bought in the new offer.
void CombineOffersStorage::SetCurrentOffer(const CombineOfferData& offer, engine::DateTime finishTime) {
  _data.CurrentOfferStoredData = std::make_shared<CombineOfferData>(offer);
  _data.CurrentOfferFinishTime = finishTime.Ticks();
  Changed();
}

// Keeps each slot once, in buying order: with [2] stored, slot 1 gives [2, 1], and a second call
// with 2 changes nothing.
void CombineOffersStorage::SetSlotPurchased(std::int32_t slot) {
  if (std::find(_data.PurchasedSlots.begin(), _data.PurchasedSlots.end(), slot) != _data.PurchasedSlots.end()) return;
  _data.PurchasedSlots.push_back(slot);
  Changed();
}

}  // namespace shop
