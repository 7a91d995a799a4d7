// The scheduler over the selection services: starting the best ready offer in slot 0,
// the countdown and its end, a running offer re-registered (or found expired) when a
// scene starts, the window opened once the main window is in front, and the launch step.
#include "shop/special_offers/special_offers_scheduler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "fakes/storage_transactions.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "shop/special_offers/special_offers_buying.h"
#include "shop/special_offers_fixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using offers_fixture::Holds;
using offers_fixture::Ids;
using offers_fixture::Offer;
using shop::EOfferType;
using shop::SpecialOfferData;
using ui::EWindowType;
using Strings = std::vector<std::string>;

// Every open call lands in `opened` and becomes `current` at once, queued or not, and no switch is
// ever in progress. A window therefore counts as in front within the same call, and a test plays
// the player's moves by assigning `current`.
class ScriptedUi : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(EWindowType type) override { OpenSingle(type); }
  void OpenSingle(EWindowType type) override {
    opened.push_back(type);
    current = type;
  }
  void BackOnce() override { current = EWindowType::MainWindow; }
  void SetState(ui::EPanelType panel, bool state) override { panels.emplace_back(panel, state); }
  EWindowType current = EWindowType::MainWindow;
  std::vector<EWindowType> opened;
  std::vector<std::pair<ui::EPanelType, bool>> panels;
};

// Keeps just the ids and placements, in call order, so a test can tell which offer was shown and
// from where. It raises no events itself: tests that need the window's moments raise them on this
// object by hand.
class RecordingWindow : public shop::ISpecialOfferWindow {
 public:
  void SetOffer(const SpecialOfferData& offer) override { offers.push_back(offer.OfferID); }
  void SetShowWindowOpen(const std::string& placement) override { placements.push_back(placement); }
  void CloseWindow(const SpecialOfferData&) override {}
  Strings offers;
  Strings placements;
};

// A purchase request goes nowhere. The analytics tests raise the bought and try-bought events on
// this object directly instead.
class NoBuying : public shop::IOfferBuyingController {
 public:
  void TryBuySpecialOffer(const shop::OfferPurchaseModel&) override {}
};

class QuietPanel : public shop::ISpecialOffersPanel {};

// One field answers for both the current and the next scene, so changing `next` moves the
// launcher's whole view of where the game is.
class StoryScene : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType CurrentScene() const override { return next; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType) override {}
  app::ESceneType next = app::ESceneType::MetaStory;
};

// The selection fixture with the scheduler on top. Member order matters: the controller is built
// from references to the members above it, so those must be declared, and thereby constructed,
// first. The callbacks capture `this`, so an instance must stay where it was built.
struct Scheduler : offers_fixture::Selection {
  Scheduler() {
    // The numbers are priority and duration in hours: both offers run for two hours, and "high"
    // wins with 5 against 1.
    data.offers = {Offer("low", 1, 2), Offer("high", 5, 2)};
    // Holiday offers outlive their clock, and an offer with a LoseToPushOffer condition may start
    // while slot 0 cools down. The two catalogue offers above fall under neither rule, so each
    // test adds its own when it needs one.
    asset._blockCloseOffers = {EOfferType::Holiday};
    asset._ignoreSlotCooldownOffers = {config::EConditionType::LoseToPushOffer};
  }
  config::testing::TextConfigDatabase noConfig;
  shop::SpecialOffersTriggersDataProvider triggers{noConfig};
  shop::SpecialOffersProvidersFacade providers{continueShow, ready, currentInfo, triggers, data};
  shop::SpecialOfferTimeController time{clock};
  ScriptedUi ui;
  app::testing::FiberTestDouble fibers;
  NoBuying buying;
  RecordingWindow window;
  QuietPanel panel;
  fakes::CountingTransactions transactions;
  shop::SpecialOffersController controller{providers, state,  slots,  time,   showState, clock,
                                           ui,        fibers, buying, window, panel,     transactions};
  // Offer id and seconds left for each countdown tick. Both lists are declared before the
  // subscriptions that fill them, so they exist before a callback can run and are destroyed after
  // the subscriptions.
  std::vector<std::pair<std::string, double>> ticks;
  Strings expired;
  engine::Subscription tick = time.OnOfferTimeLeft.Subscribe(
      [this](const SpecialOfferData& offer, TimeSpan left) { ticks.emplace_back(offer.OfferID, left.TotalSeconds()); });
  engine::Subscription expiry =
      controller.OnOfferExpired.Subscribe([this](const SpecialOfferData& offer) { expired.push_back(offer.OfferID); });
};

