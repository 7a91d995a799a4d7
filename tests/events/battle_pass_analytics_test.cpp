// The season's keys in other features' analytics records.
#include "events/battle_pass/analytics/battle_pass_analytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/fiber_test_double.h"
#include "app/scene_switching.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/home/battle_pass_tutorials.h"
#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass_test_support.h"
#include "fakes/texts.h"

namespace battle_pass_analytics_test {

using namespace bp_testing;

// The helper reads the storage at the time of each call, so one helper is taken through three
// situations: no season, a season whose start lies ahead, and one about to finish. The same
// parameters are filled throughout, so the check for an empty set has to come before the season is
// switched on.
TEST(BattlePassAnalytics, KeysOnlyWhileASeasonRuns) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  contracts::AnalyticsParameters data;
  helper.WriteEventProgress(data);
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  EXPECT_TRUE(data.empty());

  storage.SetIsRunning(true);
  storage.SetCurrentStep(14);
  storage.SetReceivedScores(190);
  // A completed pass still writes its keys; what counts is that the season runs.
  storage.SetIsComplete(true);
  storage.SetStartDate(clock.now.AddDays(1));  // not started yet: no timer
  storage.SetFinishDate(clock.now.AddDays(2));
  helper.WriteEventProgress(data);
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  // Points go out as text, not as a number.
  EXPECT_EQ(data["BattlePassPoints"], contracts::AnalyticsValue(std::string("190")));
  // Steps are stored from zero and reported from one: step 14 becomes stage "15".
  EXPECT_EQ(data["BattlePassStage"], contracts::AnalyticsValue(std::string("15")));
  EXPECT_EQ(data["TicketBought"], contracts::AnalyticsValue(std::string("False")));
  EXPECT_EQ(data["TypeBattlePassPoints"], contracts::AnalyticsValue(std::string("WinCoreGame")));
  // Counted instead of read with [], because reading would insert the key that must be absent.
  EXPECT_EQ(data.count("Timer"), 0u);
  // With no window set, the key is written with an empty value.
  EXPECT_EQ(data["CurrentWindow"], contracts::AnalyticsValue(std::monostate{}));

  storage.SetStartDate(clock.now.AddDays(-1));
  // The clock stands still in the test, so the time left is exactly 90.5 seconds and the timer
  // text can be compared as a whole.
  storage.SetFinishDate(clock.now.AddSeconds(90.5));
  helper.SetCurrentWindow("MainEventWindow");
  helper.WriteEventInfo(data);
  helper.WriteWindowData(data);
  EXPECT_EQ(data["Timer"], contracts::AnalyticsValue(std::string("90.5")));
  EXPECT_EQ(data["CurrentWindow"], contracts::AnalyticsValue(std::string("MainEventWindow")));
}

// Counts the steps that are Ready, track by track. The free track has one Completed and two Ready
// steps, which gives 2; the premium track has one Ready step, which gives 1, but that count is
// reported only while premium is active.
TEST(BattlePassAnalytics, TheBattlePassEventCountsWhatWaitsOnEachTrack) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  EventLog log;
  BattlePassAnalyticsTracker tracker(log, log, helper, storage);
  storage.SetIsRunning(true);
  storage.SetStepData({{EBattlePassRewardConfigType::Free,
                        {{0, {0, EBattlePassStepState::Completed}},
                         {1, {1, EBattlePassStepState::Ready}},
                         {2, {2, EBattlePassStepState::Ready}}}},
                       {EBattlePassRewardConfigType::Premium, {{0, {0, EBattlePassStepState::Ready}}}}});
  tracker.ReportEvent("Start");
  // Has to stand between the two reports: the first must lack the paid count although a premium
  // step is already Ready, the second must have it.
  storage.SetIsPremiumActive(true);
  tracker.ReportWindowOpenEvent("Buy");
  ASSERT_EQ(log.events.size(), 2u);
  // A reference into the log, good only as long as no further event is added, since growth may
  // move the entries.
  auto& [name, data] = log.events[0];
  EXPECT_EQ(name, "BattlePass");
  EXPECT_EQ(data["Action"], contracts::AnalyticsValue(std::string("Start")));
  EXPECT_EQ(data["RewardNotGetFree"], contracts::AnalyticsValue(std::int64_t{2}));
  EXPECT_EQ(data.count("RewardNotGetPaid"), 0u);
  // A plain event carries no window name; the window-open event below does.
  EXPECT_EQ(data.count("CurrentWindow"), 0u);
  EXPECT_EQ(data["Level_id"], contracts::AnalyticsValue(std::int64_t{7}));
  EXPECT_EQ(log.events[1].second["RewardNotGetPaid"], contracts::AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(log.events[1].second.count("CurrentWindow"), 1u);
}

