/*
 * Keeps the sellers in one shared list; each registration holds it weakly, so it may outlive the
 * list.
 */
#include "shop/catalogue/purchase_route.h"

#include <algorithm>
#include <utility>

namespace shop {

std::vector<economy::CurrencyItemData> ShownGoods(const std::vector<economy::CurrencyItemData>& items) {
  std::vector<economy::CurrencyItemData> shown;
  // Amounts of 5, 0 and -1 leave only the line with 5.
  for (const auto& item : items)
    if (item.IntField() > 0) shown.push_back(item.Clone());
  return shown;
}

SellerRegistration& SellerRegistration::operator=(SellerRegistration&& other) noexcept {
  if (this != &other) {
    // Takes the old seller off its list before the new one replaces it; the source is left null,
    // so its destructor removes nobody.
    Reset();
    _sellers = std::move(other._sellers);
    _seller = std::exchange(other._seller, nullptr);
  }
  return *this;
}

void SellerRegistration::Reset() {
  if (auto sellers = _sellers.lock(); sellers && _seller) std::erase(*sellers, _seller);
  _seller = nullptr;
  _sellers.reset();
}

SellerRegistration PurchaseSellers::Register(IPurchaseSeller& seller) {
  _sellers->push_back(&seller);
  return SellerRegistration(_sellers, seller);
}

IPurchaseSeller* PurchaseSellers::SellerOf(const std::string& gameId) const {
  if (gameId.empty()) return nullptr;
  // If A and then B registered "gems", B is found.
  for (auto it = _sellers->rbegin(); it != _sellers->rend(); ++it) {
    const auto ids = (*it)->GameIds();
    if (std::find(ids.begin(), ids.end(), gameId) != ids.end()) return *it;
  }
  return nullptr;
}

}  // namespace shop
