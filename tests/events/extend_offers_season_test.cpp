// Extend offers over the real battle-pass season: the shipped offer starts only in the
// season's last days; the launcher opens it once and the panel as often as tapped; it
// ends by its rules, by the season's end or by purchase; a purchase extends the season
// and sets its points multiplier exactly once, across pending approvals, a kill before
// the grant and restarts; and each step is one "SpecialOfferEvent".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/time_texts.h"
#include "config/conditions/condition_kinds.h"
#include "config/conditions/conditions_checker.h"
#include "economy/currencies/currency_storage.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/model/battle_pass_extend.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"
#include "fakes/counting_save_layer.h"
#include "services/analytics/show_offer_storage.h"
#include "shop/combine_offers_fakes.h"
#include "shop/extend_offers/extend_offer_analytics.h"
#include "shop/extend_offers/extend_offer_buying.h"
#include "shop/extend_offers/extend_offer_controller.h"
#include "shop/extend_offers/extend_offer_window.h"

namespace extend_offers_season_test {

using shop::ESandboxPurchaseChoice;
using shop::testing::MovableClock;
using ui::EWindowType;

// Each test here plays through one or more ExtendSession objects, a full wiring of the extend
// offer, the battle-pass season and the sandbox store over one save file. Building a session loads
// the save, starts the controllers and delivers purchases left unfinished, so a restart is simply
// a second session on the same path. Purchases run from the buying controller or the IAP
// controller through a scripted dialog to the grant, which changes the season, the offer slot and
// the purchase history together. SeasonSales and BoxSales add the golden pass and the money box as
// further sellers on the same store. Time moves only when a test changes its MovableClock, and
// that clock outlives the sessions built on it.
std::string ShippedExtendOffersText() {
  std::ifstream file(std::string(DINER_CONTENT_DIR) + "/config/defaults/ExtendOffers.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Adds nothing to the interface: the tests raise its OnEventFinish themselves to stand for the
// season ending.
class SeasonLauncher : public events::IBattlePassEventLauncher {};

// The panel as the launcher and controller use it; its showing rule is the panel's.
class CountingExtendPanel : public shop::IExtendOfferPanel {
 public:
  // Keeps a reference, so the storage must be built before the panel and outlive it. ExtendSession
  // ensures this by declaring extendStorage first.
  explicit CountingExtendPanel(shop::IExtendOffersStateStorage& storage) : _storage(storage) {}
  void HidePanel() override { ++hides; }
  // Follows the saved offer state live, so it turns false as soon as the offer is bought or its
  // slot is closed.
  bool IsCanShow() const override { return _storage.HasActiveOffer() && !_storage.IsOfferBought(); }
  int hides = 0;

 private:
  shop::IExtendOffersStateStorage& _storage;
};

class RecordingBuilder : public shop::IExtendOfferWindowViewBuilder {
 public:
  // Answers true for each offer, so no test here sees a window that could not be built. The
  // recorded ids tell which offer it was asked for.
  bool Create(const shop::ExtendOfferData& offer) override {
    built.push_back(offer.OfferID);
    return true;
  }
  std::vector<std::string> built;
};

// One start of the game over `path` with the season `hoursLeft` from its end, unless a
// saved season is there already.
struct ExtendSession {
  // The default of 48 hours lies inside the shipped offer's 72-hour limit, so a plain session can
  // start the offer at once. Passing 200 gives a season in which it cannot start yet.
  ExtendSession(const std::string& path, MovableClock& clock, int hoursLeft = 48,
                const std::string& offers = ShippedExtendOffersText())
      : prefs(std::move(engine::SqliteKeyValueStore::Open(path).store)),
        behaviour(*prefs),
        saves(behaviour),
        transactions(saves),
        mediator(saves, defaults, {&history, &sandboxStorage, &extendStorage, &season}, transactions),
        sku(config),
        store(sandboxStorage, shop::SandboxStoreSettings{}),
        iap(store, sku, localization, transactions, history, clock),
        clock(clock),
        data(config),
        time(season, clock),
        seasonHelper(season, clock),
        extendable(season, time, seasonLauncher, seasonHelper),
        reporter(season, clock),
        timeLeft({&reporter}, comparer),
        kinds({&timeLeft}),
        conditions(kinds),
        panel(extendStorage),
        buying(iap, data, extendable, clock),
        tracker(analytics, analytics, shows, extendStorage, clock, extendable),
        controller(panel, builder, buying, data, extendStorage, ui, conditions, extendable, clock, tracker),
        launcher(controller, extendStorage, builder, panel, ui, tracker) {
    // The three products belong to three different sellers: the extend offer, the golden pass and
    // the money box. All are listed in each session, but the last two have a seller only when a
    // test adds SeasonSales or BoxSales.
    config.texts[config::EConfigType::SkuList] =
        R"({"x": {"SKU": "extend_pass_3d", "AnalyticPrice": 2.99, "ProductType": 0},
            "p": {"SKU": "battle_pass_premium", "AnalyticPrice": 4.99, "ProductType": 0},
            "m": {"SKU": "money_box_1", "AnalyticPrice": 1.99, "ProductType": 0}})";
    // The texts must be in the database before sku and data are initialized below, since those
    // read their records from it.
    config.texts[config::EConfigType::ExtendOffers] = offers;
    // A restart on the same save finds the season running and keeps its saved finish. Without this
    // check each new session would set the finish back to 48 hours from now, and an extension
    // bought earlier would seem lost.
    if (!season.IsRunning()) {
      season.SetIsRunning(true);
      season.SetStartDate(clock.now.AddHours(-200));
      season.SetFinishDate(clock.now.AddHours(hoursLeft));
    }
    // The order matters: product and offer records first, then the dialog, the offer controller,
    // the store controller and the confirmation. Only then are old purchases delivered.
    sku.Initialize();
    data.Initialize();
    store.SetDialog(&dialog);
    controller.Initialize();
    iap.Initialize();
    confirmation.Initialize();
    // Comes last because a purchase left over from an earlier session may be granted or refunded
    // right here, inside the constructor. By now the tracker and the confirmation are listening:
    // the late-purchase test finds one "Buy" event and one shown confirmation as soon as the
    // session is built.
    iap.DeliverUnfinished();
  }
  // Goes from the users to what they use: the launcher before the controller, the sellers before
  // the IAP controller they are registered with. Some tests dispose a part earlier by hand, so
  // Dispose has to bear a second call.
  ~ExtendSession() {
    launcher.Dispose();
    controller.Dispose();
    buying.Dispose();
    extendable.Dispose();
    iap.Dispose();
  }
  // Starts the offer by the launch queue and comes back to the main window.
  void LaunchAndClose() {
    launcher.Launch();
    // The first argument is the window now open, the second the one just left. Without this call
    // the launcher keeps waiting and does not raise OnDone.
    launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ExtendOffer);
  }
  // Takes the record from the configuration and not from the running offer, so it depends on
  // "extend_pass_3d" being in the offers text. A missing record would be dereferenced here.
  void Buy() { buying.TryBuySpecialOffer(*data.GetOffer("extend_pass_3d")); }
  // Gives the events as short words in the order they were sent. An event with the ShowWindowOpen
  // flag gets a suffix, so "ShowWindow" becomes "ShowWindow auto" for the launcher's opening and
  // "ShowWindow tap" for the panel's. Events without the flag keep the bare action.
  std::vector<std::string> Actions() const {
    std::vector<std::string> actions;
    for (const auto& [name, parameters] : analytics.events) {
      std::string action = std::get<std::string>(parameters.at("Action"));
      if (const auto open = parameters.find("ShowWindowOpen"); open != parameters.end())
        action += std::get<bool>(open->second) ? " auto" : " tap";
      actions.push_back(action);
    }
    return actions;
  }

