#pragma once
// The special offers as configured.

#include <vector>

#include "shop/special_offers_state_storage.h"

namespace shop {

class ISpecialOffersDataProvider {
 public:
  virtual ~ISpecialOffersDataProvider() = default;
  // Every configured special offer.
  virtual const std::vector<SpecialOfferData>& AllOffers() const = 0;
};

}  // namespace shop
