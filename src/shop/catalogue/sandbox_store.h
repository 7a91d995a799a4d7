#pragma once
// The local sandbox store: no money moves. Each purchase is put to the player in the
// store's purchase dialog (a game window: buy, cancel, fail, pending); products are
// priced at the catalogue's list price in the configured currency. Transactions live in
// the saved record "SandboxStoreData", in the same store as the game's records, so the
// grant of a purchase and the end of its transaction are written together. A pending
// purchase is approved when the store starts the next time.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shop/catalogue/store.h"
#include "storage/data_storage.h"

namespace shop {

struct SandboxStoreData {
  std::vector<StoreTransaction> Transactions;  // open ones only, oldest first
  std::int64_t NextTransaction = 1;
  bool operator==(const SandboxStoreData&) const = default;
};
bool ReadRecord(const std::string& text, SandboxStoreData& out);
std::string WriteRecord(const SandboxStoreData& record);

class SandboxStoreStorage : public storage::DataStorage<SandboxStoreData> {
 public:
  static constexpr const char* StorageKey = "SandboxStoreData";
  SandboxStoreStorage() : DataStorage(StorageKey) {}
  SandboxStoreData& Edit() { return _data; }
  void Save() { Changed(); }
};

struct SandboxStoreSettings {
  std::string Locale = "en_US";
  std::string CurrencyCode = "USD";
};
// content/shop/sandbox_store.json; the defaults when it is missing or does not read (logged).
SandboxStoreSettings LoadSandboxStoreSettings(const std::string& path);

enum class ESandboxPurchaseChoice : std::int32_t { Buy = 0, Cancel = 1, Fail = 2, Pending = 3 };

struct SandboxPurchaseRequest {
  std::string ProductId;
  std::string PriceText;
};

// Asks the player; calls `answer` once, possibly frames later.
class ISandboxPurchaseDialog {
 public:
  virtual ~ISandboxPurchaseDialog() = default;
  virtual void Ask(const SandboxPurchaseRequest& request, std::function<void(ESandboxPurchaseChoice)> answer) = 0;
};

class SandboxStore : public IStoreService {
 public:
  SandboxStore(SandboxStoreStorage& storage, SandboxStoreSettings settings)
      : _storage(storage), _settings(std::move(settings)) {}

  void Initialize(const std::vector<StoreProduct>& products) override;
  bool IsInitialized() const override { return _initialized; }
  std::optional<StorePrice> GetPrice(const std::string& productId) const override;
  // Without a dialog in the scene, or while another purchase is asked, the purchase fails.
  void Purchase(const std::string& productId, const std::string& gameId) override;
  std::vector<StoreTransaction> ApprovedTransactions() const override;
  bool IsApproved(const std::string& transactionId) const override;
  void FinishTransaction(const std::string& transactionId) override;
  // No money moved: the transaction is dropped.
  bool RefundTransaction(const std::string& transactionId) override;
  bool IsTestStore() const override { return true; }

  // The scene's dialog while it lives; null when it goes.
  void SetDialog(ISandboxPurchaseDialog* dialog) { _dialog = dialog; }
  bool IsAsking() const { return _asking; }

 private:
  void Answer(const std::string& productId, const std::string& gameId, ESandboxPurchaseChoice choice);
  StoreTransaction& Open(const std::string& productId, const std::string& gameId, EStoreTransactionState state);

  SandboxStoreStorage& _storage;
  SandboxStoreSettings _settings;
  std::map<std::string, StoreProduct> _products;
  ISandboxPurchaseDialog* _dialog = nullptr;
  bool _initialized = false;
  bool _asking = false;
};

}  // namespace shop