TEST(SpecialOffersScheduler, StartsTheBestReadyOfferInSlotZeroAndClosesTheSlotForRunAndCooldown) {
  Scheduler s;
  s.clock.Now = DateTime(2024, 3, 15, 10, 0);
  // The argument asks for the window as well. The main window is already in front here, so it
  // opens within this call, without a frame passing.
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(true));
  ASSERT_EQ(Ids(s.state.GetStoredOffers()), (Strings{"high"}));
  EXPECT_EQ(s.state.GetStoredOffers()[0].Slot, 0);
  // Duration 2 and CooldownNonBuy 22 hours: slot 0 opens again at 10:00 the next day.
  EXPECT_EQ(s.state.GetNextOfferShowTime(0), DateTime(2024, 3, 16, 10, 0));
  // Two hours from the 10:00 start. The finish of the run and the reopening of the slot are
  // separate times: 12:00 today and 10:00 tomorrow.
  EXPECT_EQ(s.continueShow.GetFinishTime(s.state.GetStoredOffers()[0]), DateTime(2024, 3, 15, 12, 0));
  EXPECT_EQ(s.window.offers, (Strings{"high"}));
  EXPECT_EQ(s.window.placements, (Strings{"auto"}));
  EXPECT_EQ(s.ui.opened, (std::vector<EWindowType>{EWindowType::SpecialOffer}));
  EXPECT_TRUE(s.showState.IsShowed());
  // Slot 0 busy: nothing else starts, whatever is ready.
  EXPECT_FALSE(s.controller.TryRunSpecialOffers(false));
}

TEST(SpecialOffersScheduler, AStartedOffersSlotShowingAndRunningCopyAreWrittenAsOneChange) {
  Scheduler s;
  s.clock.Now = DateTime(2024, 3, 15, 10, 0);
  // One entry for each change notice from the state, telling whether a storage change was open at
  // that moment. Three entries stand for the slot time, the showing and the running copy.
  std::vector<bool> writesInAChange;
  auto saved = s.state.OnDataChanged.Subscribe([&] { writesInAChange.push_back(s.transactions.InScope()); });
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  EXPECT_EQ(writesInAChange, (std::vector<bool>{true, true, true}))
      << "a kill between the writes would close slot 0 with no offer running in it";
  // All three writes share one change, and a depth of 0 shows it was closed again before the call
  // returned.
  EXPECT_EQ(s.transactions.opened, 1);
  EXPECT_EQ(s.transactions.depth, 0);
}

TEST(SpecialOffersScheduler, WhileSlotZeroCoolsDownOnlyAnOfferIgnoringTheCooldownStarts) {
  Scheduler s;
  // Closes slot 0 with nothing running in it, so the refusal below comes from the cooldown alone.
  s.state.SetNextOfferShowTime(0, s.clock.Now.AddHours(5));
  EXPECT_FALSE(s.controller.TryRunSpecialOffers(false));
  auto pushed = Offer("pushed", 3);
  // The condition holds, and its type is on the asset's ignore list. "pushed" has priority 3,
  // below the 5 of "high", yet it starts because the cooldown holds "high" back.
  pushed.ConditionDatas = {Holds(true, config::EConditionType::LoseToPushOffer)};
  s.data.offers.push_back(pushed);
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  EXPECT_EQ(Ids(s.state.GetStoredOffers()), (Strings{"pushed"}));
  EXPECT_TRUE(s.ui.opened.empty());
}

