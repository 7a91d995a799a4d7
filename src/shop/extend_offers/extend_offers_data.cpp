/*
 * Maps extend offers and the running offer's state between JSON text and records, and holds both
 * in memory. One field table serves the configured offers and the copy nested in the saved state,
 * so a field added there reaches both. The provider fills its list from the configuration and
 * answers lookups from it, while the storage's setters change the record first and then call
 * Changed, so listeners find the new values in place.
 */
#include "shop/extend_offers/extend_offers_data.h"

#include <nlohmann/json.hpp>

#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace shop {

namespace {

// One table for the configured offer and the running offer's saved copy.
codec::Record<ExtendOfferData> ExtendOfferCodec(codec::Rules rules) {
  using O = ExtendOfferData;
  return codec::Record<O>(rules)
      .Field("ConditionDatas", &O::ConditionDatas, config::ConditionRuleList())
      .Field("BlueprintID", &O::BlueprintID, codec::TextOrNull{})
      .Field("OfferID", &O::OfferID, codec::TextOrNull{})
      .Field("PriceID", &O::PriceID, codec::TextOrNull{})
      .Field("Priority", &O::Priority)
      .Field("EventDurationExtend", &O::EventDurationExtend)
      .Field("BattleBassBonusCurrencyMultiplayer", &O::BattleBassBonusCurrencyMultiplayer)
      .Field("RenovationBonusCurrency", &O::RenovationBonusCurrency)
      .Field("CooldownNonBuy", &O::CooldownNonBuy)
      .Field("CooldownBuy", &O::CooldownBuy)
      .Field("IsBlockClose", &O::IsBlockClose)
      .Field("Items", &O::Items, economy::SavedCurrencyItemListKind("ExtendOffers: Items"));
}

// Both tables are built on the first call and deliberately never freed, so a save made while the
// program shuts down can still use them. The offer's table comes first because the state's table
// is built from it.
const codec::Record<ExtendOffersStateData>& ExtendOffersStateCodec() {
  using D = ExtendOffersStateData;
  static const auto& offer = *new auto(ExtendOfferCodec(codec::Rules::Saved));
  static const auto& codec =
      *new auto(codec::Record<D>(codec::Rules::Saved)
                    .Field("ActiveOfferId", &D::ActiveOfferId, codec::TextOrNull{})
                    .Field("NextOfferSlotShowTime", &D::NextOfferSlotShowTime)
                    .Field("StartOfferShowTime", &D::StartOfferShowTime)
                    .Field("isOfferBought", &D::isOfferBought)
                    .Field("isOfferShowed", &D::isOfferShowed)
                    .Field("isStartDebug", &D::isStartDebug)
                    .Field("ActiveOffer", &D::ActiveOffer, codec::MaybeOf<ExtendOfferData>(offer))
                    .KeepOrder());
  return codec;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, std::vector<ExtendOfferData>& out) {
  static const auto& offer = *new auto(ExtendOfferCodec(codec::Rules::Config));
  return codec::ReadValueText(text, out, codec::ListOf<ExtendOfferData>(offer), codec::Rules::Config);
}

bool ReadRecord(const std::string& text, ExtendOffersStateData& out) {
  // The text is read into a separate result and moved to the caller's record only on success. The
  // literal text null also answers false, but without an error in the log.
  auto read = ExtendOffersStateCodec().ReadText(text);
  if (!read) {
    // The save layer keeps the text aside; the field tells what broke it.
    if (text != "null")
      engine::Log::Error(std::string("ExtendOffersStateStorage: the saved ") + ExtendOffersStateStorage::StorageKey +
                         " does not read: " + read.Error().Text());
    return false;
  }
  out = std::move(*read);
  return true;
}

std::string WriteRecord(const ExtendOffersStateData& record) { return ExtendOffersStateCodec().WriteText(record); }

void ExtendOffersDataProvider::Initialize() {
  // Clearing before the read means a failed read leaves an empty list rather than offers from an
  // earlier call.
  _offers.clear();
  auto read = _configDatabase.GetConfig<std::vector<ExtendOfferData>>(config::EConfigType::ExtendOffers);
  if (!read) {
    engine::Log::Warning("ExtendOffersDataProvider: no readable ExtendOffers record; no extend offer is configured");
    return;
  }
  for (auto& offer : *read) {
    // The lookup sees only the offers accepted so far: ids A, B, A keep the first A and B, and the
    // last A is dropped.
    if (GetOffer(offer.OfferID)) {
      engine::Log::Error("ExtendOffersDataProvider: a second offer '" + offer.OfferID + "' is left out");
      continue;
    }
    _offers.push_back(std::move(offer));
  }
}

// The pointer leads into the provider's own list, so it must not be kept across another
// Initialize.
const ExtendOfferData* ExtendOffersDataProvider::GetOffer(const std::string& offerId) const {
  for (const auto& offer : _offers)
    if (offer.OfferID == offerId) return &offer;
  return nullptr;
}

void ExtendOffersStateStorage::SetIsOfferBought(bool value) {
  _data.isOfferBought = value;
  Changed();
}

void ExtendOffersStateStorage::SetIsOfferShowed(bool value) {
  _data.isOfferShowed = value;
  Changed();
}

void ExtendOffersStateStorage::SetIsStartDebug(bool value) {
  _data.isStartDebug = value;
  Changed();
}

// Stores a full copy of the offer but leaves the three flags and the slot time as they were; those
// have their own setters.
void ExtendOffersStateStorage::SetOffer(const ExtendOfferData& offer, engine::DateTime startOfferTime) {
  _data.ActiveOfferId = offer.OfferID;
  _data.ActiveOffer = offer;
  _data.StartOfferShowTime = startOfferTime.Ticks();
  Changed();
}

void ExtendOffersStateStorage::SetSlotCooldown(engine::DateTime time) {
  _data.NextOfferSlotShowTime = time.Ticks();
  Changed();
}

void ExtendOffersStateStorage::RemoveActiveOffer() {
  _data.ActiveOfferId.clear();
  // Destroys the stored copy, so a pointer taken earlier from GetActiveOffer dangles from here on.
  _data.ActiveOffer.reset();
  _data.isOfferBought = false;
  _data.isOfferShowed = false;
  _data.isStartDebug = false;
  _data.StartOfferShowTime = 0;
  Changed();
}

const ExtendOfferData* ExtendOffersStateStorage::GetActiveOffer() const {
  // Needs both the id and the copy, whereas HasActiveOffer looks at the id alone, so callers
  // should test this pointer itself.
  if (_data.ActiveOfferId.empty() || !_data.ActiveOffer) return nullptr;
  return &*_data.ActiveOffer;
}

}  // namespace shop