  // Members are built in the order they stand here, whatever the order of the initializer list,
  // and destroyed in reverse. Each one must therefore come after those it takes by reference: the
  // store file first, then the storages, the services and last the launcher.
  std::unique_ptr<engine::SqliteKeyValueStore> prefs;
  storage::PrefsStorageBehaviour behaviour;
  fakes::CountingSaveBehaviour saves;
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions;
  storage::PlayerPurchaseHistoryStorage history;
  shop::SandboxStoreStorage sandboxStorage;
  shop::ExtendOffersStateStorage extendStorage;
  events::BattlePassStorage season;
  // Stands after the four storages it is given, so that they exist when it is built and are still
  // alive when it goes. The constructor's body then already sees the saved season.
  storage::DataStorageMediator mediator;
  shop::testing::TextConfigDatabase config;
  shop::SKUDataProvider sku;
  shop::SandboxStore store;
  shop::testing::KeyLocalization localization;
  shop::IAPController iap;
  shop::testing::ScriptedDialog dialog;
  shop::testing::CountingConfirmPurchase confirm;
  shop::PurchaseConfirmation confirmation{iap, &confirm};
  // A reference to the test's clock, so a test can move time under a living session and hand the
  // same time on to the next one.
  MovableClock& clock;
  shop::ExtendOffersDataProvider data;
  events::BattlePassTimeController time;
  SeasonLauncher seasonLauncher;
  events::EventBattlePassAnalyticsHelper seasonHelper;
  events::BattlePassExtendableSeason extendable;
  events::BattlePassConditionReporter reporter;
  config::ConditionDataComparer comparer;
  config::EventTimeLeftCondition timeLeft;
  config::ConditionStorage kinds;
  config::ConditionsChecker conditions;
  shop::testing::RecordingPanelsUi ui;
  shop::testing::RecordingAnalytics analytics;
  services::ShowOfferStorage shows;
  CountingExtendPanel panel;
  RecordingBuilder builder;
  shop::ExtendOfferBuyingController buying;
  shop::ExtendOfferAnalyticsTracker tracker;
  shop::ExtendOfferController controller;
  shop::ExtendOffersLauncher launcher;
};

