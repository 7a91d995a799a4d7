#pragma once
// When an offer type may be sold again: one cooldown per type, shared by the special
// offers and the combine offers (project scope). Buying a part of a type starts that
// type's cooldown; an offer with a part of a type in cooldown does not start.

#include "engine/core/date_time.h"
#include "storage/offer_type.h"

namespace shop {

class IOfferTypeCooldownController {
 public:
  virtual ~IOfferTypeCooldownController() = default;
  // Now plus the type's configured cooldown.
  virtual void SetNextOfferTypeShowTime(storage::EOfferType offerType) = 0;
  // The stored time, or the minimum time when the type has none.
  virtual engine::DateTime GetNextOfferTypeShowTime(storage::EOfferType offerType) const = 0;
};

}  // namespace shop
