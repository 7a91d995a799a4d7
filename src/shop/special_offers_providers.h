#pragma once
// What the special offers tell the rules about spending and play time: the trigger
// settings of remote configuration, and the purchase figures a tester may override.

#include <cstdint>

namespace shop {

// Trigger settings of the special offers (remote configuration).
struct SpecialOffersTriggersData {
  // How many recent purchases the highest and the average price look at (0: all).
  std::int32_t _maxCheckCountPerBuy = 0;
  std::int32_t _avgCheckCountPerBuy = 0;
};

class ISpecialOffersTriggersDataProvider {
 public:
  virtual ~ISpecialOffersTriggersDataProvider() = default;
  virtual const SpecialOffersTriggersData& TriggersData() const = 0;
};

class ISpecialOffersDebuggedDataProvider {
 public:
  virtual ~ISpecialOffersDebuggedDataProvider() = default;
  // The tester's value when overridden, else the highest US-dollar price among the n
  // most recent purchases (0: all).
  virtual float GetMaxCheck(std::int32_t countPurchases) const = 0;
  // The tester's value when overridden, else the average price of the n most recent.
  virtual float GetAvgCheck(std::int32_t countPurchases) const = 0;
  // The tester's value when overridden, else the minutes component (0 to 59) of the
  // play time since the last special offer.
  virtual std::int32_t GetActivityInMinutes() const = 0;
};

}  // namespace shop