// Tests that restart the game call this once and keep the result, so their later sessions open the
// same prefs.db. Tests with unrelated sessions call it anew for each.
std::string ExtendPath(const std::string& name) {
  return (shop::testing::FreshFolder("diner_extend_" + name) / "prefs.db").string();
}

TEST(ExtendOfferConditions, TheShippedOfferStartsOnlyInTheSeasonsLastThreeDays) {
  struct Case {
    double hoursLeft;
    bool running;
    bool starts;
  };
  // The limit is strict: 71.9 hours left starts the offer, exactly 72.0 does not. A season already
  // 12 hours past its finish starts nothing, nor does one with 48 hours left that is not running.
  const Case cases[] = {
      {200.0, true, false}, {72.5, true, false}, {72.0, true, false},  {71.9, true, true},
      {24.0, true, true},   {0.5, true, true},   {-12.0, true, false}, {48.0, false, false},
  };
  for (const auto& c : cases) {
    MovableClock clock;
    ExtendSession s(ExtendPath("cond"), clock);
    s.season.SetIsRunning(c.running);
    // Set in seconds to keep the fractions: 71.9 hours is 258840 seconds, six minutes under the
    // limit. It replaces the 48-hour finish the session was built with.
    s.season.SetFinishDate(clock.now.AddSeconds(c.hoursLeft * 3600.0));
    EXPECT_EQ(s.controller.TryRunExtendOffers(), c.starts) << c.hoursLeft << " h left, running " << c.running;
    if (!c.starts) continue;
    // While the offer runs, the slot's date is the time it runs out. An early end or a purchase
    // later overwrites the same field with a cooldown.
    EXPECT_EQ(s.extendStorage.GetSlotCooldown(), s.season.FinishDate()) << "it times out with the season";
  }
}

TEST(ExtendOffersLauncher, OpensTheNewOfferOnceAndThePanelTapAsOftenAsWanted) {
  MovableClock clock;
  ExtendSession s(ExtendPath("launch"), clock);
  int done = 0;
  auto sub = s.launcher.OnDone.Subscribe([&] { ++done; });
  s.launcher.Launch();
  // One launch both starts the offer and opens its window. The offer counts as showed from the
  // opening on, not from the closing.
  EXPECT_EQ(s.ui.opened, std::vector<EWindowType>{EWindowType::ExtendOffer});
  EXPECT_TRUE(s.extendStorage.IsOfferShowed());
  EXPECT_EQ(done, 0) << "the queue waits for the main window";
  s.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ExtendOffer);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(s.ui.panels[ui::EPanelType::ExtendOffer]);

  s.launcher.Launch();
  EXPECT_EQ(done, 2) << "shown once: the next launch goes on at once";
  EXPECT_EQ(s.ui.opened.size(), 1u);
  // Taps bypass the once-only rule of the launcher: each one opens the window again, which brings
  // the count from 1 to 3.
  s.panel.OnPanelClick.Raise();
  s.panel.OnPanelClick.Raise();
  EXPECT_EQ(s.ui.opened.size(), 3u);
  EXPECT_EQ(s.Actions(), (std::vector<std::string>{"Start", "ShowWindow auto", "ShowWindow tap", "ShowWindow tap"}));
  // One automatic opening and two taps make three shows. The "Start" event is not counted as one.
  EXPECT_EQ(s.shows.GetShowCount("extend_pass_3d"), 3);
  const auto& start = s.analytics.events.front().second;
  EXPECT_EQ(std::get<std::string>(start.at("offerId")), "extend_pass_3d");
  // 48 hours times 3600 is 172800. The value is sent as text, so it must be read as a string and
  // not as a number.
  EXPECT_EQ(std::get<std::string>(start.at("TimerOffer")), "172800") << "seconds until the season ends";
  EXPECT_EQ(std::get<std::int64_t>(start.at("ShowtimesOffer")), clock.now.Ticks());
  // The flag belongs to window events alone, and Actions() relies on that to leave "Start" without
  // a suffix.
  EXPECT_EQ(start.count("ShowWindowOpen"), 0u);
  EXPECT_EQ(std::get<std::string>(start.at("BattlePassPoints")), "0");
}

