/*
 * Follows a rewarded video from the availability check through the ads service and its wrapper to
 * the saved view count, the remembered reward and the reward window. The wrapper keeps the
 * service's outcome until the next frame, so tests show a video, run a frame by hand and only then
 * look at the results. The view count and window start live in one storage and the rewards not yet
 * taken in another, and the controllers share both. The last tests take the wrapper, the local ads
 * service and its settings reader on their own.
 */
#include "economy/rewarded_video/rewarded_video.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/ads/ads_service.h"
#include "fakes/storage_transactions.h"
#include "shop/ads/ad_controller.h"
#include "shop/ads/ads_installer.h"
#include "shop/ads/rewarded_video_controller.h"
#include "ui/windows/ui_controller.h"

namespace shop {
namespace {

// An empty optional is how a test says that there is no configuration: GetData then returns null.
// Otherwise the pointer leads into this object and holds only while data is not replaced.
class AdsTestDataProvider : public economy::IRewardedViedeoDataProvider {
 public:
  const economy::RewardedVideoData* GetData() const override { return data ? &*data : nullptr; }
  std::optional<economy::RewardedVideoData> data;
};

// One flag answers every question, so a test can fail the rules without writing any.
class AdsTestConditions : public config::IConditionsChecker {
 public:
  bool CheckConditions(const config::ConditionDataList&) override { return holds; }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chain) override {
    // The caller's pointer is set even though no chain is picked, so it is not left with an old
    // value.
    chain = nullptr;
    return holds;
  }
  bool CheckCondition(const config::ConditionData&) override { return holds; }
  bool holds = true;
};

// The starting cohort is one that Config lists, so a rig is available unless the test changes
// something.
class AdsTestCohort : public config::ICohortController {
 public:
  storage::ECohort GetCurrentCohort() override { return cohort; }
  void SetDebugCohort(storage::ECohort value) override { cohort = value; }
  void ResetToCurrentCohort() override {}
  storage::ECohort cohort = storage::ECohort::Nonpaying;
};

// Time stands still until a test moves now, which makes the exact edges of a cooldown testable.
// SetTimeOffset has no effect here.
class AdsTestClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = *engine::DateTime::TryCreate(2026, 3, 1, 12);
};

// Both ways of showing a reward end in the same list, so the tests see what was shown and in which
// order, but not by which call.
class AdsTestRewards : public economy::IRewardsController {
 public:
  void ShowRewardEnqueue(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  void ShowRewardSingle(economy::RewardInfoPtr reward) override { shown.push_back(reward); }
  std::vector<economy::RewardInfoPtr> shown;
};

class AdsTestWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  // While this is true the award controller holds the reward window back; the tests switch it by
  // hand.
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void BackOnce() override {}
  bool switching = false;
};

// Does nothing with the reward it is given. It is here for the OnObtainReward event it inherits,
// which a test raises to act as the player taking the reward.
class AdsTestRewardWindow : public economy::IRewardWindow {
 public:
  void SetData(economy::RewardInfoPtr) override {}
};

// Builds a configuration of three views per 24 hours unless told otherwise. Each amount becomes
// one entry of coins, in order, so the first view pays coins[0], the second coins[1] and so on.
economy::RewardedVideoData Config(std::vector<std::int32_t> coins, std::int32_t maximumViews = 3,
                                  std::int32_t cooldownHours = 24) {
  economy::RewardedVideoData data;
  // The listed ids cover the Nonpaying and Average cohorts the tests use and leave Paying out.
  data.EnabledCohortIdList = {0, 1};
  data.MaximumViews = maximumViews;
  data.CooldownHours = cooldownHours;
  data.GameIdAndroid = 4101;
  for (std::int32_t amount : coins) data.Rewards.emplace_back(economy::ECurrencyType::Coin, amount);
  return data;
}

// The project's ads service and wrapper and one scene's controller over them, the
// service answering by its unattended outcome.
struct RewardedVideoRig {
  // The members are already built when this body runs, but they hold data by reference, so filling
  // it here is in time as long as it comes before Initialize reads it. The controller's own
  // Initialize is left to the tests, since it starts the viewing window.
  explicit RewardedVideoRig(economy::RewardedVideoData config) {
    data.data = std::move(config);
    initializer.Initialize();
  }

