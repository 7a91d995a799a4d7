#pragma once
// What the shop's analytics need to know from the places that open the shop.

#include <string>
#include <vector>

namespace contracts {

class IShopAnalyticsHelper {
 public:
  virtual ~IShopAnalyticsHelper() = default;
  // The name of the window the shop was opened from ("MainWindow"), sent with the
  // shop's events.
  virtual const std::string& PreviousWindow() const = 0;
  virtual void SetPreviousWindow(std::string previousWindow) = 0;
  // The running special offers the shop shows, reported as "AvailableOffer"; none given
  // keeps the ids it has.
  virtual void SaveSpecialOffersId(const std::vector<std::string>* offerIds) { (void)offerIds; }
};

}  // namespace contracts