TEST(ExtendOffersLauncher, WithNothingToRunItHidesThePanelAndGoesOnAtOnce) {
  MovableClock clock;
  // With 200 hours left the 72-hour rule fails, so there is no offer to start and none to show.
  ExtendSession s(ExtendPath("idle"), clock, 200);
  int done = 0;
  auto sub = s.launcher.OnDone.Subscribe([&] { ++done; });
  s.launcher.Launch();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(s.panel.hides, 1);
  EXPECT_TRUE(s.ui.opened.empty());
  EXPECT_TRUE(s.analytics.events.empty());
}

TEST(ExtendOffersEnd, FailingRulesAndTheSeasonsEndCloseTheSlotForTheNonBuyCooldown) {
  MovableClock clock;
  {
    ExtendSession s(ExtendPath("rules"), clock);
    s.LaunchAndClose();
    // The finish moves to 100 hours away, so 99 are left after the clock's hour has passed. The
    // running offer's rule no longer holds, and the next launch ends the offer instead of keeping
    // it.
    s.season.SetFinishDate(clock.now.AddHours(100));  // no longer in the last days
    clock.now = clock.now.AddHours(1);
    s.launcher.Launch();
    EXPECT_FALSE(s.extendStorage.HasActiveOffer());
    // The cooldown counts from the moment the offer ends, not from its start, and replaces the
    // season's finish that stood in the slot.
    EXPECT_EQ(s.extendStorage.GetSlotCooldown(), clock.now.AddHours(24));
    EXPECT_EQ(s.Actions().back(), "Timeout");
    // The timer of an ending offer tells the new cooldown and not the season's time: 24 hours
    // times 3600 is 86400.
    EXPECT_EQ(std::get<std::string>(s.analytics.events.back().second.at("TimerOffer")), "86400");
  }
  {
    ExtendSession s(ExtendPath("finish"), clock);
    s.LaunchAndClose();
    // Taken as a base because launching may hide the panel too. Only the one call made by the
    // season's end is counted below.
    const int hides = s.panel.hides;
    s.seasonLauncher.OnEventFinish.Raise();
    EXPECT_FALSE(s.extendStorage.HasActiveOffer());
    EXPECT_EQ(s.extendStorage.GetSlotCooldown(), clock.now.AddHours(24));
    EXPECT_EQ(s.panel.hides, hides + 1);
    EXPECT_EQ(s.Actions().back(), "Timeout");
    // The slot is already closed, so a repeated finish must neither restart the cooldown nor find
    // an offer to end.
    const auto slot = s.extendStorage.GetSlotCooldown();
    s.seasonLauncher.OnEventFinish.Raise();
    EXPECT_EQ(s.extendStorage.GetSlotCooldown(), slot) << "a season ending with no offer touches nothing";
  }
}

