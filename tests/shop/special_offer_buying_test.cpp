// Buying a special offer through the sandbox store: the grant, the purchase record, the
// confirmation and the offer's end and cooldowns, all saved together; a purchase left
// pending or open is granted exactly once at a later start, and a kill in the middle of
// the grant leaves none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shop/special_offers/special_offers_buying.h"
#include "shop/special_offers_fixture.h"
#include "store_purchase_fakes.h"

namespace {

using shop::EOfferType;
using shop::ESandboxPurchaseChoice;

// The price of the starter offer here is the 4.99 that the purchase history is later expected to
// hold.
const char* const kOfferSku = R"({
  "a": {"SKU": "coins_pack_1", "AnalyticPrice": 0.99, "ProductType": 0},
  "s": {"SKU": "special_offer_starter", "AnalyticPrice": 4.99, "ProductType": 0}
})";
// Times are in units of the controller record below, so CooldownBuy 72 becomes 72 hours. The first
// item is the 1000 coins that the tests look for in the balance.
const char* const kOffers = R"([{"OfferID": "STARTER_OFFER", "PriceID": "special_offer_starter", "OfferType": 1,
  "Priority": 10, "Duration": 24, "CooldownNonBuy": 24, "CooldownBuy": 72,
  "Items": [{"_type": 5, "_intField": 1000}, {"_type": 7, "_intField": 1}, {"_type": 8, "_intField": 1}]}])";
// At 3600 seconds a unit is one hour, so the type cooldown of 720 is checked as now plus 720
// hours.
const char* const kController =
    R"({"SecondsPerTimeUnit": 3600, "TypeCooldowns": [{"OfferType": 1, "CooldownValue": 720}]})";

// One start of the game over one preference file, with the special offers' seller.
struct OfferStoreSession {
  // Members are built in the order they are declared, whatever the order written here, so a member
  // that uses another while being built must be declared after it. Two sessions over the same path
  // share nothing but the file, which is how the tests imitate a restart.
  explicit OfferStoreSession(const std::string& path)
      : prefs(std::move(engine::SqliteKeyValueStore::Open(path).store)),
        behaviour(*prefs),
        transactions(behaviour),
        mediator(behaviour, defaults, {&currencies, &history, &sandboxStorage, &offers}, transactions),
        sku(config),
        store(sandboxStorage, shop::SandboxStoreSettings{}),
        iap(store, sku, localization, transactions, history, clock),
        obtain(currencies, transactions),
        data(config) {
    // The configuration texts must be set before the two providers are initialised, as that is
    // when they read them.
    config.texts[config::EConfigType::SkuList] = kOfferSku;
    config.texts[config::EConfigType::SpecialOffers] = kOffers;
    config.texts[config::EConfigType::SpecialOffersController] = kController;
    sku.Initialize();
    data.Initialize();
    store.SetDialog(&dialog);
    iap.Initialize();
    confirmation.Initialize();
  }
  // The seller sells through the purchase controller, so it is disposed while that controller is
  // still working.
  ~OfferStoreSession() {
    seller.Dispose();
    iap.Dispose();
  }
  std::int32_t Coins() { return currencies.GetCurrency(economy::ECurrencyType::Coin); }