  // Checks the window, shows a video and lets the wrapper's routine deliver.
  void Watch(engine::EAdsPresentation outcome = engine::EAdsPresentation::Watched) {
    service.Settings().Unattended = outcome;
    controller.CheckCooldown();
    controller.Show();
    // One frame is enough for the outcome to arrive, the view to be counted and, when no window is
    // switching, the reward to be shown.
    fibers.Frame();
  }

  // The order of these members matters: each one refers to members above it, and they are
  // destroyed from the bottom up, so no part outlives what it refers to.
  app::testing::FiberTestDouble fibers;
  engine::LocalAdsService service;
  AmbitAdController ads{service, fibers};
  AdsTestDataProvider data;
  RewardedVideoInitializer initializer{data, ads};
  economy::RewardedVideoStorage storage;
  AdsTestConditions conditions;
  AdsTestCohort cohort;
  AdsTestClock clock;
  AdsTestRewards rewards;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  AdsTestWindows windows;
  RewardedVideoAwardController award{data, storage, memory, rewards, windows, fibers};
  RewardedVideoController controller{data, initializer, storage, ads, conditions, cohort, clock, award, transactions};
};

// The first check finds no window start and writes the present time. The single change shows that
// the count is not written as well, although it reads zero either way.
TEST(RewardedVideo, FreshInstallFirstCheckStartsTheWindowNowAndLeavesTheCount) {
  RewardedVideoRig rig(Config({50}));
  int changes = 0;
  auto sub = rig.storage.OnDataChanged.Subscribe([&] { ++changes; });
  rig.controller.Initialize();
  EXPECT_EQ(rig.storage.GetLastStartTime(), rig.clock.now);
  EXPECT_EQ(rig.storage.GetShowingCount(), 0);
  EXPECT_EQ(changes, 1);  // the window's start only
  EXPECT_TRUE(rig.controller.IsAvailable());
}

