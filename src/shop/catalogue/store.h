#pragma once
// The device's store as the purchase service sees it: products registered by id, their
// prices, purchases that end approved, cancelled, failed or pending, and approved
// transactions that stay open until the game has granted them and finishes them.
// An open transaction is delivered again after a restart, so a purchase the game had
// not granted when it was killed is granted at the next start.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "shop/catalogue/shop_catalogue.h"

namespace shop {

struct StoreProduct {
  std::string Id;
  EProductType Type = EProductType::Consumable;
  // The list price in US dollars the catalogue records; a store of its own may ignore it.
  float ListPrice = 0.0f;
};

struct StorePrice {
  std::string Text;  // localized, currency sign included
  double Value = 0.0;
  std::string IsoCode;
};

enum class EStoreTransactionState : std::int32_t { Pending = 0, Approved = 1 };

struct StoreTransaction {
  std::string Id;
  std::string ProductId;
  std::string GameId;
  EStoreTransactionState State = EStoreTransactionState::Pending;
  bool operator==(const StoreTransaction&) const = default;
};

// How a purchase that was not approved at once ended.
enum class EStorePurchaseEnd : std::int32_t { Cancelled = 0, Failed = 1, Pending = 2 };

class IStoreService {
 public:
  virtual ~IStoreService() = default;
  // Raised once per Initialize with whether the store is ready.
  engine::Event<bool> OnInitialized;
  engine::Event<bool> OnConnectionStateChanged;
  // A purchase (or a pending one) was approved: the game grants it and then finishes it.
  engine::Event<const StoreTransaction&> OnTransactionApproved;
  // The product id and how it ended.
  engine::Event<const std::string&, EStorePurchaseEnd> OnPurchaseEnded;

  virtual void Initialize(const std::vector<StoreProduct>& products) = 0;
  virtual bool IsInitialized() const = 0;
  // Nothing for a product the store does not know.
  virtual std::optional<StorePrice> GetPrice(const std::string& productId) const = 0;
  virtual void Purchase(const std::string& productId, const std::string& gameId) = 0;
  // Approved and not yet finished, oldest first.
  virtual std::vector<StoreTransaction> ApprovedTransactions() const = 0;
  virtual bool IsApproved(const std::string& transactionId) const = 0;
  virtual void FinishTransaction(const std::string& transactionId) = 0;
  // Gives the money of an approved transaction back and closes it; false when this store
  // cannot (the transaction then stays open).
  virtual bool RefundTransaction(const std::string& /*transactionId*/) { return false; }
  // Whether its purchases are test purchases (no money moves).
  virtual bool IsTestStore() const { return false; }
  // The store's receipt of an approved transaction, where its order id can be found.
  virtual std::string Receipt(const StoreTransaction& transaction) const { return transaction.Id; }
};

// `value` in the currency of the ISO 4217 `isoCode`, as `locale` writes it ("$0.99",
// "0,99 €"); the digits with the code when the culture data does not know the code.
std::string FormatCurrency(double value, const std::string& isoCode, const std::string& locale);

}  // namespace shop