  // Declared first and therefore destroyed last, after everything that reads or writes through it.
  std::unique_ptr<engine::SqliteKeyValueStore> prefs;
  storage::PrefsStorageBehaviour behaviour;
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions;
  economy::CurrencyStorage currencies;
  storage::PlayerPurchaseHistoryStorage history;
  shop::SandboxStoreStorage sandboxStorage;
  shop::SpecialOffersStateStorage offers;
  // Receives pointers to the four storages above, so they have to be declared before it. It
  // connects them to the preference file, and through it a later session sees the coins, history,
  // open purchases and offers of an earlier one.
  storage::DataStorageMediator mediator;
  shop::testing::TextConfigDatabase config;
  shop::SKUDataProvider sku;
  shop::SandboxStore store;
  shop::testing::KeyLocalization localization;
  shop::IAPController iap;
  shop::testing::BalanceObtainHandler obtain;
  shop::testing::FixedClock clock;
  shop::testing::CountingConfirmPurchase confirm;
  shop::testing::ScriptedDialog dialog;
  shop::SpecialOffersDataProvider data;
  config::testing::FakeSlotController unusedSlots;
  shop::SpecialOfferSessionShowStateModel showState;
  shop::SpecialOffersDatabaseAsset asset;
  offers_fixture::ScriptedConditions conditions;
  offers_fixture::ScriptedDraw draw;
  // From here on members are built from references to the ones above by their own initialisers, so
  // moving a line can hand out a member that does not exist yet.
  shop::OfferTypeCooldownController typeCooldown{offers, data, clock};
  shop::SpecialOffersCurrentInfoProvider currentInfo{offers, asset};
  shop::ReadyToStartOffersProvider ready{data, currentInfo, typeCooldown, conditions, clock, draw};
  shop::ContinueShowOffersProvider continueShow{offers, data, history, showState, clock};
  // Given no text, so the trigger settings keep their empty default and no trigger condition can
  // stand in the way of opening slot 0.
  config::testing::TextConfigDatabase noTriggers;
  shop::SpecialOffersTriggersDataProvider triggers{noTriggers};
  shop::SpecialOffersProvidersFacade providers{continueShow, ready, currentInfo, triggers, data};
  shop::SpecialOfferBuyingController seller{iap, obtain, data};
  shop::PurchaseConfirmation confirmation{iap, &confirm};
  // Connects the seller to the offer state: once a purchase is granted, it is through this handler
  // that the offer ends and its cooldowns are set.
  shop::SpecialOfferPurchaseHandler handler{seller, offers, providers, typeCooldown, clock};
};

// Puts the session in the state of an offer already on show in slot 0. The 48 hours differ from
// the 72 of a purchase and from an open slot, so afterwards the slot's time tells which rule was
// applied last.
void StartStarterOffer(OfferStoreSession& session) {
  // The lookup returns a pointer that is null for an unknown id, so the offer must be in the
  // catalogue of the session.
  auto offer = *session.data.GetOffer("STARTER_OFFER");
  session.offers.RecordShowing(offer.OfferID, 0, session.clock.GetCurrentTime());
  session.offers.AddOrChangeOffer(offer);
  session.offers.SetNextOfferShowTime(0, session.clock.GetCurrentTime().AddHours(48));
}

TEST(SpecialOfferBuying, GrantsRecordsConfirmsThenEndsTheOfferWithItsCooldowns) {
  OfferStoreSession session((shop::testing::FreshFolder("diner_offer_buy") / "prefs.db").string());
  StartStarterOffer(session);
  std::vector<std::string> order;
  auto tried = session.seller.OnSpecialOfferTryBought.Subscribe(
      [&](const shop::OfferPurchaseModel& m) { order.push_back("try " + m.OfferID); });
  // The handler notes the state at the moment of the announcement, not after the whole call, so
  // the one string proves that coins, confirmation, history and the closing of the transaction all
  // came earlier.
  auto bought = session.seller.OnSpecialOfferBought.Subscribe([&](const shop::SpecialOfferData& offer) {
    order.push_back("bought " + offer.OfferID + " coins " + std::to_string(session.Coins()) + " confirmations " +
                    std::to_string(session.confirm.shown.size()) + " history " +
                    std::to_string(session.history.GetPurchaseCount("STARTER_OFFER")) + " open " +
                    std::to_string(session.store.ApprovedTransactions().size()));
  });
  // The dialog answers from this field during the purchase call, so it has to be set beforehand;
  // the results can then be checked straight after the call.
  session.dialog.choice = ESandboxPurchaseChoice::Buy;
  session.seller.TryBuySpecialOffer({"STARTER_OFFER", "special_offer_starter"});
  ASSERT_EQ(session.dialog.asked.size(), 1u);
  EXPECT_EQ(session.dialog.asked[0].ProductId, "special_offer_starter");
  // Announced last: after the goods, the store's confirmation, the history and the window.
  EXPECT_EQ(order, (std::vector<std::string>{"try STARTER_OFFER",
                                             "bought STARTER_OFFER coins 1000 confirmations 1 history 1 open 0"}));
  EXPECT_EQ(session.currencies.GetCurrency(economy::ECurrencyType::PreBoost1), 1);
  // Stops the test here if nothing was recorded, since the next lines read the first entry.
  ASSERT_EQ(session.history.GetPurchaseCount("STARTER_OFFER"), 1);
  EXPECT_FLOAT_EQ(session.history.Data().AllPurchases[0].PriceUSD, 4.99f);
  EXPECT_EQ(session.history.Data().AllPurchases[0].OfferType, EOfferType::First);
  ASSERT_EQ(session.confirm.shown.size(), 1u);
  // All three items of the offer reach the confirmation window, not just the coins.
  EXPECT_EQ(session.confirm.shown[0]->Items()->size(), 3u);
  EXPECT_TRUE(session.offers.GetStoredOffers().empty());
  const auto now = session.clock.GetCurrentTime();
  // The 48 hours set when the offer started have been replaced by its CooldownBuy of 72.
  EXPECT_EQ(session.offers.GetNextOfferShowTime(0), now.AddHours(72));
  EXPECT_EQ(session.offers.GetNextOfferTypeShowTime(EOfferType::First), now.AddHours(720));
  // A coin pack bought meanwhile is another seller's: nothing of the offers moves.
  session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
  EXPECT_EQ(session.history.GetPurchaseCount("STARTER_OFFER"), 1);
}

