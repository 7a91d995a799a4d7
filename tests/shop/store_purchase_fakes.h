#pragma once
// A store session over one preference file, as the game opens it at each start: the
// saved balances, purchase history and the sandbox store's transactions, the catalogue
// and shop records of the configuration, the purchase service and the shop's seller. The
// purchase dialog answers as the test scripts it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "config/config_database.h"
#include "config/text_config_database.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "engine/storage/key_value_store.h"
#include "fakes/texts.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/purchase_confirmation.h"
#include "shop/catalogue/sandbox_store.h"
#include "shop/catalogue/shop_catalogue.h"
#include "shop/window/shop_offers.h"
#include "storage/change_scope.h"
#include "storage/purchase_history.h"
#include "storage/save_layer.h"

namespace shop::testing {

inline const char* const kSkuList = R"({
  "a": {"SKU": "coins_pack_1", "AnalyticPrice": 0.99, "ProductType": 0},
  "b": {"SKU": "bundle_starter", "AnalyticPrice": 2.99, "ProductType": 0}
})";
inline const char* const kOffers = R"({
  "coins_pack_1": {"Items": [{"_type": 5, "_intField": 500}]},
  "bundle_starter": {"Name": "SHOP/BUNDLE_STARTER", "Items": [{"_type": 5, "_intField": 1000}, {"_type": 7, "_intField": 0}]}
})";
inline const char* const kShop =
    R"({"DefaultOffers": ["coins_pack_1"], "ExtentedOffers": ["coins_pack_1", "bundle_starter"]})";

// The store's records: the catalogue, its offers and the shop's lists above.
class TextConfigDatabase : public config::testing::TextConfigDatabase {
 public:
  TextConfigDatabase() {
    texts = {{config::EConfigType::SkuList, kSkuList},
             {config::EConfigType::OffersContent, kOffers},
             {config::EConfigType::ShopContent, kShop}};
  }
};

// Every text is its "#key#", which shows which key a view asked for.
using KeyLocalization = fakes::Texts;

class FixedClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return engine::DateTime::FromTicks(638000000000000000); }
  void SetTimeOffset(std::int64_t) override {}
};

// Grants by adding to the balance, in a change of its own (joined into the purchase's).
class BalanceObtainHandler : public economy::ICurrencyObtainHandler {
 public:
  BalanceObtainHandler(economy::ICurrencyStorage& currencies, storage::IStorageTransactions& transactions)
      : _currencies(currencies), _transactions(transactions) {}
  void OnCurrencyObtained(const economy::CurrencyItemData& item) override {
    auto change = _transactions.Begin();
    _currencies.AddCurrency(item.Type(), item.IntField());
  }

 private:
  economy::ICurrencyStorage& _currencies;
  storage::IStorageTransactions& _transactions;
};

class CountingConfirmPurchase : public economy::IConfirmPurchaseController {
 public:
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(std::move(reward)); }
  void ShowRewardSingleShop(economy::RewardInfoPtr reward) override { shown.push_back(std::move(reward)); }
  std::vector<economy::RewardInfoPtr> shown;
};

// Answers at once with `choice`, or keeps the question for later when none is set.
class ScriptedDialog : public ISandboxPurchaseDialog {
 public:
  void Ask(const SandboxPurchaseRequest& request, std::function<void(ESandboxPurchaseChoice)> answer) override {
    asked.push_back(request);
    if (choice) answer(*choice);
  }
  std::optional<ESandboxPurchaseChoice> choice;
  std::vector<SandboxPurchaseRequest> asked;
};

struct StoreSession {
  explicit StoreSession(const std::string& path, bool withSeller = true)
      : prefs(std::move(engine::SqliteKeyValueStore::Open(path).store)),
        behaviour(*prefs),
        transactions(behaviour),
        mediator(behaviour, defaults, {&currencies, &history, &sandboxStorage}, transactions),
        sku(config),
        shopData(config),
        store(sandboxStorage, SandboxStoreSettings{}),
        iap(store, sku, localization, transactions, history, clock),
        obtain(currencies, transactions) {
    sku.Initialize();
    shopData.Initialize();
    store.SetDialog(&dialog);
    if (withSeller) {
      seller = std::make_unique<ShopBuyingController>(iap, shopData, modifier, obtain);
      seller->Initialize();
    }
    iap.Initialize();
    confirmation.Initialize();
  }
  ~StoreSession() {
    if (seller) seller->Dispose();
    iap.Dispose();
  }

  std::unique_ptr<engine::SqliteKeyValueStore> prefs;
  storage::PrefsStorageBehaviour behaviour;
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions;
  economy::CurrencyStorage currencies;
  storage::PlayerPurchaseHistoryStorage history;
  SandboxStoreStorage sandboxStorage;
  storage::DataStorageMediator mediator;
  TextConfigDatabase config;
  SKUDataProvider sku;
  ShopDataProvider shopData;
  SandboxStore store;
  KeyLocalization localization;
  IAPController iap;
  BalanceObtainHandler obtain;
  FixedClock clock;
  NoShopPurchaseModifierItem modifierItem;
  ShopCompletedPurchaseModifier modifier{modifierItem};
  CountingConfirmPurchase confirm;
  PurchaseConfirmation confirmation{iap, &confirm};
  ScriptedDialog dialog;
  std::unique_ptr<ShopBuyingController> seller;
};

inline std::filesystem::path FreshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace shop::testing
