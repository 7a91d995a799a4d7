// Purchases through the sandbox store reported as "IAP" and "IAPFail", and the order id
// read from a receipt.

#include "services/analytics/purchase_analytics.h"

#include <gtest/gtest.h>

#include "app/scene_switching.h"
#include "services/analytics/local_analytics.h"
#include "services/analytics/tracker_fakes.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "shop/store_purchase_fakes.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace {

using services::testing::Int;
using services::testing::Text;

// Gives no time for an offer; the tests use it for its inherited OnOfferTryBuy event.
struct OfferStarts : shop::ISpecialOffersAnalyticsTracker {
  double GetTimeOffer(const std::string&) const override { return 0.0; }
};

// The money box's savings, as its helper writes them while it runs.
struct MoneyBoxKeys : contracts::IEventProgressAnalyticsHelper {
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::Milestone; }
  // Writes a single key, so its place among the others can be checked where the order of a report
  // matters.
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { data["Milestone"] = std::int64_t{350}; }
};

// The whole chain from store to report: scene hears the outcome from session.iap and hands it to
// tracker, which collects keys through helper and sends the event to sent. Members are initialised
// in the order declared, so those that helper, tracker and scene refer to must stand above them.
// The session is held by reference and must outlive this object, so the tests declare it first.
struct PurchaseReports {
  // Every event's helper goes to both, as the scopes resolve them.
  explicit PurchaseReports(shop::testing::StoreSession& session)
      : helper({&battlePass, &moneyBox}, &session.sku, common, nullptr, parser),
        tracker(sent, common, helper, &offers, nullptr, {&battlePass, &moneyBox}),
        scene(session.iap, tracker) {}
  // The listener on the store goes first, so no outcome can reach the tracker once it is disposed.
  ~PurchaseReports() {
    scene.Dispose();
    tracker.Dispose();
  }
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  MoneyBoxKeys moneyBox;
  services::RecieptGPAParser parser;
  OfferStarts offers;
  services::CommonIAPAnalyticsHelper helper;
  services::CommonIAPTracker tracker;
  services::MetaIAPTracker scene;
};

TEST(PurchaseAnalytics, ASandboxPurchaseReportsIAPWithItsProductPriceWindowAndOfferOnce) {
  const auto path = (shop::testing::FreshFolder("diner_iap_analytics") / "prefs.db").string();
  shop::testing::StoreSession session(path);
  PurchaseReports reports(session);
  // The dialog's answer is set beforehand, so a purchase runs to its end inside TryBuyShopOffer
  // and its report can be read right after.
  session.dialog.choice = shop::ESandboxPurchaseChoice::Buy;

  // The offer id is kept for the next report and used up by it: coins_pack_1 carries offer_gold,
  // bundle_starter, bought without a new offer, carries none.
  reports.offers.OnOfferTryBuy.Raise("offer_gold");
  session.seller->TryBuyShopOffer("coins_pack_1");
  reports.helper.OnAfterWindowSwitch(ui::EWindowType::Settings, ui::EWindowType::MainWindow);
  // The purchase dialog is a window too. Were it counted, the second report would say
  // StorePurchase after Settings; as it is skipped, Settings after MainWindow stays in force.
  reports.helper.OnAfterWindowSwitch(ui::EWindowType::StorePurchase, ui::EWindowType::Settings);
  session.seller->TryBuyShopOffer("bundle_starter");

  const auto iap = reports.sent.Named("IAP");
  ASSERT_EQ(iap.size(), 2u);
  EXPECT_EQ(iap[0].at("ItemId"), Text("coins_pack_1"));
  // An exact comparison of doubles, so the price must arrive without any arithmetic that could
  // shift its last bits.
  EXPECT_EQ(iap[0].at("AmountUSD"), contracts::AnalyticsValue(0.99)) << "the catalogue's price as written";
  EXPECT_EQ(iap[0].at("isTest"), contracts::AnalyticsValue(true)) << "the sandbox's purchases are tests";
  EXPECT_EQ(iap[0].at("CurrencyCode"), Text("USD"));
  EXPECT_EQ(iap[0].at("TransactionId"), Text("")) << "a sandbox receipt holds no store order id";
  EXPECT_EQ(iap[0].at("CurrentWindow"), Text("None")) << "before any window switch";
  EXPECT_EQ(iap[0].at("PreviousWindow"), Text("None"));
  EXPECT_EQ(iap[0].at("offerId"), Text("offer_gold"));
  // Just the presence of these keys is checked here; their values are left open.
  for (const char* key : {"Level_id", "LevelName", "Attempt", "ShowtimesOffer", "BattlePassPoints"})
    EXPECT_TRUE(iap[0].count(key)) << key;

  EXPECT_EQ(iap[1].at("ItemId"), Text("bundle_starter"));
  EXPECT_EQ(iap[1].at("CurrentWindow"), Text("Settings")) << "the store's own dialog is passed over";
  EXPECT_EQ(iap[1].at("PreviousWindow"), Text("MainWindow"));
  EXPECT_FALSE(iap[1].count("offerId")) << "an offer id goes with one report only";
}