// Another scene's seller of a coin pack, granting nothing the offers read.
class CoinPackSeller : public shop::IPurchaseSeller {
 public:
  // Purchases are matched to a seller by these ids; without this registration nobody grants the
  // coin pack.
  std::vector<std::string> GameIds() const override { return {"coins_pack_1"}; }
  // An empty item list with no window still counts as a grant, which is what opens slot 0 in the
  // "coins_bought" case.
  std::optional<shop::PurchaseGrant> Grant(const std::string&) override {
    return shop::PurchaseGrant{EOfferType::Extend, {}, shop::EPurchaseConfirmWindow::None};
  }
};

struct SlotZeroCase {
  const char* name;
  const char* gameId;
  const char* storeId;
  ESandboxPurchaseChoice choice;
  bool withCoinSeller;
  int hoursClosed;  // slot 0's cooldown afterwards, from now; -1: open at once
};

class SlotZeroAfterPurchase : public ::testing::TestWithParam<SlotZeroCase> {};

// Any granted store purchase opens slot 0 when the trigger rules hold (here: none, so
// they hold). It is heard before the grant, so a bought offer's own buy cooldown on
// slot 0 still holds; a purchase nobody granted opens nothing.
TEST_P(SlotZeroAfterPurchase, OpensOnGrantedPurchasesAndLeavesABoughtOffersCooldown) {
  const auto& c = GetParam();
  OfferStoreSession session(
      (shop::testing::FreshFolder(std::string("diner_offer_slot0_") + c.name) / "prefs.db").string());
  // Created before the purchase so that it is listening when the purchase is granted.
  shop::ResetSlotCooldownAfterPurchaseHandler reset{session.iap, session.offers, session.triggers, session.conditions};
  CoinPackSeller coinSeller;
  // Optional because only one case registers the seller. Being declared after the seller, the
  // registration is destroyed before the object it refers to.
  std::optional<shop::SellerRegistration> coinSelling;
  if (c.withCoinSeller) coinSelling.emplace(session.iap.RegisterSeller(coinSeller));
  StartStarterOffer(session);
  session.dialog.choice = c.choice;
  // Goes straight to the purchase controller, so offers and coin packs take the same path and
  // differ only in who grants them.
  session.iap.TryProductPurchase(c.gameId, c.storeId);
  const auto slot0 = session.offers.GetNextOfferShowTime(0);
  if (c.hoursClosed < 0)
    EXPECT_EQ(slot0, engine::DateTime::MinValue);
  else
    EXPECT_EQ(slot0, session.clock.GetCurrentTime().AddHours(c.hoursClosed));
  reset.Dispose();
}

