#pragma once
// What the shop's analytics need to know from the places that open the shop.

#include <string>
#include <utility>

namespace shop {

class IShopAnalyticsHelper {
 public:
  virtual ~IShopAnalyticsHelper() = default;
  // The name of the window the shop was opened from ("MainWindow"), sent with the
  // shop's events.
  virtual const std::string& PreviousWindow() const = 0;
  virtual void SetPreviousWindow(std::string previousWindow) = 0;
};

// Keeps the name until the shop's analytics read it; the shop feature binds its own.
class ShopAnalyticsHelper : public IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return _previousWindow; }
  void SetPreviousWindow(std::string previousWindow) override { _previousWindow = std::move(previousWindow); }

 private:
  std::string _previousWindow;
};

}  // namespace shop