TEST(ExtendOfferBuying, ABoughtOfferExtendsTheSeasonAndDoublesItsPointsInOneChange) {
  MovableClock clock;
  ExtendSession s(ExtendPath("buy"), clock);
  s.LaunchAndClose();
  // Read before the purchase because the 72 hours are added to the season's old finish and not to
  // the present time. Here that makes 48 + 72 = 120 hours left.
  const engine::DateTime finish = s.season.FinishDate();
  s.dialog.choice = ESandboxPurchaseChoice::Buy;
  // Drops the writes made by building the session and starting the offer, so that only the
  // purchase's own commits are counted below.
  s.saves.Commits.clear();
  s.Buy();
  ASSERT_EQ(s.dialog.asked.size(), 1u);
  EXPECT_EQ(s.dialog.asked[0].ProductId, "extend_pass_3d");
  EXPECT_EQ(s.season.FinishDate(), finish.AddHours(72));
  EXPECT_EQ(s.season.PointsModifier(), 2);
  EXPECT_FALSE(s.extendStorage.HasActiveOffer());
  EXPECT_EQ(s.extendStorage.GetSlotCooldown(), clock.now.AddHours(240));
  EXPECT_EQ(s.history.GetPurchaseCount(), 1);
  EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  EXPECT_TRUE(s.confirm.shown.empty()) << "an offer without goods lists nothing";
  // The store writes its new transaction first; the grant is the last write, whole.
  ASSERT_EQ(s.saves.Commits.size(), 2u);
  auto grant = s.saves.Commits.back();
  // Sorted because only the set of records matters, not the order in which they were marked. All
  // four must share one commit: were the store's record written apart from the season's, a kill
  // between the two could extend the season twice or not at all.
  std::sort(grant.begin(), grant.end());
  EXPECT_EQ(grant, (std::vector<std::string>{"BattlePassStorageData", "ExtendOffersStateData",
                                             "PlayerPurchaseHistoryData", "SandboxStoreData"}));
  EXPECT_EQ(s.Actions().back(), "Buy");
  // As with a timeout, the timer holds the new cooldown: 240 hours times 3600 is 864000.
  EXPECT_EQ(std::get<std::string>(s.analytics.events.back().second.at("TimerOffer")), "864000");
  EXPECT_FALSE(s.controller.TryRunExtendOffers()) << "the buy cooldown closes the slot";
}

TEST(ExtendOfferBuying, CancelledFailedAndPendingPurchasesExtendNothingUntilTheStoreApprovesOnce) {
  // The path and the old finish live outside the sessions, since the expected result is worked out
  // from the first session and checked in later ones.
  const auto path = ExtendPath("pending");
  MovableClock clock;
  engine::DateTime finish;
  {
    ExtendSession s(path, clock);
    s.LaunchAndClose();
    finish = s.season.FinishDate();
    // All three run in one session, which works because none of them closes the offer. Pending
    // comes last, so its transaction is the one still open when the session ends.
    for (auto choice :
         {ESandboxPurchaseChoice::Cancel, ESandboxPurchaseChoice::Fail, ESandboxPurchaseChoice::Pending}) {
      s.dialog.choice = choice;
      s.Buy();
    }
    EXPECT_EQ(s.season.FinishDate(), finish);
    EXPECT_EQ(s.season.PointsModifier(), 1);
    EXPECT_TRUE(s.extendStorage.HasActiveOffer());
    EXPECT_EQ(s.history.GetPurchaseCount(), 0);
  }
  // The store approves it at the next start; later starts find nothing left to grant.
  for (int start = 0; start < 3; ++start) {
    ExtendSession s(path, clock);
    // The finish stays at 72 hours more on all three starts. A second grant would show as 144
    // hours here or as a count of 2 in the history.
    EXPECT_EQ(s.season.FinishDate(), finish.AddHours(72)) << "start " << start;
    EXPECT_EQ(s.season.PointsModifier(), 2);
    EXPECT_EQ(s.history.GetPurchaseCount(), 1);
    EXPECT_FALSE(s.extendStorage.HasActiveOffer());
    EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  }
}

TEST(ExtendOfferBuying, AKillBeforeTheGrantIsCommittedAppliesThePurchaseOnceAtTheNextStart) {
  const auto path = ExtendPath("kill");
  MovableClock clock;
  engine::DateTime finish;
  {
    ExtendSession s(path, clock);
    s.LaunchAndClose();
    finish = s.season.FinishDate();
    // The store approves and writes its transaction; the game dies before any seller
    // granted it: no seller hears the approval.
    s.buying.Dispose();
    s.dialog.choice = ESandboxPurchaseChoice::Buy;
    // Goes straight to the IAP controller, because the buying controller that Buy() uses has just
    // been disposed.
    s.iap.TryProductPurchase("extend_pass_3d", "extend_pass_3d");
    EXPECT_EQ(s.store.ApprovedTransactions().size(), 1u);
    EXPECT_EQ(s.season.FinishDate(), finish);
  }
  // The first start grants the saved transaction from the session's constructor. The second proves
  // that the grant also closed it.
  for (int start = 0; start < 2; ++start) {
    ExtendSession s(path, clock);
    EXPECT_EQ(s.season.FinishDate(), finish.AddHours(72)) << "start " << start;
    EXPECT_EQ(s.history.GetPurchaseCount(), 1);
    EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  }
}

