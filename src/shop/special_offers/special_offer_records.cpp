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

namespace offer_rc = engine::record_codec;

const offer_rc::Record<SpecialOfferDisplayData>& DisplayCodec(offer_rc::Rules rules) {
  using D = SpecialOfferDisplayData;
  auto make = [](offer_rc::Rules r) {
    return new offer_rc::Record<D>(
        offer_rc::Record<D>(r)
            .Field("BlueprintType", &D::BlueprintType)
            .Field("IconVariant", &D::IconVariant, offer_rc::TextOrNull{})
            .Field("SpriteKeyLocalisation", &D::SpriteKeyLocalisation, offer_rc::TextOrNull{})
            .Field("Discount", &D::Discount)
            .Field("DiscountVariant", &D::DiscountVariant)
            .Field("ShowOldPrice", &D::ShowOldPrice));
  };
  static const auto& config = *make(offer_rc::Rules::Config);
  static const auto& saved = *make(offer_rc::Rules::Saved);
  return rules == offer_rc::Rules::Config ? config : saved;
}

// Item lines: unreadable or unknown lines are logged and skipped on reading; the saved
// copy writes them back.
offer_rc::Custom<std::vector<economy::CurrencyItemData>> OfferItemsKind(const char* context) {
  return {[context](const offer_rc::json& value, std::vector<economy::CurrencyItemData>& lines,
                    const offer_rc::Context&) -> engine::Result<void> {
            lines = economy::ReadCurrencyItemList(value, context);
            return {};
          },
          [](const std::vector<economy::CurrencyItemData>& lines) {
            offer_rc::ordered_json list = offer_rc::ordered_json::array();
            for (const auto& line : lines)
              list.push_back(offer_rc::ordered_json::parse(economy::WriteCurrencyItemData(line).dump()));
            return list;
          }};
}

offer_rc::Record<SpecialOfferData>* MakeOfferCodec(offer_rc::Rules rules, const char* context) {
  using O = SpecialOfferData;
  return new offer_rc::Record<O>(offer_rc::Record<O>(rules)
                                     .Field("ConditionDatas", &O::ConditionDatas, config::ConditionRuleList())
                                     .Field("OfferID", &O::OfferID, offer_rc::TextOrNull{})
                                     .Field("PriceID", &O::PriceID, offer_rc::TextOrNull{})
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

const offer_rc::Record<SpecialOffersControllerData>& ControllerCodec() {
  using C = SpecialOffersControllerData;
  using T = SpecialOffersTypeCooldownConfigData;
  static const auto& entry = *new auto(offer_rc::Record<T>(offer_rc::Rules::Config)
                                           .Field("OfferType", &T::OfferType)
                                           .Field("CooldownValue", &T::CooldownValue));
  static const auto& codec = *new auto(offer_rc::Record<C>(offer_rc::Rules::Config)
                                           .Field("SecondsPerTimeUnit", &C::SecondsPerTimeUnit)
                                           .Field("TypeCooldowns", &C::TypeCooldowns, offer_rc::ListOf<T>(entry)));
  return codec;
}

}  // namespace

const engine::record_codec::Record<SpecialOfferData>& SavedSpecialOfferCodec() {
  static const auto& codec = *MakeOfferCodec(offer_rc::Rules::Saved, "SpeciaOffersStateData");
  return codec;
}

engine::Result<void> ReadConfig(const std::string& text, std::vector<SpecialOfferData>& out) {
  static const auto& codec = *MakeOfferCodec(offer_rc::Rules::Config, "SpecialOffers");
  return offer_rc::ReadValueText(text, out, offer_rc::ListOf<SpecialOfferData>(codec), offer_rc::Rules::Config);
}

engine::Result<void> ReadConfig(const std::string& text, SpecialOffersControllerData& out) {
  // A record replaces the default as a whole, so it starts without a time unit: a
  // record that names none is refused rather than turning every duration into zero.
  SpecialOffersControllerData record;
  record.SecondsPerTimeUnit = 0;
  if (auto read = ControllerCodec().ReadTextInto(text, record); !read) return read;
  if (record.SecondsPerTimeUnit <= 0)
    return engine::LoadError::At("SecondsPerTimeUnit", "must be a number of seconds above 0");
  out = std::move(record);
  return {};
}

engine::Result<void> ReadConfig(const std::string& text, SpecialOffersTriggersData& out) {
  using T = SpecialOffersTriggersData;
  static const auto& codec = *new auto(offer_rc::Record<T>(offer_rc::Rules::Config)
                                           .Field("_avgCheckCountPerBuy", &T::_avgCheckCountPerBuy)
                                           .Field("_maxCheckCountPerBuy", &T::_maxCheckCountPerBuy)
                                           .Field("_conditionDatas", &T::_conditionDatas, config::ConditionRuleList()));
  return codec.ReadTextInto(text, out);
}

SpecialOffersDatabaseAsset LoadSpecialOffersDatabaseAsset(const std::string& path) {
  using A = SpecialOffersDatabaseAsset;
  static const auto& codec =
      *new auto(offer_rc::Record<A>(offer_rc::Rules::Content)
                    .Field("_blockCloseOffers", &A::_blockCloseOffers, offer_rc::ListOf<EOfferType>())
                    .Field("_ignoreSlotCooldownOffers", &A::_ignoreSlotCooldownOffers,
                           offer_rc::ListOf<config::EConditionType>()));
  return engine::LoadOrDefault("SpecialOffersDatabaseAsset", path,
                               [](const std::string& text) { return codec.ReadText(text); });
}

void SpecialOffersDataProvider::Initialize() {
  if (auto offers = _configDatabase.GetConfig<std::vector<SpecialOfferData>>(config::EConfigType::SpecialOffers))
    SetOffers(*offers);
  if (auto controller =
          _configDatabase.GetConfig<SpecialOffersControllerData>(config::EConfigType::SpecialOffersController))
    SetControllerData(*controller);
}

void SpecialOffersDataProvider::SetOffers(const std::vector<SpecialOfferData>& configured) {
  _offers.clear();
  for (SpecialOfferData offer : configured) {
    auto& items = offer.Items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const economy::CurrencyItemData& item) { return item.IntField() < 1; }),
                items.end());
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
  for (const auto& entry : data.TypeCooldowns) _typeCooldowns[entry.OfferType] = entry.CooldownValue;
}

const SpecialOfferData* SpecialOffersDataProvider::GetOffer(const std::string& offerId) const {
  for (const auto& offer : _offers)
    if (offer.OfferID == offerId) return &offer;
  return nullptr;
}

void SpecialOffersTriggersDataProvider::Initialize() {
  if (auto record = _configDatabase.GetConfig<SpecialOffersTriggersData>(config::EConfigType::SpecialOffersTrigger))
    _data = std::move(*record);
}

}  // namespace shop