// A window that is used up opens again only when a check runs with the full cooldown behind it.
// With 24 hours, 23 is too early and exactly 24 is enough; with a cooldown of 0 the check made at
// the very same time already passes.
TEST(RewardedVideo, MaximumViewsCloseTheWindowUntilACheckAfterItsCooldown) {
  struct Case {
    const char* name;
    std::int32_t cooldownHours;
    double hoursLater;
    bool availableAgain;
  };
  const Case cases[] = {
      {"an hour short of the window", 24, 23.0, false},
      {"exactly the window", 24, 24.0, true},
      {"past the window", 24, 30.5, true},
      {"no cooldown: every check opens a window", 0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardedVideoRig rig(Config({50}, 3, c.cooldownHours));
    rig.controller.Initialize();
    const engine::DateTime start = rig.clock.now;
    // Without a cooldown each Watch's own check resets the count: watch without it.
    for (int i = 0; i < 3; ++i) {
      rig.controller.Show();
      rig.fibers.Frame();
    }
    EXPECT_EQ(rig.storage.GetShowingCount(), 3);
    // Three views of three are used. The clock has not moved and no check has run, so this holds
    // even for the case without a cooldown.
    EXPECT_FALSE(rig.controller.IsAvailable());
    rig.clock.now = start.AddHours(c.hoursLater);
    // Passing time alone resets nothing: this call compares the clock with the window's start and
    // puts the count back to 0. Without it the controller would stay unavailable after any number
    // of hours.
    rig.controller.CheckCooldown();
    EXPECT_EQ(rig.controller.IsAvailable(), c.availableAgain);
    EXPECT_EQ(rig.storage.GetShowingCount(), c.availableAgain ? 0 : 3);
  }
}

// The list has two entries for three views, so the third view falls back to the last entry and
// pays 75 again. The reason still counts the view and not the entry, which is why it ends in
// Ads3Count.
TEST(RewardedVideo, EachViewPaysItsEntryAndViewsPastTheListPayTheLast) {
  RewardedVideoRig rig(Config({50, 75}, 3));
  const struct {
    std::int32_t coins;
    const char* reason;
  } expected[] = {{50, "Ads1Count"}, {75, "Ads2Count"}, {75, "Ads3Count"}};
  for (const auto& view : expected) {
    // Watch runs a cooldown check each time, but the clock stands still inside a 24 hour window,
    // so the count goes on from view to view.
    rig.Watch();
    ASSERT_FALSE(rig.rewards.shown.empty());
    const economy::RewardInfoPtr& reward = rig.rewards.shown.back();
    EXPECT_EQ(reward->Reason(), std::optional<std::string>(view.reason));
    EXPECT_EQ(reward->VisualDataTypeId(), economy::EVisualDataTypeId::Ads);
    ASSERT_EQ(reward->Items()->size(), 1u);
    EXPECT_EQ(reward->Items()->front().Type(), economy::ECurrencyType::Coin);
    EXPECT_EQ(reward->Items()->front().IntField(), view.coins);
    EXPECT_EQ(reward->ChestId(), std::nullopt);
    // The shown reward must also be in the memory, because that is what would bring it back after
    // a restart.
    EXPECT_TRUE(rig.memory.ContainsReward(reward));
  }
  EXPECT_EQ(rig.rewards.shown.size(), 3u);
  // The third view used up the maximum of three.
  EXPECT_FALSE(rig.controller.IsAvailable());
}

// Recording and showing are separate steps. The count and the remembered reward are there after
// the first frame even while windows are switching; only the reward window waits, and it appears
// on the first frame after the switch ends.
TEST(RewardedVideo, TheRewardWindowWaitsForTheStackToSettleButTheRewardIsKeptAtOnce) {
  RewardedVideoRig rig(Config({50}));
  rig.windows.switching = true;
  rig.Watch();
  EXPECT_EQ(rig.storage.GetShowingCount(), 1);
  EXPECT_EQ(rig.memory.RecordedRewards().size(), 1u);
  EXPECT_TRUE(rig.rewards.shown.empty());
  rig.fibers.Frame(3);
  EXPECT_TRUE(rig.rewards.shown.empty());
  rig.windows.switching = false;
  rig.fibers.Frame();
  ASSERT_EQ(rig.rewards.shown.size(), 1u);
  // The reward shown late is the recorded one and not a second one made for the window, so taking
  // it can remove it from the memory.
  EXPECT_EQ(rig.rewards.shown[0], rig.memory.RecordedRewards()[0]);
}

// If the count were saved without the reward, a game that stopped in between would cost the player
// a paid view. Both are therefore written inside a single transaction.
TEST(RewardedVideo, TheCountAndThePendingRewardAreOneChange) {
  RewardedVideoRig rig(Config({50}));
  rig.controller.Initialize();
  // Read after Initialize, so that any transaction opened while starting is not counted as the
  // video's.
  const int before = rig.transactions.opened;
  rig.controller.Show();
  rig.fibers.Frame();
  EXPECT_EQ(rig.transactions.opened, before + 1);
  // A depth of 0 means that the transaction was closed again and not left open for later changes
  // to fall into.
  EXPECT_EQ(rig.transactions.depth, 0);
}

// Each case after the first breaks one requirement and keeps the others, so a wrong answer points
// to the check at fault. The parts are built by hand because the rig always has a configuration
// and an initialised service.
TEST(RewardedVideo, AvailabilityNeedsRulesReadyServiceListedCohortAndViewsLeft) {
  struct Case {
    const char* name;
    bool conditionsHold;
    bool initialised;
    storage::ECohort cohort;
    bool configured;
    bool available;
  };
  const Case cases[] = {
      {"everything holds", true, true, storage::ECohort::Average, true, true},
      {"a rule fails", false, true, storage::ECohort::Average, true, false},
      {"the service is not initialised", true, false, storage::ECohort::Average, true, false},
      {"the cohort is not listed", true, true, storage::ECohort::Paying, true, false},
      {"no configuration", true, true, storage::ECohort::Average, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsTestDataProvider data;
    // Without this the provider returns null, and both the initializer and the cooldown check have
    // to cope with that before availability is asked.
    if (c.configured) data.data = Config({50});
    app::testing::FiberTestDouble fibers;
    engine::LocalAdsService service;
    AmbitAdController ads{service, fibers};
    RewardedVideoInitializer initializer{data, ads};
    if (c.initialised) initializer.Initialize();
    economy::RewardedVideoStorage storage;
    AdsTestConditions conditions;
    conditions.holds = c.conditionsHold;
    AdsTestCohort cohort;
    cohort.cohort = c.cohort;
    AdsTestClock clock;
    AdsTestRewards rewards;
    economy::RewardMemoryStorage memory;
    fakes::CountingTransactions transactions;
    AdsTestWindows windows;
    RewardedVideoAwardController award{data, storage, memory, rewards, windows, fibers};
    RewardedVideoController controller{data, initializer, storage, ads, conditions, cohort, clock, award, transactions};
    // Run in every case, as a window being checked would do, so that a missing window start cannot
    // be the reason for a false.
    controller.CheckCooldown();
    EXPECT_EQ(controller.IsAvailable(), c.available);
  }
}

// Only a video watched to the end leaves a trace. A skipped or failed one uses up no view, so the
// player can try again.
TEST(RewardedVideo, SkippedOrFailedVideosPayAndCountNothing) {
  for (auto outcome : {engine::EAdsPresentation::Skipped, engine::EAdsPresentation::Failed}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    RewardedVideoRig rig(Config({50}));
    rig.Watch(outcome);
    EXPECT_EQ(rig.storage.GetShowingCount(), 0);
    EXPECT_TRUE(rig.rewards.shown.empty());
    EXPECT_TRUE(rig.memory.RecordedRewards().empty());
  }
}

// The controller is given a second wrapper over a service that was never initialised, while the
// rig's initializer is ready. The refusal must therefore come from the state of that service, and
// no request may be left waiting.
TEST(RewardedVideo, ShowWhileTheServiceIsNotInitialisedDoesNothing) {
  RewardedVideoRig rig(Config({50}));
  engine::LocalAdsService idle;
  AmbitAdController ads{idle, rig.fibers};
  RewardedVideoController controller{rig.data,  rig.initializer, rig.storage,     ads, rig.conditions, rig.cohort,
                                     rig.clock, rig.award,       rig.transactions};
  controller.Show();
  rig.fibers.Frame(3);
  EXPECT_FALSE(ads.IsWaiting());
  EXPECT_EQ(rig.storage.GetShowingCount(), 0);
}

// Showing a reward does not remove it from the memory; only the window's obtain event does. A
// reward the player has seen but not taken is thus still owed.
TEST(RewardedVideo, TheRewardStaysInMemoryUntilThePlayerTakesIt) {
  RewardedVideoRig rig(Config({50}));
  AdsTestRewardWindow window;
  // The keeper links the window's event to the memory. It is built after the window and the rig it
  // refers to, and so it is destroyed before them.
  economy::RewardMemoryController keeper(rig.memory, rig.rewards, window);
  rig.Watch();
  ASSERT_EQ(rig.rewards.shown.size(), 1u);
  // A copy of the pointer, so the reward can still be asked about after the memory has let go of
  // it.
  const economy::RewardInfoPtr reward = rig.rewards.shown.front();
  EXPECT_TRUE(rig.memory.ContainsReward(reward));
  // Saved, so a kill before the window is taken shows it again at the next start.
  EXPECT_NE(rig.memory.WriteRecord().find("Ads1Count"), std::string::npos);
  window.OnObtainReward.Raise(reward);
  EXPECT_FALSE(rig.memory.ContainsReward(reward));
  keeper.Dispose();
}

// The record is compared as text, so renaming a member or changing the order breaks this test
// before it breaks saved games. Reading it back must give an equal record, and an array in place
// of an object is refused.
TEST(RewardedVideoStorage, SavesTheCountAndTheWindowStartInTheirOrder) {
  economy::RewardedVideoStorageData record{2, 639000000000000000};
  EXPECT_EQ(economy::WriteRecord(record), R"({"ShowingCount":2,"LastShowingTime":639000000000000000})");
  economy::RewardedVideoStorageData read;
  ASSERT_TRUE(economy::ReadRecord(economy::WriteRecord(record), read));
  EXPECT_EQ(read, record);
  EXPECT_FALSE(economy::ReadRecord("[1]", read));
}

TEST(RewardVideoConfig, ReadsTheBuiltInShapeAndRefusesAWrongField) {
  economy::RewardedVideoData data;
  // Rewards use the saved item's own field names, underscores included, and a reader that expects
  // other names would lose the amount.
  ASSERT_TRUE(economy::ReadConfig(R"({"EnabledCohortIdList":[0,2],"MaximumViews":3,"CooldownHours":24,
      "GameIdAndroid":4101,"Rewards":[{"_type":5,"_intField":50}],"Conditions":[]})",
                                  data));
  EXPECT_EQ(data.EnabledCohortIdList, (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(data.Rewards.size(), 1u);
  economy::RewardedVideoData bad;
  // Text where a number belongs makes the read fail instead of leaving MaximumViews at some
  // default.
  EXPECT_FALSE(economy::ReadConfig(R"({"MaximumViews":"three"})", bad));
}

// A service whose outcome the test reports by hand, at any moment.
class ScriptedAdsService : public engine::IAdsService {
 public:
  void Initialize(const std::string&, bool, engine::IAdsListener*) override { initialized = true; }
  bool IsInitialized() const override { return initialized; }
  void Show(const std::string&, engine::IAdsListener* l) override {
    // The listener is kept so that a test can report through it later. It points at the wrapper,
    // so reports are possible only after a Show and while that wrapper exists.
    listener = l;
    // Reports from inside Show, before the call has returned to the wrapper, which is the hardest
    // moment for the wrapper to handle.
    if (failAtOnce) l->OnShowFailure("rewardedVideo", engine::EAdsShowError::NotReady, "at once");
  }
  // True from the start, so the wrapper accepts a show without an Initialize call.
  bool initialized = true;
  bool failAtOnce = false;
  engine::IAdsListener* listener = nullptr;
};

// The wrapper translates the service's reports into three results and passes one on from its own
// routine. A report for another placement or with an unknown state gives no result, which the
// table marks with an empty optional.
TEST(AmbitAdController, HandsTheOutcomeOverOnTheNextFrameOnly) {
  struct Case {
    const char* name;
    std::function<void(engine::IAdsListener&)> report;
    std::optional<EShowResult> result;
  };
  using engine::EAdsCompletionState;
  const Case cases[] = {
      {"watched to the end", [](auto& l) { l.OnShowComplete("rewardedVideo", EAdsCompletionState::Completed); },
       EShowResult::Finished},
      {"closed early", [](auto& l) { l.OnShowComplete("rewardedVideo", EAdsCompletionState::Skipped); },
       EShowResult::Skipped},
      {"failed to show",
       [](auto& l) { l.OnShowFailure("rewardedVideo", engine::EAdsShowError::VideoPlayerError, "gone"); },
       EShowResult::Failed},
      {"another placement", [](auto& l) { l.OnShowComplete("banner", EAdsCompletionState::Completed); }, std::nullopt},
      {"an unknown state keeps waiting",
       [](auto& l) { l.OnShowComplete("rewardedVideo", EAdsCompletionState::Unknown); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::testing::FiberTestDouble fibers;
    ScriptedAdsService service;
    AmbitAdController ads{service, fibers};
    std::vector<EShowResult> heard;
    ads.ShowRewarded([&](EShowResult r) { heard.push_back(r); });
    // Reported right after the show and outside any frame, so whatever is heard before the next
    // frame would have come straight from the callback.
    c.report(*service.listener);
    EXPECT_TRUE(heard.empty());  // never from inside the service's callback
    // The first frame delivers and the second would reveal a repeat, since the list must hold
    // exactly one result.
    fibers.Frame(2);
    if (c.result)
      EXPECT_EQ(heard, std::vector<EShowResult>{*c.result});
    else
      EXPECT_TRUE(heard.empty());
  }
}

// An unknown state neither ends the wait nor counts as a failure. The request stays open over
// three frames, and the next clear report answers it once.
TEST(AmbitAdController, AnUnknownStateIsAnsweredByTheNextReport) {
  app::testing::FiberTestDouble fibers;
  ScriptedAdsService service;
  AmbitAdController ads{service, fibers};
  std::vector<EShowResult> heard;
  ads.ShowRewarded([&](EShowResult r) { heard.push_back(r); });
  service.listener->OnShowComplete("rewardedVideo", engine::EAdsCompletionState::Unknown);
  fibers.Frame(3);
  service.listener->OnShowComplete("rewardedVideo", engine::EAdsCompletionState::Skipped);
  fibers.Frame();
  EXPECT_EQ(heard, std::vector<EShowResult>{EShowResult::Skipped});
}

// The failure arrives while ShowRewarded is still running. The caller must not be called back
// before its own call returns, so the result waits for the frame like any other.
TEST(AmbitAdController, AFailureReportedAtOnceIsDeliveredNextFrame) {
  app::testing::FiberTestDouble fibers;
  ScriptedAdsService service;
  service.failAtOnce = true;
  AmbitAdController ads{service, fibers};
  std::vector<EShowResult> heard;
  ads.ShowRewarded([&](EShowResult r) { heard.push_back(r); });
  EXPECT_TRUE(heard.empty());
  fibers.Frame();
  EXPECT_EQ(heard, std::vector<EShowResult>{EShowResult::Failed});
}

// The wrapper keeps one caller at a time. The second show takes the place of the first, whose
// callback is dropped without any result, so a caller cannot count on being answered.
TEST(AmbitAdController, ASecondShowReplacesTheCallerAndDisposeSilencesIt) {
  app::testing::FiberTestDouble fibers;
  ScriptedAdsService service;
  AmbitAdController ads{service, fibers};
  int first = 0, second = 0;
  ads.ShowRewarded([&](EShowResult) { ++first; });
  ads.ShowRewarded([&](EShowResult) { ++second; });
  service.listener->OnShowComplete("rewardedVideo", engine::EAdsCompletionState::Completed);
  fibers.Frame(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  int late = 0;
  ads.ShowRewarded([&](EShowResult) { ++late; });
  ads.Dispose();
  // The wrapper is disposed but still exists, so the service's pointer to it is valid. The report
  // has to be ignored, as the owner of the callback may already be gone.
  service.listener->OnShowComplete("rewardedVideo", engine::EAdsCompletionState::Completed);
  fibers.Frame(3);
  EXPECT_EQ(late, 0);
}

// The four calls give four log entries in the same order: the early show is refused, the first id
// is refused, the second id initialises and the last show completes. No frames are run, so this
// service answers before each call returns.
TEST(LocalAdsService, RefusesABadGameIdAndAShowBeforeInitialising) {
  struct Listener : engine::IAdsListener {
    void OnInitializationComplete() override { log.push_back("init"); }
    void OnInitializationFailed(engine::EAdsInitializationError e, const std::string&) override {
      log.push_back(std::string(engine::AdsInitializationErrorName(e)));
    }
    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string&, engine::EAdsLoadError, const std::string&) override {}
    void OnShowFailure(const std::string&, engine::EAdsShowError e, const std::string&) override {
      log.push_back(std::string(engine::AdsShowErrorName(e)));
    }
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, engine::EAdsCompletionState s) override {
      log.push_back(std::string(engine::AdsCompletionStateName(s)));
    }
    std::vector<std::string> log;
  } listener;
  engine::LocalAdsService service;
  service.Show("rewardedVideo", &listener);
  service.Initialize("", false, &listener);
  // A refused id does not spoil the service: a later call with a usable one still succeeds.
  service.Initialize("4101", false, &listener);
  service.Show("rewardedVideo", &listener);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"NOT_INITIALIZED", "INVALID_ARGUMENT", "init", "COMPLETED"}));
}

