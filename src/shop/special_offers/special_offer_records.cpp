/*
 * Converts special-offer records between JSON and structs, and holds the loaded ones for lookup.
 * One field table describes an offer for both the configuration and the saved state, and the rules
 * passed in set the two apart. The codecs are built on first use and kept for the life of the
 * process. The providers take parsed records from the config database in Initialize, and the offer
 * list is tidied on the way in: empty items are dropped and repeated IDs merged. Lookups hand out
 * pointers into that list, so refilling it ends their validity.
 */
#include "shop/special_offers/special_offer_records.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "shop/special_offers/special_offer_codec.h"

namespace shop {

namespace {

const codec::Record<SpecialOfferDisplayData>& DisplayCodec(codec::Rules rules) {
  using D = SpecialOfferDisplayData;
  // Builds a new record on each call, so the two rule sets share one list of fields and a field
  // added here reaches both.
  auto make = [](codec::Rules r) {
    return new codec::Record<D>(codec::Record<D>(r)
                                    .Field("BlueprintType", &D::BlueprintType)
                                    .Field("IconVariant", &D::IconVariant, codec::TextOrNull{})
                                    .Field("SpriteKeyLocalisation", &D::SpriteKeyLocalisation, codec::TextOrNull{})
                                    .Field("Discount", &D::Discount)
                                    .Field("DiscountVariant", &D::DiscountVariant)
                                    .Field("ShowOldPrice", &D::ShowOldPrice));
  };
  static const auto& config = *make(codec::Rules::Config);
  static const auto& saved = *make(codec::Rules::Saved);
  // Any rules other than Config get the saved form, so a further rule set would need its own
  // branch here. Both records exist after the first call, whichever was asked for.
  return rules == codec::Rules::Config ? config : saved;
}

// Item lines: unreadable or unknown lines are logged and skipped on reading; the saved
// copy writes them back.
codec::Custom<std::vector<economy::CurrencyItemData>> OfferItemsKind(const char* context) {
  // The reader captures the context as a bare pointer, so it must outlive the codec; the callers
  // pass string literals. It returns success whatever the list reader left out, so a bad line
  // costs that line and not the whole offer.
  return {[context](const codec::json& value, std::vector<economy::CurrencyItemData>& lines,
                    const codec::Context&) -> engine::Result<void> {
            lines = economy::ReadCurrencyItemList(value, context);
            return {};
          },
          [](const std::vector<economy::CurrencyItemData>& lines) {
            codec::ordered_json list = codec::ordered_json::array();
            // Each line is written to text and parsed again because the writer's JSON type differs
            // from the ordered one used here; the round trip turns one into the other.
            for (const auto& line : lines)
              list.push_back(codec::ordered_json::parse(economy::WriteCurrencyItemData(line).dump()));
            return list;
          }};
}

// The caller owns the returned record and keeps it in a static. The rules go to the nested display
// record as well, so an offer is never read under one set and its display data under another.
codec::Record<SpecialOfferData>* MakeOfferCodec(codec::Rules rules, const char* context) {
  using O = SpecialOfferData;
  return new codec::Record<O>(codec::Record<O>(rules)
                                  .Field("ConditionDatas", &O::ConditionDatas, config::ConditionRuleList())
                                  .Field("OfferID", &O::OfferID, codec::TextOrNull{})
                                  .Field("PriceID", &O::PriceID, codec::TextOrNull{})
                                  .Field("OfferType", &O::OfferType)
                                  .Field("Priority", &O::Priority)
                                  .Field("Duration", &O::Duration)
                                  .Field("CooldownNonBuy", &O::CooldownNonBuy)
                                  .Field("CooldownBuy", &O::CooldownBuy)
                                  .Field("Slot", &O::Slot)
                                  .Field("IsBlockClose", &O::IsBlockClose)
                                  .Field("DisplayData", &O::DisplayData, DisplayCodec(rules))
                                  .Field("Items", &O::Items, OfferItemsKind(context)));
}

const codec::Record<SpecialOffersControllerData>& ControllerCodec() {
  using C = SpecialOffersControllerData;
  using T = SpecialOffersTypeCooldownConfigData;
  // The entry codec is static like the one that uses it, so it lives at least as long as the list
  // built from it.
  static const auto& entry = *new auto(codec::Record<T>(codec::Rules::Config)
                                           .Field("OfferType", &T::OfferType)
                                           .Field("CooldownValue", &T::CooldownValue));
  static const auto& codec = *new auto(codec::Record<C>(codec::Rules::Config)
                                           .Field("SecondsPerTimeUnit", &C::SecondsPerTimeUnit)
                                           .Field("TypeCooldowns", &C::TypeCooldowns, codec::ListOf<T>(entry)));
  return codec;
}

}  // namespace

const codec::Record<SpecialOfferData>& SavedSpecialOfferCodec() {
  // Kept apart from the configuration codec inside ReadConfig, although both have the same fields:
  // this one follows the saved rules and passes its own context to the item reader.
  static const auto& codec = *MakeOfferCodec(codec::Rules::Saved, "SpeciaOffersStateData");
  return codec;
}

engine::Result<void> ReadConfig(const std::string& text, std::vector<SpecialOfferData>& out) {
  static const auto& codec = *MakeOfferCodec(codec::Rules::Config, "SpecialOffers");
  // The text is a bare list of offers, not an object with a named field, so it is read as a value
  // through the list codec.
  return codec::ReadValueText(text, out, codec::ListOf<SpecialOfferData>(codec), codec::Rules::Config);
}

engine::Result<void> ReadConfig(const std::string& text, SpecialOffersControllerData& out) {
  // A record replaces the default as a whole: one that names no time unit has a unit of
  // 0 seconds, and every duration and cooldown it counts in is zero.
  SpecialOffersControllerData record;
  record.SecondsPerTimeUnit = 0;
  // A negative unit is taken as written: its durations and cooldowns are in the past.
  if (auto read = ControllerCodec().ReadTextInto(text, record); !read) return read;
  // The result is handed over only after a successful read, so a failed one leaves the caller's
  // data untouched.
  out = std::move(record);
  return {};
}

engine::Result<void> ReadConfig(const std::string& text, SpecialOffersTriggersData& out) {
  using T = SpecialOffersTriggersData;
  static const auto& codec = *new auto(codec::Record<T>(codec::Rules::Config)
                                           .Field("_avgCheckCountPerBuy", &T::_avgCheckCountPerBuy)
                                           .Field("_maxCheckCountPerBuy", &T::_maxCheckCountPerBuy)
                                           .Field("_conditionDatas", &T::_conditionDatas, config::ConditionRuleList()));
  // Reads straight into the caller's record, without the spare one used for the controller data,
  // so a field the text does not name keeps the value it already had.
  return codec.ReadTextInto(text, out);
}

SpecialOffersDatabaseAsset LoadSpecialOffersDatabaseAsset(const std::string& path) {
  using A = SpecialOffersDatabaseAsset;
  // Being static, the codec can be used in the lambda below without a capture, and it is built
  // only once however often the asset is loaded.
  static const auto& codec = *new auto(
      codec::Record<A>(codec::Rules::Content)
          .Field("_blockCloseOffers", &A::_blockCloseOffers, codec::ListOf<EOfferType>())
          .Field("_ignoreSlotCooldownOffers", &A::_ignoreSlotCooldownOffers, codec::ListOf<config::EConditionType>()));
  return engine::LoadOrDefault("SpecialOffersDatabaseAsset", path,
                               [](const std::string& text) { return codec.ReadText(text); });
}

void SpecialOffersDataProvider::Initialize() {
  LoadOffers();
  LoadControllerData();
}

// When the database has no such config, the offers already held stay as they are; the list is
// cleared only once there is something to replace it.
void SpecialOffersDataProvider::LoadOffers() {
  if (auto offers = _configDatabase.GetConfig<std::vector<SpecialOfferData>>(config::EConfigType::SpecialOffers))
    SetOffers(*offers);
}

void SpecialOffersDataProvider::LoadControllerData() {
  if (auto controller =
          _configDatabase.GetConfig<SpecialOffersControllerData>(config::EConfigType::SpecialOffersController))
    SetControllerData(*controller);
}

void SpecialOffersDataProvider::SetOffers(const std::vector<SpecialOfferData>& configured) {
  // Ends the validity of every pointer GetOffer has given out, and drops the slot and block-close
  // values set by MarkStarted, since the new records bring their own.
  _offers.clear();
  // Each offer is copied on purpose: its items are trimmed below while the configured list stays
  // unchanged.
  for (SpecialOfferData offer : configured) {
    auto& items = offer.Items;
    // Amounts below 1 grant nothing and are removed, so 500, 0 and 3 become 500 and 3. An offer
    // that loses all its items is still kept.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const economy::CurrencyItemData& item) { return item.IntField() < 1; }),
                items.end());
    // A repeated ID replaces the earlier record but keeps its position: A, B and then a second A
    // give the second A followed by B. IDs therefore stay unique, and the lookups below can match
    // on them alone.
    const auto same = std::find_if(_offers.begin(), _offers.end(),
                                   [&offer](const SpecialOfferData& known) { return known.OfferID == offer.OfferID; });
    if (same != _offers.end())
      *same = std::move(offer);
    else
      _offers.push_back(std::move(offer));
  }
}

