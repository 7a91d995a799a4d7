#pragma once
// The offers' slots and designer data as the save patches see them.

#include <cstdint>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "shop/special_offers_data_provider.h"
#include "shop/special_offers_slot_controller.h"
#include "shop/special_offers_storage.h"
#include "storage/offer_type.h"

namespace config::testing {

class FakeSlotController : public shop::ISpecialOffersSlotController {
 public:
  std::int32_t GetTotalSlotCount() const override { return 2; }
};

class FakeOffersDataProvider : public shop::ISpecialOffersDataProvider {
 public:
  const std::vector<shop::SpecialOfferData>& AllOffers() const override { return offers; }
  std::vector<shop::SpecialOfferData> offers;
};

// Offer state with running offers, slot and type cooldowns.
inline void FillOffers(shop::SpecialOffersStateStorage& offers) {
  offers.AddOrChangeOffer({"A", storage::EOfferType::Normal, "p1"});
  offers.SetNextOfferShowTime(0, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  offers.SetNextOfferTypeShowTime(storage::EOfferType::Super, kLater);
}

}  // namespace config::testing
