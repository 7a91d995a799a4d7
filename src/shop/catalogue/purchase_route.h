#pragma once
// How a completed purchase reaches its goods: every seller registers and names the game
// ids it sells, and a purchase goes to the one seller of its id. What every purchase shares
// (its price, the purchase-history entry, the end of the store's transaction, the
// confirm window) is done once by the store's controller and the scene's
// confirmation, never by a seller.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "storage/offer_type.h"

namespace shop {

// How the confirm window of a granted purchase opens.
enum class EPurchaseConfirmWindow {
  // No window: the seller shows the purchase its own way.
  None,
  // Replaces the current window.
  Replace,
  // Replaces the current window when there is one, else opens alone (the shop's tiles).
  ReplaceOrOpen,
};

// What a seller granted for one purchase.
struct PurchaseGrant {
  // The kind of offer the purchase-history entry records.
  storage::EOfferType OfferType = storage::EOfferType::None;
  // The goods granted; the confirm window shows the lines that give something.
  std::vector<economy::CurrencyItemData> Shown;
  EPurchaseConfirmWindow Window = EPurchaseConfirmWindow::Replace;
  // Whether the purchase-history entry is written.
  bool Recorded = true;
};

// The goods shown in a confirm window: the granted lines that give something.
std::vector<economy::CurrencyItemData> ShownGoods(const std::vector<economy::CurrencyItemData>& items);

class IPurchaseSeller {
 public:
  virtual ~IPurchaseSeller() = default;
  // The game ids this seller sells now (read at each purchase: configuration and running
  // offers may be read after the seller is made).
  virtual std::vector<std::string> GameIds() const = 0;
  // Grants the goods of a purchase of `gameId`, inside the purchase's change. Nothing
  // when it cannot be granted now: the purchase stays open for a later scene or start.
  virtual std::optional<PurchaseGrant> Grant(const std::string& gameId) = 0;
  // Whether what `gameId` buys has ended (a season's time run out): a purchase that
  // completes then is refused and never granted into the ended thing.
  virtual bool HasEnded(const std::string& /*gameId*/) const { return false; }
  // After the goods and the store's confirmation, before the history entry, inside the
  // purchase's change.
  virtual void OnConfirmed(const std::string& /*gameId*/) {}
  // After the goods, the store's confirmation, the history entry and the confirm window
  // of a granted purchase, still inside its change: the seller's own news of it.
  virtual void OnGranted(const std::string& /*gameId*/) {}
};

// The sellers of the scenes alive, in registration order.
using SellerList = std::vector<IPurchaseSeller*>;

// Keeps a seller registered until it is reset or destroyed.
class SellerRegistration {
 public:
  SellerRegistration() = default;
  SellerRegistration(std::weak_ptr<SellerList> sellers, IPurchaseSeller& seller)
      : _sellers(std::move(sellers)), _seller(&seller) {}
  SellerRegistration(const SellerRegistration&) = delete;
  SellerRegistration& operator=(const SellerRegistration&) = delete;
  SellerRegistration(SellerRegistration&& other) noexcept { *this = std::move(other); }
  SellerRegistration& operator=(SellerRegistration&& other) noexcept;
  ~SellerRegistration() { Reset(); }
  void Reset();

 private:
  std::weak_ptr<SellerList> _sellers;
  IPurchaseSeller* _seller = nullptr;
};

// Two scenes may be alive for a moment while one replaces the other: the latest
// registration naming an id is its seller.
class PurchaseSellers {
 public:
  [[nodiscard]] SellerRegistration Register(IPurchaseSeller& seller);
  // Null when no seller of the scenes alive sells the id.
  IPurchaseSeller* SellerOf(const std::string& gameId) const;

 private:
  std::shared_ptr<SellerList> _sellers = std::make_shared<SellerList>();
};

}  // namespace shop
