#pragma once
// The kinds of special offer. Saved in the purchase history and read by the payer
// cohorts and the rules, so the values are fixed.

#include <cstdint>

namespace storage {

enum class EOfferType : std::int32_t {
  None = -1,
  Normal = 0,
  First = 1,
  Super = 2,
  Holiday = 3,
  SSuper = 4,
  SSSuper = 5,
  TriggerLose = 6,
  Extend = 7,
};

}  // namespace storage