// Only its events matter: the test raises them by hand, as a player opening and closing the offer
// would cause them.
class PremiumOfferWindow : public IBattlePassBuyPremiumWindow {
 public:
  void ShowPreview() override {}
};

class PremiumSales : public IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return true; }
  void TryBuyPremium() override {}
  std::string PriceText() const override { return "$4.99"; }
};

class PremiumPass : public IBattlePassPremiumController {
 public:
  void CheckState() override {}
};

// Passes the progress keys on to the shared helper, so the reward record gets the season's points
// without the premium tracker writing them itself. It keeps a reference, so the helper has to
// outlive it.
class SeasonProgressKeys : public contracts::IEventProgressAnalyticsHelper {
 public:
  explicit SeasonProgressKeys(IEventBattlePassAnalyticsHelper& helper) : _helper(helper) {}
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::BattlePass; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { _helper.WriteEventProgress(data); }

 private:
  IEventBattlePassAnalyticsHelper& _helper;
};

// Follows the offer from opening through preview, closing, purchase and bundle. Opening and
// previewing report one event each, the purchase one, and each taken bundle one: 2 + 1 + 2 = 5.
TEST(BattlePassAnalytics, TheGoldenPassOfferNamesWhereThePlayerCameFromAndItsBundleReportsItsReward) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  EventLog log;
  BattlePassAnalyticsTracker tracker(log, log, helper, storage);
  SeasonProgressKeys progress(helper);
  PremiumOfferWindow window;
  PremiumSales sales;
  PremiumPass pass;
  BattlePassPremiumAnalyticsTracker premium(log, log, {&progress}, helper, pass, tracker, window, sales);
  storage.SetIsRunning(true);
  storage.SetReceivedScores(40);
  const auto text = [](const char* value) { return contracts::AnalyticsValue(std::string(value)); };
  // Dereferences both names, so it may only be called once both have been set.
  const auto names = [&] { return std::make_pair(*helper.CurrentWindow(), *helper.PreviousWindow()); };

  helper.SetCurrentWindow("BuyGoldTicket");
  helper.SetPreviousWindow("core_fail");
  window.OnWindowShow.Raise();
  window.OnPreviewShow.Raise();
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0].first, "BattlePass");
  EXPECT_EQ(log.events[0].second["Action"], text("ShowWindow"));
  EXPECT_EQ(log.events[0].second["CurrentWindow"], text("BuyGoldTicket"));
  EXPECT_EQ(log.events[0].second["PreviousWindow"], text("core_fail"));
  EXPECT_EQ(log.events[1].second["CurrentWindow"], text("PreviewAllDesign"));
  // The offer has two spellings: BuyGoldTicket as the current window and buy_gold_ticket as the
  // previous one. Reports depend on both, so they must not be merged.
  EXPECT_EQ(log.events[1].second["PreviousWindow"], text("buy_gold_ticket"));
  window.OnPreviewHide.Raise();
  // Ending the preview swaps the names back without a report: the offer is current again and the
  // preview is where the player came from.
  EXPECT_EQ(names(), std::make_pair(std::string("BuyGoldTicket"), std::string("PreviewAllDesign")));
  window.OnWindowHide.Raise();
  // Closing leaves the current name alone and makes the offer the previous window, for whatever
  // opens next.
  EXPECT_EQ(names(), std::make_pair(std::string("BuyGoldTicket"), std::string("buy_gold_ticket")));
  EXPECT_EQ(log.events.size(), 2u) << "ending the preview and closing report nothing";

  sales.OnPremiumBought.Raise();
  EXPECT_EQ(log.events.back().second["Action"], text("Buy"));
  pass.OnPremiumTaken.Raise({{economy::ECurrencyType::Coin, 500}, {economy::ECurrencyType::Tool1, 2}});
  // A bundle with no items still counts as taken and gives its own Reward event.
  pass.OnPremiumTaken.Raise({});
  ASSERT_EQ(log.events.size(), 5u);
  // The bundle with currencies is the fourth event, after the two window events and the purchase.
  // Each currency becomes a key named after it, holding the amount as an integer.
  auto& [name, reward] = log.events[3];
  EXPECT_EQ(name, "Reward");
  EXPECT_EQ(reward["Reason"], text("BattlePassPremium"));
  EXPECT_EQ(reward["Coin"], contracts::AnalyticsValue(std::int64_t{500}));
  EXPECT_EQ(reward["Tool1"], contracts::AnalyticsValue(std::int64_t{2}));
  EXPECT_EQ(reward["BattlePassPoints"], text("40"));
  EXPECT_EQ(reward["Level_id"], contracts::AnalyticsValue(std::int64_t{7}));
  EXPECT_EQ(log.events[4].second.count("Coin"), 0u) << "a bundle of nothing names no currency";
  EXPECT_EQ(log.events[4].second["Reason"], text("BattlePassPremium"));
  // Ends the tracker while the window, the sales and the pass it listens to still exist.
  premium.Dispose();
}