TEST(SpecialOffersScheduler, TicksTwiceASecondCountDownAndEndTheOfferAtItsFinish) {
  Scheduler s;
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  // Frame time only paces the ticks. 0.3 s is short of the half second; the second 0.3 s brings
  // the sum to 0.6 s and gives the first tick.
  s.time.CustomUpdate(0.3f);
  EXPECT_TRUE(s.ticks.empty());
  s.time.CustomUpdate(0.3f);
  ASSERT_EQ(s.ticks.size(), 1u);
  // The time left comes from the clock, not from the frames added up. The clock has not moved
  // since the start, so the full two hours remain.
  EXPECT_DOUBLE_EQ(s.ticks[0].second, 7200.0);
  s.time.CustomUpdate(2.0f);  // one long frame, one tick
  EXPECT_EQ(s.ticks.size(), 2u);

  // Exactly the duration, so the time left is zero at the next tick, and zero already counts as
  // finished.
  s.clock.Now = s.clock.Now.AddHours(2);
  s.time.CustomUpdate(0.5f);
  EXPECT_EQ(s.expired, (Strings{"high"}));
  EXPECT_TRUE(s.state.GetStoredOffers().empty());
  EXPECT_EQ(s.time.TrackedCount(), 0u);
  // The offer is no longer tracked, so a further tick must not announce its end a second time.
  s.time.CustomUpdate(0.5f);
  EXPECT_EQ(s.expired.size(), 1u);
}

TEST(SpecialOffersScheduler, BlockCloseOffersOutliveTheirClockAndAreShownOnceMoreToFinish) {
  Scheduler s;
  s.data.offers = {Offer("holiday", 4, 2, EOfferType::Holiday)};
  // Any slot other than 0 will do: it lets the check below show that starting the offer writes
  // slot 0 over it.
  s.data.offers[0].Slot = 3;
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  EXPECT_TRUE(s.state.GetStoredOffers()[0].IsBlockClose);
  EXPECT_TRUE(s.data.offers[0].IsBlockClose) << "written into the catalogue's record";
  EXPECT_EQ(s.data.offers[0].Slot, 0);
  // An hour past the two-hour run. An ordinary offer would expire at the next tick; this one stays
  // stored and is handed out as finished but block-closed.
  s.clock.Now = s.clock.Now.AddHours(3);
  s.time.CustomUpdate(0.5f);
  EXPECT_TRUE(s.expired.empty());
  // Must stop the test on null, since the pointer is dereferenced below.
  ASSERT_NE(s.continueShow.GetFinishedBlockClosedOffer(), nullptr);

  // Shown for the last time: the window opens and the offer is finished, the run's
  // show flag left unset.
  s.controller.ShowOfferWindowWhenUiIsReady(*s.continueShow.GetFinishedBlockClosedOffer(), true);
  EXPECT_EQ(s.window.offers, (Strings{"holiday"}));
  EXPECT_TRUE(s.state.GetStoredOffers().empty());
  EXPECT_FALSE(s.showState.IsShowed());
}

TEST(SpecialOffersScheduler, SceneStartReRegistersRunningOffersAndFinishesTheLastExpiredOne) {
  Scheduler s;
  auto kept = Offer("kept", 1, 5);
  auto gone = Offer("gone", 2, 1);
  auto holiday = Offer("holiday", 3, 1, EOfferType::Holiday);
  auto earlier = Offer("earlier", 4, 1);
  // An offer counts as running here through two records: the showing, which holds its start time,
  // and the stored copy. "earlier" is stored first so that it lies at the far end of a walk that
  // begins with the last.
  s.state.RecordShowing("earlier", 0, s.clock.Now);
  s.state.AddOrChangeOffer(earlier);
  for (const auto* offer : {&kept, &gone, &holiday}) {
    s.state.RecordShowing(offer->OfferID, 0, s.clock.Now);
    s.state.AddOrChangeOffer(*offer);
  }
  // The one-hour offers "earlier", "gone" and "holiday" are now past their time, while "kept" has
  // three of its five hours left.
  s.clock.Now = s.clock.Now.AddHours(2);
  s.controller.Initialize();
  // From the last: holiday (block-close) registered, gone expired and the walk ends there.
  EXPECT_EQ(s.expired, (Strings{"gone"}));
  // "earlier" has run out too but is still stored, because the walk stopped at "gone" before
  // reaching it.
  EXPECT_EQ(Ids(s.state.GetStoredOffers()), (Strings{"earlier", "kept", "holiday"}));
  // The one tracked offer is "holiday". "kept" lies beyond the point where the walk ended, so it
  // is stored but not counted down.
  EXPECT_EQ(s.time.TrackedCount(), 1u);
}