TEST(PurchaseAnalytics, PurchasesThatEndWithoutAGrantReportIAPFailWithTheirReason) {
  const auto path = (shop::testing::FreshFolder("diner_iap_fail_analytics") / "prefs.db").string();
  shop::testing::StoreSession session(path);
  PurchaseReports reports(session);
  struct Case {
    shop::ESandboxPurchaseChoice choice;
    const char* reason;
  };
  // One session takes both outcomes in turn, so the reports are told apart by their order:
  // Cancelled first, then Failed.
  for (const Case c :
       {Case{shop::ESandboxPurchaseChoice::Cancel, "Cancelled"}, Case{shop::ESandboxPurchaseChoice::Fail, "Failed"}}) {
    session.dialog.choice = c.choice;
    session.seller->TryBuyShopOffer("coins_pack_1");
  }
  // Pending is no failure: nothing is reported until the store decides.
  session.dialog.choice = shop::ESandboxPurchaseChoice::Pending;
  // The third purchase adds nothing: the count of two failures and the empty "IAP" list below
  // cover it from both sides.
  session.seller->TryBuyShopOffer("coins_pack_1");

  const auto fails = reports.sent.Named("IAPFail");
  ASSERT_EQ(fails.size(), 2u);
  EXPECT_EQ(fails[0].at("FailReason"), Text("Cancelled"));
  EXPECT_EQ(fails[1].at("FailReason"), Text("Failed"));
  EXPECT_EQ(fails[1].at("ItemId"), Text("coins_pack_1"));
  EXPECT_EQ(fails[1].at("Level_id"), Int(7));
  EXPECT_TRUE(reports.sent.Named("IAP").empty());

  // A failure without a product id keeps only the shared keys.
  reports.tracker.ReportFail("", "Failed");
  // The direct call has added a third "IAPFail" behind the two from the store, and back() picks
  // it.
  const auto bare = reports.sent.Named("IAPFail").back();
  EXPECT_FALSE(bare.count("ItemId"));
  // A reason was passed in, but without a product id it is dropped as well.
  EXPECT_FALSE(bare.count("FailReason"));
  EXPECT_FALSE(bare.count("Milestone")) << "the money box's savings are a base key";
  EXPECT_TRUE(bare.count("LevelName"));
}

// The money box's savings stand among the base keys, after the windows, and the shared
// keys follow in their own order.
TEST(PurchaseAnalytics, APurchaseListsTheMoneyBoxAmongItsBaseKeysInOrder) {
  // The folder name differs in each of these tests, so that no test finds another's store data.
  const auto path = (shop::testing::FreshFolder("diner_iap_order_analytics") / "prefs.db").string();
  shop::testing::StoreSession session(path);
  PurchaseReports reports(session);
  session.dialog.choice = shop::ESandboxPurchaseChoice::Buy;
  session.seller->TryBuyShopOffer("coins_pack_1");
  session.dialog.choice = shop::ESandboxPurchaseChoice::Fail;
  session.seller->TryBuyShopOffer("coins_pack_1");

  const auto iap = reports.sent.Named("IAP");
  const auto fail = reports.sent.Named("IAPFail");
  ASSERT_EQ(iap.size(), 1u);
  ASSERT_EQ(fail.size(), 1u);
  // The whole list is compared, so a key added, missing or moved fails the test. No offer was
  // tried before, hence no offerId.
  EXPECT_EQ(iap[0].Keys(),
            (std::vector<std::string>{"ItemId", "CurrentWindow", "PreviousWindow", "Milestone", "Level_id",
                                      "ShowtimesOffer", "CurrencyCode", "AmountUSD", "TransactionId", "LevelName",
                                      "Attempt", "BattlePassPoints", "isTest"}));
  // The first six keys match the success report. FailReason then stands where the currency, price
  // and transaction id were, and isTest is left out.
  EXPECT_EQ(fail[0].Keys(),
            (std::vector<std::string>{"ItemId", "CurrentWindow", "PreviousWindow", "Milestone", "Level_id",
                                      "ShowtimesOffer", "FailReason", "LevelName", "Attempt", "BattlePassPoints"}));
}

