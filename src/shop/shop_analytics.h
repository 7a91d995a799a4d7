#pragma once
// The shop's own keeper of where it was opened from (contracts/shop).

#include <string>
#include <utility>

#include "contracts/shop/shop_analytics.h"

namespace shop {

// Keeps the name until the shop's analytics read it; the shop feature binds its own.
class ShopAnalyticsHelper : public contracts::IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return _previousWindow; }
  void SetPreviousWindow(std::string previousWindow) override { _previousWindow = std::move(previousWindow); }

 private:
  std::string _previousWindow;
};

}  // namespace shop