// A bad member of the sandbox's settings keeps its own default; the other still loads.
TEST(LocalAdsSettings, ABadMemberKeepsItsDefaultAndTheRestLoads) {
  const struct {
    const char* text;
    const char* clip;
    engine::EAdsPresentation unattended;
  } cases[] = {
      {R"({"Clip": "video/b.mp4", "Unattended": "skipped"})", "video/b.mp4", engine::EAdsPresentation::Skipped},
      {R"({"Clip": 3, "Unattended": "failed"})", "video/ad.mp4", engine::EAdsPresentation::Failed},
      {R"({"Clip": "video/b.mp4", "Unattended": "later"})", "video/b.mp4", engine::EAdsPresentation::Watched},
      {R"([1])", "video/ad.mp4", engine::EAdsPresentation::Watched},
  };
  // The process id in the name keeps test processes that run at the same time from writing over
  // each other's file.
  const auto path =
      std::filesystem::temp_directory_path() / ("diner_ads_settings_" + std::to_string(::getpid()) + ".json");
  for (const auto& c : cases) {
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before it is loaded on the next line. Opening it again on each pass empties the file
    // first.
    std::ofstream(path) << c.text;
    const engine::LocalAdsSettings settings = LoadLocalAdsSettings(path.string());
    EXPECT_EQ(settings.Clip, c.clip) << c.text;
    EXPECT_EQ(settings.Unattended, c.unattended) << c.text;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace shop
