/*
 * Provides the slot layout and the designer's offer list as plain in-memory objects, and fills a
 * real offers storage with sample state. Patch tests hand the two fakes to a patch and then look
 * at the storage to see what it cleared or kept. FillOffers gives them a common starting point
 * with something in each place that a patch may touch.
 */
#pragma once
// The offers' slots and designer data as the save patches see them.

#include <cstdint>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offers_state.h"
#include "shop/special_offers_condition_fakes.h"
#include "storage/offer_type.h"

namespace config::testing {

// Two slots, numbered 0 and 1, neither busy nor cooling down. The count matches the two slots that
// FillOffers closes.
class FakeSlotController : public shop::ISpecialOffersSlotController {
 public:
  bool IsSlotBusy(std::int32_t) const override { return false; }
  bool IsSlotCooldown(std::int32_t) const override { return false; }
  std::int32_t GetTotalSlotCount() const override { return 2; }
};

class FakeOffersDataProvider : public shop::ISpecialOffersDataProvider {
 public:
  const std::vector<shop::SpecialOfferData>& AllOffers() const override { return offers; }
  const shop::SpecialOffersControllerData& ControllerData() const override { return controller; }
  std::int32_t SecondsPerTimeUnit() const override { return controller.SecondsPerTimeUnit; }
  const std::map<storage::EOfferType, std::int32_t>& OfferTypesCooldown() const override { return typeCooldowns; }
  // Points into `offers`, so the result is valid only until that vector is reassigned or grows.
  // Null when no offer has the id.
  const shop::SpecialOfferData* GetOffer(const std::string& offerId) const override {
    for (const auto& offer : offers)
      if (offer.OfferID == offerId) return &offer;
    return nullptr;
  }
  // Writes to each entry with this id, while GetOffer finds just the first. An unknown id changes
  // nothing.
  void MarkStarted(const std::string& offerId, std::int32_t slot, bool isBlockClose) override {
    for (auto& offer : offers)
      if (offer.OfferID == offerId) {
        offer.Slot = slot;
        offer.IsBlockClose = isBlockClose;
      }
  }
  std::vector<shop::SpecialOfferData> offers;
  shop::SpecialOffersControllerData controller;
  std::map<storage::EOfferType, std::int32_t> typeCooldowns;
};

// Offer state with running offers, slot and type cooldowns.
inline void FillOffers(shop::SpecialOffersStateStorage& offers) {
  // Leaves one running offer, both slots closed until kLater and a cooldown on the Super type, so
  // a test can tell apart a patch that clears all three from one that spares some.
  offers.AddOrChangeOffer(condition_fakes::OfferOf("A", storage::EOfferType::Normal, "p1"));
  offers.SetNextOfferShowTime(0, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  offers.SetNextOfferTypeShowTime(storage::EOfferType::Super, kLater);
}

}  // namespace config::testing