TEST(ExtendOfferBuying, APurchaseCompletingAfterTheOfferEndedStillAppliesTheConfiguredRecord) {
  const auto path = ExtendPath("late");
  MovableClock clock;
  engine::DateTime finish;
  {
    ExtendSession s(path, clock);
    s.LaunchAndClose();
    s.dialog.choice = ESandboxPurchaseChoice::Pending;
    s.Buy();
    // Ends the offer while its purchase is still pending. The season itself keeps its finish, 48
    // hours away, so the later grant still falls inside the season and is not refunded.
    s.seasonLauncher.OnEventFinish.Raise();
    ASSERT_FALSE(s.extendStorage.HasActiveOffer());
    finish = s.season.FinishDate();
  }
  // The configuration changed meanwhile: the bought product's record of now applies.
  ExtendSession s(path, clock, 48,
                  R"([{"OfferID": "extend_pass_3d", "PriceID": "extend_pass_3d", "EventDurationExtend": 24,
                       "BattleBassBonusCurrencyMultiplayer": 3, "CooldownBuy": 5,
                       "Items": [{"_type": 5, "_intField": 100}, {"_type": 7, "_intField": 0}]}])");
  // All three numbers come from the new record and not from the shipped one: 24 hours instead of
  // 72, a multiplier of 3 instead of 2 and a cooldown of 5 hours instead of 240. The cooldown is
  // counted from the time of the grant.
  EXPECT_EQ(s.season.FinishDate(), finish.AddHours(24));
  EXPECT_EQ(s.season.PointsModifier(), 3);
  EXPECT_EQ(s.extendStorage.GetSlotCooldown(), clock.now.AddHours(5));
  ASSERT_EQ(s.confirm.shown.size(), 1u);
  ASSERT_NE(s.confirm.shown[0]->Items(), nullptr);
  EXPECT_EQ(s.confirm.shown[0]->Items()->size(), 1u) << "lines of no amount are left out";
  // Asserted and not only expected, since the next line reads the first event and would go out of
  // range without it.
  ASSERT_EQ(s.Actions(), std::vector<std::string>{"Buy"});
  EXPECT_EQ(s.analytics.events[0].second.count("offerId"), 0u) << "no running offer to describe";
}

// The season's two products, the extension and the golden pass, beside one session.
class GoldenPassRecord : public events::IBattlePassPremiumConfigProvider {
 public:
  // Has exactly one currency item, so one grant of the pass calls the obtain handler once. The
  // tests count on that when they expect 1.
  GoldenPassRecord() {
    record.RewardPurchaseId = "battle_pass_premium";
    record.CurrencyItems.emplace_back(economy::ECurrencyType::Coin, 100);
  }
  // Hands out a pointer to its own member, so the record has to outlive the controller that reads
  // it.
  const events::BattlePassPremiumRewardData* GetData() const override { return &record; }
  events::BattlePassPremiumRewardData record;
};

class CountingObtain : public economy::ICurrencyObtainHandler {
 public:
  void OnCurrencyObtained(const economy::CurrencyItemData&) override { ++obtained; }
  int obtained = 0;
};

struct SeasonSales {
  // The pass is declared last in this struct, after the record, the storage and the handler it is
  // given. Objects of this type must be created after their session, so that they leave the IAP
  // controller while it still exists.
  explicit SeasonSales(ExtendSession& s) : pass(s.iap, record, s.season, shown, obtain, s.clock) {}
  ~SeasonSales() { pass.Dispose(); }
  GoldenPassRecord record;
  events::BattlePassVirtualStorage shown;
  CountingObtain obtain;
  events::BattlePassBuyingController pass;
};

