#pragma once
// The places special offers run in.

#include <cstdint>

namespace shop {

class ISpecialOffersSlotController {
 public:
  virtual ~ISpecialOffersSlotController() = default;
  // The number of offer slots (2).
  virtual std::int32_t GetTotalSlotCount() const = 0;
};

}  // namespace shop