void SpecialOffersDataProvider::SetControllerData(const SpecialOffersControllerData& data) {
  _controllerData = data;
  // When a type is listed twice, the later cooldown wins.
  for (const auto& entry : data.TypeCooldowns) _typeCooldowns[entry.OfferType] = entry.CooldownValue;
}

// Gives null for an unknown ID. The pointer refers to the stored record itself, so a later
// MarkStarted shows through it; a caller that needs the offer beyond the next SetOffers must copy
// it.
const SpecialOfferData* SpecialOffersDataProvider::GetOffer(const std::string& offerId) const {
  for (const auto& offer : _offers)
    if (offer.OfferID == offerId) return &offer;
  return nullptr;
}

// Changes only the copy held here, and does nothing for an unknown ID. It writes through to the
// stored offer, so lookups made afterwards see the new slot.
void SpecialOffersDataProvider::MarkStarted(const std::string& offerId, std::int32_t slot, bool isBlockClose) {
  for (auto& offer : _offers)
    if (offer.OfferID == offerId) {
      offer.Slot = slot;
      offer.IsBlockClose = isBlockClose;
    }
}

void SpecialOffersTriggersDataProvider::Initialize() {
  if (auto record = _configDatabase.GetConfig<SpecialOffersTriggersData>(config::EConfigType::SpecialOffersTrigger))
    _data = std::move(*record);
}

}  // namespace shop
