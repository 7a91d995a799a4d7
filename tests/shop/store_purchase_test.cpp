// Real-money purchases through the sandbox store: what each way a purchase ends grants
// and records, a pending purchase approved at the next start granted once, a kill in
// the middle of a grant, and what the service does with input it cannot use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/log_capture.h"
#include "store_purchase_fakes.h"

namespace {

using shop::ESandboxPurchaseChoice;
using shop::testing::StoreSession;

std::int32_t Coins(StoreSession& session) { return session.currencies.GetCurrency(economy::ECurrencyType::Coin); }

struct PurchaseEndCase {
  const char* name;
  ESandboxPurchaseChoice choice;
  std::int32_t coins;    // right after the purchase
  std::int32_t history;  // entries right after it
  int canceledNotices;   // PurchaseCanceled asked for
  std::int32_t coinsAfterRestart;
};

class StorePurchaseEnds : public ::testing::TestWithParam<PurchaseEndCase> {};

TEST_P(StorePurchaseEnds, GrantAndRecordOnlyWhatTheStoreApprovedAndOnlyOnce) {
  const auto& c = GetParam();
  const auto path = (shop::testing::FreshFolder(std::string("diner_store_") + c.name) / "prefs.db").string();
  {
    StoreSession session(path);
    int canceled = 0;
    auto sub = session.iap.OnPurchaseCanceled.Subscribe([&](const std::string&) { ++canceled; });
    // Heard once the purchase's change is saved: a second connection already reads the
    // goods and the history entry.
    std::vector<std::string> succeeded;
    auto succeedSub = session.iap.OnPurchaseSucceed.Subscribe([&](const std::string& gameId) {
      StoreSession reader(path, /*withSeller=*/false);
      succeeded.push_back(gameId + " coins " + std::to_string(Coins(reader)) + " history " +
                          std::to_string(reader.history.GetPurchaseCount()));
    });
    session.dialog.choice = c.choice;
    session.seller->TryBuyShopOffer("coins_pack_1");
    ASSERT_EQ(session.dialog.asked.size(), 1u);
    EXPECT_EQ(session.dialog.asked[0].PriceText, "$0.99");
    EXPECT_EQ(Coins(session), c.coins);
    EXPECT_EQ(session.history.GetPurchaseCount(), c.history);
    EXPECT_EQ(canceled, c.canceledNotices);
    if (c.history > 0)
      EXPECT_EQ(succeeded, std::vector<std::string>{"coins_pack_1 coins 500 history 1"});
    else
      EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(session.confirm.shown.size(), static_cast<std::size_t>(c.history));
    if (c.history > 0) {
      EXPECT_FLOAT_EQ(session.history.Data().AllPurchases[0].PriceUSD, 0.99f);
      EXPECT_EQ(session.history.Data().AllPurchases[0].OfferID, "coins_pack_1");
    }
  }
  // Two more starts: whatever was left open is delivered at the first, and nothing twice.
  for (int start = 0; start < 2; ++start) {
    StoreSession session(path);
    session.iap.DeliverUnfinished();
    EXPECT_EQ(Coins(session), c.coinsAfterRestart) << "start " << start;
    EXPECT_EQ(session.history.GetPurchaseCount(), c.coinsAfterRestart > 0 ? 1 : 0);
    EXPECT_TRUE(session.store.ApprovedTransactions().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, StorePurchaseEnds,
                         ::testing::Values(PurchaseEndCase{"bought", ESandboxPurchaseChoice::Buy, 500, 1, 0, 500},
                                           PurchaseEndCase{"cancelled", ESandboxPurchaseChoice::Cancel, 0, 0, 1, 0},
                                           PurchaseEndCase{"failed", ESandboxPurchaseChoice::Fail, 0, 0, 0, 0},
                                           PurchaseEndCase{"pending", ESandboxPurchaseChoice::Pending, 0, 0, 0, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The confirmation lists what was granted above zero; the bundle's empty line is granted
// but not shown.
TEST(StorePurchase, ConfirmWindowListsTheGrantedLinesAboveZero) {
  StoreSession session((shop::testing::FreshFolder("diner_store_bundle") / "prefs.db").string());
  session.dialog.choice = ESandboxPurchaseChoice::Buy;
  session.seller->TryBuyShopOffer("bundle_starter");
  EXPECT_EQ(Coins(session), 1000);
  ASSERT_EQ(session.confirm.shown.size(), 1u);
  const auto* items = session.confirm.shown[0]->Items();
  ASSERT_TRUE(items != nullptr);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->at(0).Type(), economy::ECurrencyType::Coin);
  EXPECT_FLOAT_EQ(session.history.Data().AllPurchases.at(0).PriceUSD, 2.99f);
}

// The remembered purchase is let go once the goods are in and the store has its
// confirmation, before the history entry and the confirm window.
TEST(StorePurchase, TheRememberedPurchaseIsClearedBeforeTheHistoryEntryAndTheWindow) {
  struct RecordingModifier : shop::NoShopPurchaseModifierItem {
    void ClearPurchase() override {
      cleared.push_back("coins " + std::to_string(Coins(*session)) + " open " +
                        std::to_string(session->store.ApprovedTransactions().size()) + " history " +
                        std::to_string(session->history.GetPurchaseCount()) + " windows " +
                        std::to_string(session->confirm.shown.size()));
    }
    StoreSession* session = nullptr;
    std::vector<std::string> cleared;
  } recorder;
  shop::ShopCompletedPurchaseModifier modifier{recorder};
  StoreSession session((shop::testing::FreshFolder("diner_store_clear") / "prefs.db").string(), /*withSeller=*/false);
  recorder.session = &session;
  session.seller =
      std::make_unique<shop::ShopBuyingController>(session.iap, session.shopData, modifier, session.obtain);
  session.seller->Initialize();
  session.dialog.choice = ESandboxPurchaseChoice::Buy;
  session.seller->TryBuyShopOffer("coins_pack_1");
  EXPECT_EQ(recorder.cleared, std::vector<std::string>{"coins 500 open 0 history 0 windows 0"});
  EXPECT_EQ(session.history.GetPurchaseCount(), 1);
  EXPECT_EQ(session.confirm.shown.size(), 1u);
  EXPECT_TRUE(session.store.ApprovedTransactions().empty());
}

// Approved in a scene without the shop's seller: nobody grants it, so it stays open and
// the next start with the seller grants it.
TEST(StorePurchase, ApprovedPurchaseWithoutASellerWaitsForTheNextStart) {
  const auto path = (shop::testing::FreshFolder("diner_store_noseller") / "prefs.db").string();
  {
    StoreSession session(path, /*withSeller=*/false);
    session.dialog.choice = ESandboxPurchaseChoice::Buy;
    session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
    EXPECT_EQ(session.store.ApprovedTransactions().size(), 1u);
  }
  StoreSession session(path);
  session.iap.DeliverUnfinished();
  EXPECT_EQ(Coins(session), 500);
  EXPECT_TRUE(session.store.ApprovedTransactions().empty());
}

// Approved while the store lists no price for it (here a store started without its
// products): the goods are granted and the store's transaction ends, but the purchase is
// neither recorded nor shown.
TEST(StorePurchase, APurchaseTheStoreGivesNoPriceForIsGrantedAndConfirmedButNotRecordedNorShown) {
  const auto path = (shop::testing::FreshFolder("diner_store_unpriced") / "prefs.db").string();
  {
    StoreSession session(path);
    session.dialog.choice = ESandboxPurchaseChoice::Pending;
    session.seller->TryBuyShopOffer("coins_pack_1");
  }
  StoreSession session(path);
  session.store.Initialize({});
  ASSERT_FALSE(session.iap.GetPrice("coins_pack_1").IsPriced());
  session.iap.DeliverUnfinished();
  EXPECT_EQ(Coins(session), 500);
  EXPECT_TRUE(session.store.ApprovedTransactions().empty()) << "confirmed";
  EXPECT_EQ(session.history.GetPurchaseCount(), 0);
  EXPECT_TRUE(session.confirm.shown.empty());
}

// A seller standing in for another scene's: it sells what it names and counts grants.
class NamedSeller : public shop::IPurchaseSeller {
 public:
  explicit NamedSeller(std::vector<std::string> ids, bool grants = true) : ids(std::move(ids)), grants(grants) {}
  std::vector<std::string> GameIds() const override { return ids; }
  std::optional<shop::PurchaseGrant> Grant(const std::string& gameId) override {
    granted.push_back(gameId);
    if (!grants) return std::nullopt;
    return shop::PurchaseGrant{storage::EOfferType::Extend, {}, shop::EPurchaseConfirmWindow::None};
  }
  std::vector<std::string> ids;
  bool grants;
  std::vector<std::string> granted;
};

TEST(StorePurchase, APurchaseGoesOnlyToTheLatestSellerNamingItsIdAndTheSharedStepsAreDoneOnce) {
  StoreSession session((shop::testing::FreshFolder("diner_store_route") / "prefs.db").string());
  session.dialog.choice = ESandboxPurchaseChoice::Buy;
  NamedSeller earlier({"coins_pack_1"});
  auto earlierSelling = session.iap.RegisterSeller(earlier);
  {
    // The latest scene's seller of an id hides the others while it is registered.
    NamedSeller latest({"coins_pack_1", "other_pack"});
    auto latestSelling = session.iap.RegisterSeller(latest);
    session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
    EXPECT_EQ(latest.granted, std::vector<std::string>{"coins_pack_1"});
  }
  session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
  EXPECT_EQ(earlier.granted, std::vector<std::string>{"coins_pack_1"});
  EXPECT_EQ(Coins(session), 0) << "the shop's own seller was hidden both times";
  ASSERT_EQ(session.history.GetPurchaseCount("coins_pack_1"), 2);
  EXPECT_EQ(session.history.Data().AllPurchases[0].OfferType, storage::EOfferType::Extend);
  EXPECT_TRUE(session.confirm.shown.empty()) << "those sellers asked for no window";
  EXPECT_TRUE(session.store.ApprovedTransactions().empty());

  // Goods for free go the same way at price 0, without the store.
  EXPECT_TRUE(session.iap.GrantFree("coins_pack_1"));
  EXPECT_EQ(session.history.GetPurchaseCount("coins_pack_1"), 3);
  EXPECT_FLOAT_EQ(session.history.Data().AllPurchases[2].PriceUSD, 0.0f);
  EXPECT_FALSE(session.iap.GrantFree("nobody_sells_this"));
  EXPECT_EQ(session.history.GetPurchaseCount(), 3);
}

TEST(StorePurchase, ASellerThatCannotGrantNowLeavesThePurchaseOpenAndUnrecorded) {
  const auto path = (shop::testing::FreshFolder("diner_store_declined") / "prefs.db").string();
  {
    StoreSession session(path);
    NamedSeller declining({"coins_pack_1"}, /*grants=*/false);
    auto selling = session.iap.RegisterSeller(declining);
    session.dialog.choice = ESandboxPurchaseChoice::Buy;
    session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
    EXPECT_EQ(declining.granted.size(), 1u);
    EXPECT_EQ(session.history.GetPurchaseCount(), 0);
    EXPECT_EQ(session.store.ApprovedTransactions().size(), 1u);
  }
  StoreSession session(path);
  session.iap.DeliverUnfinished();
  EXPECT_EQ(Coins(session), 500);
  EXPECT_EQ(session.history.GetPurchaseCount(), 1);
}

// Killed between the rows of the grant's one write: after the restart the store still
// holds the purchase and the balance is untouched, then it is granted exactly once.
TEST(StorePurchase, KillDuringTheGrantLeavesThePurchaseOpenAndItIsGrantedOnceLater) {
  const auto path = (shop::testing::FreshFolder("diner_store_kill") / "prefs.db").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StoreSession session(path);
    int rows = 0;
    session.prefs->SetWriteObserver([&rows](const std::string&, const std::string&) {
      if (++rows == 3) ::raise(SIGKILL);  // the approval is one row; the grant's change is the next
    });
    session.dialog.choice = ESandboxPurchaseChoice::Buy;
    session.seller->TryBuyShopOffer("coins_pack_1");
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  {
    StoreSession session(path);
    EXPECT_EQ(Coins(session), 0);
    EXPECT_EQ(session.history.GetPurchaseCount(), 0);
    EXPECT_EQ(session.store.ApprovedTransactions().size(), 1u);
    session.iap.DeliverUnfinished();
    EXPECT_EQ(Coins(session), 500);
  }
  StoreSession session(path);
  session.iap.DeliverUnfinished();
  EXPECT_EQ(Coins(session), 500);
  EXPECT_EQ(session.history.GetPurchaseCount(), 1);
}

// The store reports a product the catalogue lacks: one clear error line and a notice of
// the purchase not accepted, nothing granted, the purchase left open, and the other
// purchases still granted.
TEST(StorePurchase, UnknownProductFromTheStoreIsLoggedAndTheRestIsGranted) {
  StoreSession session((shop::testing::FreshFolder("diner_store_ghost") / "prefs.db").string());
  auto& data = session.sandboxStorage.Edit();
  data.Transactions.push_back({"t-ghost", "ghost_pack", "ghost_pack", shop::EStoreTransactionState::Approved});
  data.Transactions.push_back({"t-real", "coins_pack_1", "coins_pack_1", shop::EStoreTransactionState::Approved});
  fakes::ErrorLog errors;
  std::vector<std::string> refused;
  auto notice = session.iap.OnPurchaseNonValid.Subscribe([&](const std::string& id) { refused.push_back(id); });
  session.iap.DeliverUnfinished();
  EXPECT_TRUE(errors.OneLineWith({"IAPController", "ghost_pack", "catalogue"})) << errors.All();
  EXPECT_EQ(refused, std::vector<std::string>{"ghost_pack"}) << "the purchase the game does not accept is announced";
  EXPECT_EQ(Coins(session), 500);
  ASSERT_EQ(session.store.ApprovedTransactions().size(), 1u);
  EXPECT_EQ(session.store.ApprovedTransactions()[0].ProductId, "ghost_pack");
}

// Prices as the shop shows them: the store's text once it knows the product, the
// not-available text before it is ready, the offline text for a product it lacks.
TEST(StorePurchase, PricesBeforeReadyForKnownAndForUnknownProducts) {
  StoreSession session((shop::testing::FreshFolder("diner_store_price") / "prefs.db").string());
  const auto priced = session.iap.GetPrice("coins_pack_1");
  EXPECT_TRUE(priced.IsPriced());
  EXPECT_EQ(priced.PriceText(), "$0.99");
  EXPECT_EQ(priced.IsoCode(), "USD");
  EXPECT_DOUBLE_EQ(priced.PriceValue(), static_cast<double>(0.99f));
  const auto unknown = session.iap.GetPrice("Coins_Pack_1");
  EXPECT_FALSE(unknown.IsPriced());
  EXPECT_EQ(unknown.PriceText(), "#UI/MONEY_BOX_OFFLINE#");

  shop::SandboxStoreStorage storage;
  shop::SandboxStore fresh(storage, {});
  shop::SKUDataProvider sku(session.config);
  shop::testing::KeyLocalization localization;
  shop::IAPController notReady(fresh, sku, localization, session.transactions, session.history, session.clock);
  EXPECT_FALSE(notReady.GetPrice("coins_pack_1").IsPriced());
  EXPECT_EQ(notReady.GetPrice("coins_pack_1").PriceText(), "#UI/NOT_AVAILABLE#");
  notReady.Dispose();
}

TEST(StorePurchase, CurrencyFormatFollowsTheLocaleAndSurvivesAnUnknownCode) {
  EXPECT_EQ(shop::FormatCurrency(0.99, "USD", "en_US"), "$0.99");
  EXPECT_EQ(shop::FormatCurrency(1234.5, "EUR", "de_DE"), "1.234,50\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(shop::FormatCurrency(2, "??", "en_US"), "2.00 ??");
}

}  // namespace