// The main window as the golden-pass tutorial sees it: its button's way to the offer,
// which opens the offer at once here.
class MainWindow : public IBattlePassMainWindow {
 public:
  explicit MainWindow(IBattlePassBuyPremiumWindow& offer) : _offer(offer) {}
  void OpenBuyPremium() override {
    // The button's own event comes first, so a listener can note where the player came from before
    // the offer reports that it is shown.
    OnBuyPremiumWindowShow.Raise();
    _offer.OnWindowShow.Raise();
  }

 private:
  IBattlePassBuyPremiumWindow& _offer;
};

// Keeps the completion instead of calling it, so a test decides when the preview ends. The
// separate flag is needed because a preview may be asked for with no completion, which leaves
// ended empty.
class Preview : public IBattlePassPreviewController {
 public:
  bool IsPreviewAble() const override { return true; }
  void ShowPreview(std::function<void()> onComplete) override {
    asked = true;
    ended = std::move(onComplete);
  }
  bool asked = false;
  std::function<void()> ended;
};

// Records only what is queued; other ways of opening a window leave no trace, so a test that
// expects an entry in enqueued also proves that the queue was used.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { enqueued.push_back(type); }
  void OpenSingle(ui::EWindowType) override {}
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {}
  void BackFull() override {}
  void SetState(ui::EPanelType, bool) override {}
  std::vector<ui::EWindowType> enqueued;
};

class HomeScene : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  void Activate(app::ESceneType) override {}
};

// Every tutorial is switched on, so a frame that does nothing cannot be explained by its switch.
class AllTutorials : public IBattlePassTutorialConfigProvider {
 public:
  bool CheckTutorialEnabled(EBattlePassTutorialType) const override { return true; }
  std::string GetTutorialLocale(EBattlePassTutorialType) const override { return {}; }
};

// The frames' taps, which the overlay makes.
struct PremiumFrame : BattlePassShowPremiumTutorialBehaviour {
  using BattlePassShowPremiumTutorialBehaviour::BattlePassShowPremiumTutorialBehaviour;
  using BattlePassShowPremiumTutorialBehaviour::OnTapped;
};
// The using lines take over the base's constructors and make OnTapped public, so the test can tap
// without an overlay.
struct PreviewFrame : BattlePassShowPreviewTutorialBehaviour {
  using BattlePassShowPreviewTutorialBehaviour::BattlePassShowPreviewTutorialBehaviour;
  using BattlePassShowPreviewTutorialBehaviour::OnTapped;
};

