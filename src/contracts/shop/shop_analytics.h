#pragma once
// What the shop's analytics need to know from the places that open the shop.

#include <string>

namespace contracts {

class IShopAnalyticsHelper {
 public:
  virtual ~IShopAnalyticsHelper() = default;
  // The name of the window the shop was opened from ("MainWindow"), sent with the
  // shop's events.
  virtual const std::string& PreviousWindow() const = 0;
  virtual void SetPreviousWindow(std::string previousWindow) = 0;
};

}  // namespace contracts