TEST(SpecialOffersScheduler, TheWindowWaitsForTheMainWindowThenOpens) {
  Scheduler s;
  s.ui.current = EWindowType::Settings;
  // The offer starts at once although another window is in front; it is the opening that is put
  // off, polled from a fiber.
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(true));
  s.fibers.Frame(3);
  EXPECT_TRUE(s.ui.opened.empty());
  s.ui.current = EWindowType::MainWindow;
  // One frame is enough for the waiting fiber to see the main window and open the offer.
  s.fibers.Frame(1);
  EXPECT_EQ(s.ui.opened, (std::vector<EWindowType>{EWindowType::SpecialOffer}));
}

TEST(SpecialOffersLauncher, StartsAnOfferOnceAndIsDoneTheFrameAfterItsWindowClosedForGood) {
  Scheduler s;
  StoryScene scene;
  shop::SpecialOffersLauncher launcher(s.controller, s.providers, s.ui, scene, s.fibers);
  int done = 0;
  auto sub = launcher.OnDone.Subscribe([&] { ++done; });
  launcher.Launch();
  // The panel is switched on before anything else is done to the panels, whether or not an offer
  // starts.
  EXPECT_EQ(s.ui.panels.front(), (std::pair{ui::EPanelType::SpecialOffer, true}));
  EXPECT_EQ(s.ui.opened, (std::vector<EWindowType>{EWindowType::SpecialOffer}));
  EXPECT_EQ(done, 0);
  // Into the store's dialog and the confirmation: still waiting.
  s.ui.current = EWindowType::ConfirmPurchase;
  // The arguments are the window now in front and the one left. The scripted UI sends no such
  // notices, so the test calls the launcher itself after each change of `current`.
  launcher.OnAfterWindowSwitch(EWindowType::ConfirmPurchase, EWindowType::SpecialOffer);
  s.fibers.Frame(2);
  EXPECT_EQ(done, 0);
  s.ui.current = EWindowType::MainWindow;
  launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::SpecialOffer);
  // Returning to the main window does not finish the step in the same call; the launcher looks
  // again one frame later, in case another window has taken over.
  EXPECT_EQ(done, 0);
  s.fibers.Frame(1);
  EXPECT_EQ(done, 1);

  // The next home start: the running offer was shown in this run, so nothing opens.
  s.ui.opened.clear();
  launcher.Launch();
  // "high" still occupies slot 0, so no other offer can start either. With nothing to wait for,
  // `OnDone` comes within `Launch`, without a frame.
  EXPECT_TRUE(s.ui.opened.empty());
  EXPECT_EQ(done, 2);

  // Another home scene than the story's: only the panel.
  scene.next = app::ESceneType::Preloader;
  launcher.Launch();
  EXPECT_EQ(done, 3);
}

TEST(SpecialOffersLauncher, ShowsARunningOfferNotYetShownInThisRunInsteadOfStartingAnother) {
  Scheduler s;
  StoryScene scene;
  // Puts the offer in the running state directly, leaving the show flag of this run unset, as
  // after a restart.
  s.Run(Offer("running", 9, 4));
  shop::SpecialOffersLauncher launcher(s.controller, s.providers, s.ui, scene, s.fibers);
  launcher.Launch();
  EXPECT_EQ(s.window.offers, (Strings{"running"}));
  EXPECT_EQ(Ids(s.state.GetStoredOffers()), (Strings{"running"}));
  EXPECT_TRUE(s.showState.IsShowed());
}