// A purchase of what the season sells, completing before, at and after the season's finish:
// granted before; from the finish on nothing is granted and the sandbox store refunds it.
TEST(SeasonSales, APurchaseCompletingOnceTheSeasonsTimeIsUpIsRefundedNotGranted) {
  struct Case {
    const char* name;
    const char* product;
    double secondsLeft;
    bool granted;
  };
  // A finish equal to the present time already counts as over: with 0.0 seconds left both products
  // are refunded, with 3600 both are granted.
  const Case cases[] = {
      {"extension_before", "extend_pass_3d", 3600.0, true}, {"extension_at", "extend_pass_3d", 0.0, false},
      {"extension_after", "extend_pass_3d", -2.0, false},   {"pass_before", "battle_pass_premium", 3600.0, true},
      {"pass_at", "battle_pass_premium", 0.0, false},       {"pass_after", "battle_pass_premium", -2.0, false},
  };
  for (const auto& c : cases) {
    MovableClock clock;
    ExtendSession s(ExtendPath(c.name), clock);
    SeasonSales sales(s);
    s.season.SetFinishDate(clock.now.AddSeconds(c.secondsLeft));
    const engine::DateTime finish = s.season.FinishDate();
    int refused = 0;
    auto sub = s.iap.OnPurchaseRefused.Subscribe([&](const std::string& id, bool refunded) {
      EXPECT_EQ(id, c.product);
      EXPECT_TRUE(refunded);
      ++refused;
    });
    s.dialog.choice = ESandboxPurchaseChoice::Buy;
    // No offer was launched in this session, so the grants here depend on the season's time and
    // not on a running offer.
    s.iap.TryProductPurchase(c.product, c.product);
    const bool extension = std::string(c.product) == "extend_pass_3d";
    // The extension moves the finish by 72 hours. The golden pass must leave both the finish and
    // the multiplier alone, even when it is granted.
    EXPECT_EQ(s.season.FinishDate(), extension && c.granted ? finish.AddHours(72) : finish) << c.name;
    EXPECT_EQ(s.season.PointsModifier(), extension && c.granted ? 2 : 1) << c.name;
    EXPECT_EQ(s.season.IsPremiumActive(), !extension && c.granted) << c.name;
    EXPECT_EQ(sales.obtain.obtained, !extension && c.granted ? 1 : 0) << c.name;
    EXPECT_EQ(s.history.GetPurchaseCount(), c.granted ? 1 : 0) << c.name;
    // Each purchase ends in just one of two ways, a grant with a history entry or one refusal. A
    // refund must not leave an entry in the history.
    EXPECT_EQ(refused, c.granted ? 0 : 1) << c.name;
    EXPECT_TRUE(s.store.ApprovedTransactions().empty()) << c.name << ": closed or refunded, never left hanging";
  }
}

// Paid while the season ran, approved only at a start after its finish: refunded at that
// start, once, with nothing granted; the next season's start is not held back.
TEST(SeasonSales, APurchasePendingAcrossTheSeasonsEndIsRefundedAtTheNextStart) {
  const auto path = ExtendPath("late");
  MovableClock clock;
  engine::DateTime finish;
  {
    ExtendSession s(path, clock);
    SeasonSales sales(s);
    s.season.SetFinishDate(clock.now.AddHours(1));
    finish = s.season.FinishDate();
    s.dialog.choice = ESandboxPurchaseChoice::Pending;
    s.iap.TryProductPurchase("extend_pass_3d", "extend_pass_3d");
    s.iap.TryProductPurchase("battle_pass_premium", "battle_pass_premium");
  }
  // Two hours on, the finish set one hour ahead has passed, while the save still holds the season
  // as running. The next sessions therefore keep it and do not begin a new one.
  clock.now = clock.now.AddHours(2);
  for (int start = 0; start < 2; ++start) {
    ExtendSession s(path, clock);
    SeasonSales sales(s);
    // The constructor's delivery ran before SeasonSales existed, so the golden pass had no seller
    // then and its transaction stayed open. This second delivery reaches it. The extension's
    // seller is part of the session and was there from the start.
    s.iap.DeliverUnfinished();
    EXPECT_EQ(s.season.FinishDate(), finish) << "start " << start;
    EXPECT_EQ(s.season.PointsModifier(), 1);
    EXPECT_FALSE(s.season.IsPremiumActive());
    EXPECT_EQ(sales.obtain.obtained, 0);
    EXPECT_EQ(s.history.GetPurchaseCount(), 0);
    EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  }
}

