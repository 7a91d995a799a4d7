#pragma once
// What the offer rules read of the player's behaviour: the average and highest price of
// recent purchases and the play time since the last offer, each of which a tester may
// replace with a value kept in the saved state.

#include <cstdint>

namespace shop {

class ISpecialOffersDebuggedDataProvider {
 public:
  virtual ~ISpecialOffersDebuggedDataProvider() = default;
  // The tester's value when overridden, else the highest US-dollar price among the n
  // most recent purchases (0: all).
  virtual float GetMaxCheck(std::int32_t countPurchases) const = 0;
  // The tester's value when overridden, else the average price of the n most recent.
  virtual float GetAvgCheck(std::int32_t countPurchases) const = 0;
  // The tester's value when overridden, else the stored play time since the last
  // offer in whole minutes.
  virtual std::int32_t GetActivityInMinutes() const = 0;
};

}  // namespace shop