// The tutorials' frames are not the buttons they frame: the offer is queued and the
// preview played without their analytics, so no window event and no window names.
TEST(BattlePassAnalytics, TheTutorialsFramesOpenTheOfferAndPreviewWithoutTheButtonsReports) {
  BattlePassStorage storage;
  Clock clock;
  EventBattlePassAnalyticsHelper helper(storage, clock);
  EventLog log;
  BattlePassAnalyticsTracker tracker(log, log, helper, storage);
  PremiumSales sales;
  Preview preview;
  Windows windows;
  HomeScene home;
  // The view is created on first use. A factory that throws turns any attempt to touch the view
  // into a test failure.
  ui::LazyView<BattlePassBuyPremiumWindowView> offerView(
      []() -> BattlePassBuyPremiumWindowView& { throw std::logic_error("no view in this test"); });
  BattlePassBuyPremiumWindow offer(offerView, sales, preview, windows, home);
  PremiumPass pass;
  BattlePassPremiumAnalyticsTracker premium(log, log, {}, helper, pass, tracker, offer, sales);
  MainWindow mainWindow(offer);
  class Launcher : public IBattlePassEventLauncher {
  } launcher;
  // With this tracker the main window's button is listened to as well, so a tap that took the
  // button's way would be noticed.
  MetaBattlePassAnalyticsTracker meta(launcher, storage, mainWindow, tracker, helper);
  AllTutorials switches;
  fakes::Texts texts;
  ui::LazyView<BattlePassMainWindowView> mainView(
      []() -> BattlePassMainWindowView& { throw std::logic_error("no view in this test"); });
  app::testing::FiberTestDouble fibers;
  PremiumFrame premiumFrame(switches, {}, mainView, {}, texts, windows, sales, fibers);
  PreviewFrame previewFrame(switches, {}, offerView, {}, texts, home, preview, fibers);
  storage.SetIsRunning(true);

  helper.SetCurrentWindow("MainEventWindow");
  helper.SetPreviousWindow("meta");
  mainWindow.OnWindowShow.Raise();
  // Taken after the main window has been shown, so that whatever showing it reports is not counted
  // against the taps.
  const std::size_t before = log.events.size();
  premiumFrame.OnTapped();
  EXPECT_EQ(windows.enqueued, std::vector<ui::EWindowType>{ui::EWindowType::BattlePassBuyPremium});
  previewFrame.OnTapped();
  EXPECT_TRUE(preview.asked) << "the preview plays";
  // The empty completion shows that the frame asked the preview controller directly: the offer's
  // own ShowPreview passes one, as the next test relies on.
  EXPECT_FALSE(preview.ended) << "with no completion";
  EXPECT_EQ(log.events.size(), before);
  // The names set before the taps must survive them, or later reports would name a window the
  // player did not come through.
  EXPECT_EQ(helper.CurrentWindow(), std::optional<std::string>("MainEventWindow"));
  EXPECT_EQ(helper.PreviousWindow(), std::optional<std::string>("meta"));
  // The trackers go before the offer whose events they follow, in the reverse of the order in
  // which they were made.
  meta.Dispose();
  premium.Dispose();
  offer.Dispose();
}

// The preview is reported started once it has been asked for, and ended by its own end.
TEST(BattlePassAnalytics, TheOffersPreviewIsReportedShownAfterItIsAskedFor) {
  PremiumSales sales;
  Preview preview;
  Windows windows;
  HomeScene home;
  ui::LazyView<BattlePassBuyPremiumWindowView> offerView(
      []() -> BattlePassBuyPremiumWindowView& { throw std::logic_error("no view in this test"); });
  BattlePassBuyPremiumWindow offer(offerView, sales, preview, windows, home);
  std::vector<std::string> order;
  // The flag is read at the moment the event is raised, so the text records whether the controller
  // had been asked by then. Raising the event first would give "shown before".
  auto shown = offer.OnPreviewShow.Subscribe([&] { order.push_back(preview.asked ? "shown after" : "shown before"); });
  auto hidden = offer.OnPreviewHide.Subscribe([&] { order.push_back("hidden"); });
  offer.ShowPreview();
  // Stops the test if no completion was handed over, since calling an empty function would throw.
  ASSERT_TRUE(preview.ended);
  preview.ended();
  // Comparing the whole list also proves that each event came exactly once.
  EXPECT_EQ(order, (std::vector<std::string>{"shown after", "hidden"}));
  offer.Dispose();
}

}  // namespace battle_pass_analytics_test