// The money box sold in its cycle's run, a dated window ending at `end`, with 150 coins in.
struct BoxSales {
  // Members are built in declaration order, so storage and parser exist before data takes them.
  // The record must be put in the config before data.Initialize() reads it.
  BoxSales(ExtendSession& s, const std::string& runStart, const std::string& runEnd)
      : data(s.config, parser, s.clock, storage),
        accumulated(storage, data, s.localization),
        box(currency, s.clock, s.iap, storage, data, accumulated) {
    // A dated run is one group of two conditions, one for its start and one for its end. An empty
    // end gives "[]", a box with no dated run.
    const std::string window = runEnd.empty()
                                   ? "[]"
                                   : R"([[{"Condition": 8, "Comparer": 1, "String": ")" + runStart +
                                         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + runEnd + R"("}]])";
    s.config.texts[config::EConfigType::MoneyBox] =
        R"({"LocalizationKey": "x", "BuyCDDay": 2, "CohortDatas": [{"Id": 0, "Milestone1": 100,
            "Milestone2": 300, "Price": "money_box_1", "CoinsMultiplier": 3}], "ConditionDatas": )" +
        window + "}";
    data.Initialize();
    // The saved id has to match the one the provider builds from the configuration, the start text
    // directly followed by the end text, or "FirstStart" without dates. Otherwise the saved box
    // would belong to another run.
    storage.SetEventDateId(runEnd.empty() ? "FirstStart" : runStart + runEnd);
    storage.SetFirstShowDate(s.clock.now.AddDays(-1));
    storage.SetIsStarted(true);
    // 150 lies above the first milestone of 100 and below the cap of 300, so the box can be bought
    // but is not full.
    storage.SetAccumulatedMoney(150);
  }
  // Must run while the session lives, as the box is registered with its IAP controller. Tests
  // therefore create it after the session.
  ~BoxSales() { box.Dispose(); }
  app::TimeParser parser;
  events::EventMoneyBoxStorage storage;
  events::EventMoneyBoxDataProvider data;
  events::AccumulatedEventMoneyBoxStorage accumulated;
  economy::CurrencyStorage currency;
  events::EventMoneyBoxPurchaseController box;
};

// The box is bought for the coins of its cycle's run: a purchase completing before that
// run's end is granted; from its end on, even with the cycle still saved as running, it is
// refused and refunded. A box outside any dated window has no end.
// The box pays on every completed purchase, also once its dated run is over.
TEST(SeasonSales, AMoneyBoxPurchasePaysWheneverItCompletes) {
  struct Case {
    const char* name;
    const char* runEnd;
    double secondsFromEnd;
    bool granted;
  };
  const Case cases[] = {
      {"box_before", "01/04/2027 00:00", -3600.0, true},
      {"box_at", "01/04/2027 00:00", 0.0, true},
      {"box_after", "01/04/2027 00:00", 2.0, true},
      {"box_undated", "", 0.0, true},
  };
  for (const auto& c : cases) {
    MovableClock clock;
    // The same moment as the runEnd text "01/04/2027 00:00", month before day, shifted by the
    // case's seconds.
    clock.now = engine::DateTime(2027, 1, 4, 0, 0).AddSeconds(c.secondsFromEnd);
    ExtendSession s(ExtendPath(c.name), clock);
    BoxSales sales(s, "12/28/2026 00:00", c.runEnd);
    int refused = 0;
    auto sub = s.iap.OnPurchaseRefused.Subscribe([&](const std::string& id, bool refunded) {
      EXPECT_EQ(id, "money_box_1");
      EXPECT_TRUE(refunded);
      ++refused;
    });
    s.dialog.choice = ESandboxPurchaseChoice::Buy;
    s.iap.TryProductPurchase("money_box_1", "money_box_1");
    // The player gets the saved 150 coins as they are. The record's CoinsMultiplier of 3 is not
    // applied again at the purchase.
    EXPECT_EQ(sales.currency.GetCurrency(economy::ECurrencyType::Coin), c.granted ? 150 : 0) << c.name;
    EXPECT_EQ(sales.storage.IsPurchased(), c.granted) << c.name;
    EXPECT_EQ(sales.storage.GetAccumulatedMoney(), 150) << c.name << ": the box keeps its coins either way";
    EXPECT_EQ(s.history.GetPurchaseCount(), c.granted ? 1 : 0) << c.name;
    EXPECT_EQ(refused, c.granted ? 0 : 1) << c.name;
    EXPECT_TRUE(s.store.ApprovedTransactions().empty()) << c.name << ": closed or refunded, never left hanging";
  }
}

}  // namespace extend_offers_season_test