TEST(SpecialOffersActivity, CountsForegroundTimeSinceTheLastOfferAndZeroWhileOneRuns) {
  offers_fixture::Selection s;
  shop::ActivitySinceLastOfferCounter counter(s.state, s.clock);
  counter.Initialize();
  s.clock.Now = s.clock.Now.AddMinutes(30);
  // Pausing is the moment when foreground time is added to the stored counter.
  counter.OnApplicationPause(true);
  EXPECT_EQ(s.state.GetActivityTicksSinceLastOffer(), 0);  // never saw an offer

  s.Run(Offer("a", 1));
  s.state.RemoveOffer(Offer("a", 1));  // ended: counting starts
  s.clock.Now = s.clock.Now.AddMinutes(75);
  counter.OnApplicationPause(true);
  shop::SpecialOffersDebuggedDataProvider values(s.state, s.purchases);
  // The 30 minutes before the first offer are left out; the count begins when "a" is removed.
  EXPECT_EQ(values.GetActivityInMinutes(), 75);
  s.clock.Now = s.clock.Now.AddHours(3);  // in the background: not counted
  counter.OnApplicationPause(false);
  // 75 minutes plus 90 seconds make 76.5, which reads as 76 whole minutes. Resuming set a new
  // starting point, so the three background hours are absent.
  s.clock.Now = s.clock.Now.AddSeconds(90);
  counter.OnApplicationQuit();
  EXPECT_EQ(values.GetActivityInMinutes(), 76);

  s.Run(Offer("b", 2));
  // Starting an offer resets the stored counter at once, without waiting for a pause.
  EXPECT_EQ(s.state.GetActivityTicksSinceLastOffer(), 0);
  // With the flag set, the debug value is returned in place of the counted one, which is 0 at this
  // point.
  s.state.SetDebugActivityInMinutes(500, true);
  EXPECT_EQ(values.GetActivityInMinutes(), 500);
  EXPECT_EQ(values.GetMaxCheck(3), 0.0f);
}

}  // namespace

namespace {

// Stores a copy of the parameters with each name, so a test can inspect them after the tracker's
// own object is gone.
class RecordedEvents : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& name, const contracts::AnalyticsParameters& parameters) override {
    events.emplace_back(name, parameters);
  }
  std::vector<std::pair<std::string, contracts::AnalyticsParameters>> events;
};

class LevelFacts : public contracts::ICommonAnalyticsHelper {
 public:
  // The exact type matters: the tests read the values with `std::get`, which throws if the variant
  // holds another alternative.
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{3}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override { data["LevelName"] = "QZ_3"; }
  void WritePlayerCohort(contracts::AnalyticsParameters& data) override { data["Cohort"] = "Null"; }
  void WriteStoryLevelFailAttempt(contracts::AnalyticsParameters& data) override { data["Attempt"] = std::int64_t{2}; }
};

// A season running: its progress keys join every report.
class SeasonKeys : public contracts::IEventProgressAnalyticsHelper {
 public:
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::BattlePass; }
  void WriteEventProgress(contracts::AnalyticsParameters& data) override { data["BattlePassStage"] = "4"; }
};

// The offers' counters in memory.
class OfferCounts : public contracts::IShowOfferStorage {
 public:
  // `operator[]` inserts a zero for an id not met before, so an offer without counts reads as 0.
  // Showings are added up, while the start count is overwritten with the value given.
  std::int32_t GetShowCount(const std::string& id) override { return shows[id]; }
  void AddShowCount(const std::string& id, std::int32_t count) override { shows[id] += count; }
  std::int32_t GetStartCount(const std::string& id) override { return starts[id]; }
  void SetStartCount(const std::string& id, std::int32_t count) override { starts[id] = count; }
  std::map<std::string, std::int32_t> shows, starts;
};