// A fixed scene switcher that says MetaStory is both the current and the next scene, so the shop's
// helper sees no scene change during the test.
struct HomeScene : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  void Activate(app::ESceneType) override {}
};

// "Cohort" of a purchase is the cohort the scene's shop saw at its last showing, by its
// member name: "Nonpaying" before any showing, whatever the player's cohort is by then
// (a purchase raises it before its report is written).
TEST(PurchaseAnalytics, TheCohortOfAPurchaseIsTheCommonCohortName) {
  const auto path = (shop::testing::FreshFolder("diner_iap_cohort") / "prefs.db").string();
  shop::testing::StoreSession session(path);
  session.dialog.choice = shop::ESandboxPurchaseChoice::Buy;
  storage::PlayerProgressStorage progress;
  storage::CohortStorage cohort;
  services::CommonAnalyticsHelper common(progress, cohort);
  services::testing::RecordedEvents sent;
  HomeScene scene;
  // Wired by hand, since PurchaseReports passes no shop helper and the cohort comes from this one.
  // It is given the cohort storage by pointer, and SaveCohort takes the value from there.
  shop::ShopAnalyticsHelper shopAnalytics(sent, common, scene, progress, {}, &cohort);
  services::RecieptGPAParser parser;
  services::CommonIAPAnalyticsHelper helper({}, &session.sku, common, &shopAnalytics, parser);
  services::CommonIAPTracker tracker(sent, common, helper, nullptr, nullptr, {});
  services::MetaIAPTracker home(session.iap, tracker);

  // Sets the player's cohort without a showing of the shop, so the first purchase must still
  // report "Nonpaying".
  cohort.SetCurrent(storage::ECohort::Average);
  session.seller->TryBuyShopOffer("coins_pack_1");
  // Stands for a showing of the shop: Average is kept from here on. The change to Paying on the
  // next line comes too late for both the purchase and the failure that follow.
  shopAnalytics.SaveCohort();
  cohort.SetCurrent(storage::ECohort::Paying);
  session.seller->TryBuyShopOffer("coins_pack_1");
  session.dialog.choice = shop::ESandboxPurchaseChoice::Fail;
  session.seller->TryBuyShopOffer("coins_pack_1");

  const auto iap = sent.Named("IAP");
  ASSERT_EQ(iap.size(), 2u);
  EXPECT_EQ(iap[0].at("Cohort"), Text("Nonpaying")) << "no showing of the shop in the scene";
  EXPECT_EQ(iap[1].at("Cohort"), Text("Average")) << "the cohort at the shop's showing";
  const auto fails = sent.Named("IAPFail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0].at("Cohort"), Text("Average"));
  // The same order as in PurchaseReports: first the listener on the store, then the tracker it
  // feeds.
  home.Dispose();
  tracker.Dispose();
}

TEST(PurchaseAnalytics, TheOrderIdIsTheFirstGpaRunInTheReceipt) {
  const services::RecieptGPAParser parser;
  struct Case {
    const char* receipt;
    const char* orderId;
  };
  // The run ends at a quote or a space, while dashes and a bar belong to it: "GPA-12|3 then
  // GPA.99" gives "GPA-12|3", and the later match is ignored. With nothing after "GPA.", or a line
  // break right after "GPA", the result is empty.
  for (const Case c :
       {Case{R"({"orderId":"GPA.1234-5678-9012-34567","packageName":"x"})", "GPA.1234-5678-9012-34567"},
        Case{"GPA-12|3 then GPA.99", "GPA-12|3"}, Case{"no order here", ""}, Case{"GPA.", ""}, Case{"GPA\n123", ""}})
    EXPECT_EQ(parser.GetGPA(c.receipt), c.orderId) << c.receipt;
}

}  // namespace