// All cases start with slot 0 closed for 48 hours. A bought offer opens it and then closes it for
// its own 72; a bought coin pack opens it and leaves it open. A cancelled purchase and one without
// a seller are not granted, so the 48 hours stay.
INSTANTIATE_TEST_SUITE_P(Purchases, SlotZeroAfterPurchase,
                         ::testing::Values(SlotZeroCase{"offer_bought", "STARTER_OFFER", "special_offer_starter",
                                                        ESandboxPurchaseChoice::Buy, false, 72},
                                           SlotZeroCase{"offer_cancelled", "STARTER_OFFER", "special_offer_starter",
                                                        ESandboxPurchaseChoice::Cancel, false, 48},
                                           SlotZeroCase{"coins_bought", "coins_pack_1", "coins_pack_1",
                                                        ESandboxPurchaseChoice::Buy, true, -1},
                                           SlotZeroCase{"coins_without_seller", "coins_pack_1", "coins_pack_1",
                                                        ESandboxPurchaseChoice::Buy, false, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialOfferBuying, APendingPurchaseIsGrantedOnceAtTheNextStartsEvenAfterTheOfferEnded) {
  const auto path = (shop::testing::FreshFolder("diner_offer_pending") / "prefs.db").string();
  {
    // The inner block closes this session, and with it the preference file, before the next start
    // opens the same path.
    OfferStoreSession session(path);
    StartStarterOffer(session);
    // A pending purchase grants nothing yet, hence the 0 coins, but it is saved so that a later
    // start can finish it.
    session.dialog.choice = ESandboxPurchaseChoice::Pending;
    session.seller.TryBuySpecialOffer({"STARTER_OFFER", "special_offer_starter"});
    EXPECT_EQ(session.Coins(), 0);
    // The offer runs out before the store approves.
    session.offers.RemoveOffer(*session.data.GetOffer("STARTER_OFFER"));
  }
  // The first start grants the purchase; the second repeats the delivery and must find nothing to
  // do. A double grant would show as 2000 coins and a count of 2.
  for (int start = 0; start < 2; ++start) {
    OfferStoreSession session(path);
    // Delivery comes after the session is complete, when the seller and the handler are there to
    // receive the purchase.
    session.iap.DeliverUnfinished();
    EXPECT_EQ(session.Coins(), 1000) << "start " << start;
    EXPECT_EQ(session.history.GetPurchaseCount("STARTER_OFFER"), 1) << "start " << start;
    EXPECT_TRUE(session.store.ApprovedTransactions().empty());
    // The type cooldown is set although the offer is no longer stored, so the grant cannot depend
    // on the offer still running.
    EXPECT_EQ(session.offers.GetNextOfferTypeShowTime(EOfferType::First), session.clock.GetCurrentTime().AddHours(720));
  }
}

// Killed between the rows of the purchase's one change: after the restart neither the
// coins, the record nor the offer's end were written, and the purchase is granted once.
TEST(SpecialOfferBuying, KillDuringTheGrantLeavesTheOfferRunningAndThePurchaseOpen) {
  // The offer is started in a session of its own that is closed before the fork, because an open
  // SQLite connection must not be carried into a child process.
  const auto path = (shop::testing::FreshFolder("diner_offer_kill") / "prefs.db").string();
  {
    OfferStoreSession session(path);
    StartStarterOffer(session);
  }
  // The child makes the purchase and dies from it, while the parent stays alive to examine the
  // file left behind.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OfferStoreSession session(path);
    int rows = 0;
    // Set once the session is built, so only rows written by the purchase are counted. Row 1 is
    // the approval and row 2 begins the grant, so the kill at row 3 falls inside the grant's
    // change. SIGKILL cannot be caught, so no destructor gets to tidy up.
    session.prefs->SetWriteObserver([&rows](const std::string&, const std::string&) {
      if (++rows == 3) ::raise(SIGKILL);  // the approval is one row; the grant's change follows
    });
    session.dialog.choice = ESandboxPurchaseChoice::Buy;
    // Should the kill not happen, the child leaves at once with code 5, without running the rest
    // of the test program, and the parent's signal check fails and prints that code.
    session.seller.TryBuySpecialOffer({"STARTER_OFFER", "special_offer_starter"});
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  {
    OfferStoreSession session(path);
    // The rows of the grant already written were never committed, so the file shows none of them
    // when opened again.
    EXPECT_EQ(session.Coins(), 0);
    EXPECT_EQ(session.history.GetPurchaseCount(), 0);
    EXPECT_EQ(offers_fixture::Ids(session.offers.GetStoredOffers()), (std::vector<std::string>{"STARTER_OFFER"}));
    // The approval was saved separately before the grant, so the store still holds the purchase as
    // open and can deliver it again.
    session.iap.DeliverUnfinished();
    EXPECT_EQ(session.Coins(), 1000);
    EXPECT_TRUE(session.offers.GetStoredOffers().empty());
  }
  // One more start, to show that the recovered purchase was closed and is not granted a second
  // time.
  OfferStoreSession session(path);
  session.iap.DeliverUnfinished();
  EXPECT_EQ(session.Coins(), 1000);
  EXPECT_EQ(session.history.GetPurchaseCount("STARTER_OFFER"), 1);
}

}  // namespace