TEST(SpecialOffersAnalytics, EachStepOfAnOfferIsOneEventWithItsCountsAndTimeLeft) {
  Scheduler s;
  shop::SpecialOffersAnalyticsTracker tracker(s.data, s.clock, s.state, s.controller, s.buying);
  OfferCounts counts;
  RecordedEvents analytics;
  LevelFacts facts;
  SeasonKeys season;
  // Both trackers must be built before the offer starts, or its Start event would have no
  // listener.
  shop::CommonSpecialOfferEventTracker events(tracker, counts, analytics, facts, {&season});
  shop::MetaSpecialOfferEventTracker window(tracker, s.window, counts, analytics, facts, {&season});
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  s.clock.Now = s.clock.Now.AddMinutes(10);
  // 7200 s less ten minutes leaves 6600. "low" is not running, so it has no time left.
  EXPECT_DOUBLE_EQ(tracker.GetTimeOffer("high"), 6600.0);
  EXPECT_DOUBLE_EQ(tracker.GetTimeOffer("low"), 0.0);
  // A time left between whole seconds is written as its shortest text, not its binary noise.
  s.clock.Now = s.clock.Now.AddSeconds(0.1);
  // The fake window raises nothing when it is given an offer, so the showing is announced here by
  // hand. The second argument comes back as `ShowWindowOpen`.
  s.window.OnShowOffer.Raise(*s.data.GetOffer("high"), "manually");
  s.buying.OnSpecialOfferTryBought.Raise({"high", "price.high"});
  s.buying.OnSpecialOfferBought.Raise(*s.data.GetOffer("high"));
  // Start, ShowWindow and Buy: the purchase attempt raised between the last two adds no event of
  // its own.
  ASSERT_EQ(analytics.events.size(), 3u);
  const auto& start = analytics.events[0].second;
  EXPECT_EQ(analytics.events[0].first, "SpecialOfferEvent");
  EXPECT_EQ(std::get<std::string>(start.at("Action")), "Start");
  EXPECT_EQ(std::get<std::int64_t>(start.at("RestartCount")), 1);
  EXPECT_EQ(std::get<std::string>(start.at("TimerOffer")), "7200");
  EXPECT_EQ(std::get<std::string>(start.at("LevelName")), "QZ_3");
  EXPECT_EQ(std::get<std::int64_t>(start.at("Attempt")), 2);
  EXPECT_EQ(std::get<std::string>(start.at("BattlePassStage")), "4");
  const auto& shown = analytics.events[1].second;
  EXPECT_EQ(std::get<std::string>(shown.at("Action")), "ShowWindow");
  EXPECT_EQ(std::get<std::string>(shown.at("ShowWindowOpen")), "manually");
  EXPECT_EQ(std::get<std::int64_t>(shown.at("ShowtimesOffer")), 1);
  // 7200 - 600 - 0.1 seconds, kept to the tenth; the whole number above is written without a
  // decimal point.
  EXPECT_EQ(std::get<std::string>(shown.at("TimerOffer")), "6599.9");
  // The keys in the report's order: the attempt before the show count, the story after it.
  std::vector<std::string> keys;
  // The parameters are walked in their own order, which is the order of insertion and not
  // alphabetical, so moving a write in the tracker changes this list.
  for (const auto& [key, value] : shown) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"offerId", "RestartCount", "Action", "TimerOffer", "ShowWindowOpen", "Attempt",
                                      "ShowtimesOffer", "Level_id", "LevelName", "Cohort", "BattlePassStage"}));
  EXPECT_EQ(std::get<std::string>(analytics.events[2].second.at("Action")), "Buy");
  // The Start event carried a count of 1; buying the offer sets it back to 0.
  EXPECT_EQ(counts.GetStartCount("high"), 0);
}

// The room event's scene runs offers too, but its window's moments are reported at home only.
TEST(SpecialOffersAnalytics, WithoutTheHomeWindowOnlyTheOffersLifeIsReported) {
  Scheduler s;
  shop::SpecialOffersAnalyticsTracker tracker(s.data, s.clock, s.state, s.controller, s.buying);
  OfferCounts counts;
  RecordedEvents analytics;
  LevelFacts facts;
  // No window tracker is built here, so the two window events raised below have no listener. An
  // empty season list simply adds no progress keys.
  shop::CommonSpecialOfferEventTracker events(tracker, counts, analytics, facts, {});
  ASSERT_TRUE(s.controller.TryRunSpecialOffers(false));
  s.window.OnShowOffer.Raise(*s.data.GetOffer("high"), "manually");
  s.window.OnAlertButtonNo.Raise(*s.data.GetOffer("high"));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(std::get<std::string>(analytics.events[0].second.at("Action")), "Start");
  EXPECT_EQ(counts.GetShowCount("high"), 0) << "no show is counted";
}

}  // namespace
