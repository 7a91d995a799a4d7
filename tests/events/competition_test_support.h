/*
 * Builds a competition scene from real controllers over in-memory state, with doubles for windows,
 * network, cutscenes and the panel. Saved owns the storages, currencies, clock and generator, and
 * Home holds a reference to it, so a test can end one Home and start another over the same
 * progress. A test prepares Saved, hands Home a record composed by Record and Window, then calls
 * Launch. From there nothing moves by itself: routines advance through fibers, and the helpers
 * raise the events that windows and cutscenes would raise. The doubles note what was asked of them
 * in public fields for the test to read.
 */
#pragma once
// A small competition world for tests: the battle pass's test clock and date rules, the
// competition record set directly, the real storages, state machine, briefings,
// rewardings and opponents over them, and a reward window that keeps what it was shown.

#include <memory>
#include <string>
#include <vector>

#include "app/internet_check.h"
#include "events/battle_pass_test_support.h"
#include "events/competition/home/competition_cutscenes.h"
#include "events/competition/home/competition_home.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "ui/windows/screen_blockers.h"

namespace competition_testing {

using namespace events;
using bp_testing::Clock;
using bp_testing::DateConditions;
using S = EEventCompetitionState;

// A panel that shows nothing: every animation ends at once.
class NoEventCompetitionPanel : public IEventCompetitionPanel {
 public:
  bool AllowShowing(bool allow) override { return allow; }
  void TryShow() override {}
  void ForceHide() override {}
  void ForceUpdatePanel(std::int32_t, EEventCompetitionState) override {}
  // The callback runs inside the call, so whatever waits on the animation goes on before
  // AnimateScores returns. The check is needed because calling an empty std::function throws.
  void AnimateScores(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::function<void()> onFinish) override {
    if (onFinish) onFinish();
  }
  void AnimateScores(std::int32_t, std::function<void()> onFinish) override {
    if (onFinish) onFinish();
  }
  void ShowSparkles(bool) override {}
};

// Fixed answers for the device's own player. Leaderboard tests look for the id "device-1" to tell
// the player's row from the bots' rows.
class Identity : public IEventCompetitionPlayerIdentity {
 public:
  std::string PlayerId() override { return "device-1"; }
  std::string PlayerName() override { return "Me"; }
  std::int32_t PlayerAvatarId() override { return 2; }
  std::int32_t AvatarsCount() override { return 8; }
};

// Requests are only noted: opening a window does not change `current` and raises no window switch.
// A test that needs the switch has to report it to the controllers itself, as
// Home::CloseRewardWindow does.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // Queued and single openings go to separate lists, so a test can tell by which route a window
  // was asked for as well as which window it was.
  void OpenEnqueue(ui::EWindowType type) override { enqueued.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { single.push_back(type); }
  void BackOnce() override {}
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> enqueued;
  std::vector<ui::EWindowType> single;
};

class Internet : public app::ICheckInternetConnection {
 public:
  engine::Routine TryOuterCheckInternet() override { return {}; }
  void ForceCheckConnection() override {}
  bool IsInternetConnection() const override { return reachable; }
  bool reachable = true;
};

// The leaderboard window: its list's opening scroll ends when the test says so.
class Leaderboards : public IEventCompetitionLeaderboards {
 public:
  void SetOpenningReason(ELeaderboardOpenReason value) override { reason = value; }
  ELeaderboardOpenReason reason = ELeaderboardOpenReason::NoReason;
};

// Starting a cutscene just stores it. Its start, skip and finish are raised by the test, with the
// pointer kept in `started`, since listeners are told which cutscene the event belongs to.
class Cutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override { started.push_back(cutscene); }
  std::vector<contracts::CutsceneDataPtr> started;
};

// The name goes on both the graph and its data, and the step list stays empty, so there is nothing
// to play.
inline std::shared_ptr<contracts::CutsceneGraph> Graph(const char* name) {
  auto g = std::make_shared<contracts::CutsceneGraph>();
  g->Name = name;
  g->Data = std::make_shared<contracts::CutsceneData>(name, contracts::CutsceneSteps{});
  return g;
}

class NoTouchBlocker : public ui::IScreenTouchBlocker {
 public:
  // Counts requests instead of blocking: a block adds 1 and a release takes 1 away. A matched pair
  // returns to 0, a forgotten release leaves 1 and a doubled one gives -1.
  void BlockInput(bool block) override { blocks += block ? 1 : -1; }
  int blocks = 0;
};

// Makes one rule group, an array of two conditions. Record expects an array of groups, so the
// caller adds the outer brackets, as kOpenWeek does. The texts are pasted in unescaped, so they
// must not hold quotes.
inline std::string Window(const std::string& start, const std::string& end) {
  return R"([{"Condition": 8, "Comparer": 1, "String": ")" + start +
         R"("}, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("}])";
}

// A record with the given rule groups, three scoring boosters, the stage-1 reward and
// places 1 to 3.
inline std::string Record(const std::string& groups, const std::string& boosters = "", const std::string& places = "") {
  // An omitted argument selects the default list. To configure no boosters or no places at all,
  // pass "[]" instead.
  const std::string b = boosters.empty() ? R"([{"_blockType": 1, "_bombType": 0, "_eventBooster": true, "_scores": 5},
      {"_blockType": 1, "_bombType": 1, "_eventBooster": true, "_scores": 5},
      {"_blockType": 1, "_bombType": 2, "_eventBooster": true, "_scores": 10},
      {"_blockType": 2, "_bombType": -1, "_scores": 15}])"
                                         : boosters;
  const std::string p = places.empty() ? R"([{"_place": 1, "_items": [{"_type": 5, "_intField": 1000}]},
      {"_place": 2, "_items": [{"_type": 5, "_intField": 500}]},
      {"_place": 3, "_items": [{"_type": 5, "_intField": 250}]}])"
                                       : places;
  // `places` lands inside the second stage's rewards, while the first stage has one reward of a
  // single item. The two stage minimums add up to the event's length, 48 + 24 = 72, and the 150
  // required points are what the tests see as "60/150".
  return R"({"_conditionDatas": )" + groups + R"(, "_boosters": )" + b +
         R"(, "_rewards": [{"_stage": 1, "_rewards": [{"_items": [{"_type": 5, "_intField": 300}]}]},
                           {"_stage": 2, "_rewards": )" +
         p + R"(}],
      "_eventTimeH": 72, "_firstStageMinTimeH": 48, "_secondStageMinTimeH": 24,
      "_secondStageScoreCalculationTimeMin": 60, "_firstStageScoresRequired": 150})";
}

// The first place's figures are twice the last place's at both ends, 200 against 100 and 2000
// against 1000. Names run from Bot100 to Bot159, twice what the default group of 30 needs, so
// raise the loop's limit along with a larger `players`.
inline BotsConfigData Bots(std::int32_t players = 30) {
  BotsConfigData data;
  data._leaderboardUpdateCount = 12;
  data._botsUpdateCount = 3;
  data._firstPlaceRequireCompleteLevelsAtEventStart = {200};
  data._lastPlaceRequireCompleteLevelsAtEventStart = {100};
  data._firstPlaceRequireCompleteLevelsAtEventEnd = {2000};
  data._lastPlaceRequireCompleteLevelsAtEventEnd = {1000};
  data._playersInGroup = players;
  for (int i = 0; i < 60; ++i) data._names.push_back("Bot" + std::to_string(100 + i));
  return data;
}

// A record that does not parse fails the test with the reader's own message, but the data is still
// returned and the caller goes on. ASSERT cannot be used here, because it returns without a value.
inline EventCompetitionConfigData ReadRecordText(const std::string& text) {
  EventCompetitionConfigData data;
  auto read = ReadConfig(text, data);
  EXPECT_TRUE(read) << (read ? "" : read.Error().Text());
  return data;
}

// The saved side: what survives a home scene.
struct Saved {
  EventCompetitionStorage storage;
  BotsStorage bots;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  fakes::CountingTransactions transactions;
  Clock clock;
  // The game's shared generator, seeded as a scripted run seeds it.
  engine::SharedRandom random{1};
  // The event score is kept as a currency, so it lives with the player's other balances and
  // carries over from one Home to the next.
  std::int32_t Balance() { return currencies.GetCurrency(economy::ECurrencyType::CompetitionEventScore); }
};

// One home scene over the saved side.
struct Home {
  // With `playCutscenes` the briefings play the start, mid and end cutscenes through
  // `cutscenes`; without, each cutscene briefing ends on the next frame.
  Home(Saved& saved, const std::string& record, BotsConfigData bots = Bots(), bool playCutscenes = false)
      : saved(saved),
        conditions(saved.clock),
        config(database, parser, saved.clock, progressStorage, fetchables, saved.storage),
        botsConfig(std::move(bots)),
        proxy(botsConfig, saved.bots, saved.storage),
        players(saved.bots, proxy, saved.storage, config, saved.currencies, factory, identity, saved.clock,
                saved.transactions, saved.random),
        rating(players, saved.storage, identity),
        time(saved.storage, saved.clock),
        scorePlayer(blocker, config, saved.storage, panel, rating, saved.currencies, saved.transactions),
        window(saved.memory),
        rewarding(saved.currencies, window, saved.storage, config, saved.transactions),
        door(windows, &internet, rating, leaderboards, saved.storage),
        finalRewarding(saved.storage, window, players, config, identity, saved.transactions, door, windows, &cutscenes,
                       endCutscene),
        cutsceneBriefings({Graph("start"), Graph("mid"), endCutscene}, cutscenes),
        briefings(scorePlayer, rewarding, finalRewarding, fibers, playCutscenes ? &cutsceneBriefings : nullptr),
        controller(saved.storage, saved.currencies, config, conditions, time, briefings, panel, saved.clock,
                   saved.transactions),
        startHandler(controller, saved.bots, botsConfig, saved.clock, saved.transactions, saved.random),
        launcher(controller, time, briefings, saved.storage, config) {
    // The record has to be in place before the controllers initialize, as both of them were given
    // this config.
    config.SetRecord(ReadRecordText(record));
    launcher.OnDone.Subscribe([this] { ++handedOn; }).Detach();
    controller.Initialize();
    players.Initialize();
  }
  // Saved outlives this object, so whatever a controller still had registered there would point at
  // a destroyed one. The controllers are therefore disposed explicitly, while the members they
  // refer to still exist.
  ~Home() {
    launcher.Dispose();
    finalRewarding.Dispose();
    door.Dispose();
    controller.Dispose();
    briefings.Dispose();
    cutsceneBriefings.Dispose();
    startHandler.Dispose();
  }
  // Runs the launch step and the frames its briefings take.
  void Launch(int frames = 5) {
    // Launch starts the briefings, but their routines advance in Frame. A longer chain of
    // briefings needs a larger `frames`.
    launcher.Launch();
    fibers.Frame(frames);
  }
  void CloseRewardWindow() {
    // The first argument is the window now shown and the second the one just left. Both rewarding
    // controllers hear it, as they would in a scene, because either may have opened the reward
    // window.
    rewarding.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
    finalRewarding.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::RewardUniversal);
    fibers.Frame(5);
  }
  // The leaderboard's list has scrolled in.
  void LeaderboardOpened() { leaderboards.OnOpenningDone.Raise(); }
  // The end cutscene (the last one started) finishes, its window closed to the main window.
  void FinishEndCutscene() {
    // back() on an empty list is undefined, hence the check. ASSERT leaves this helper alone; the
    // test that called it carries on.
    ASSERT_FALSE(cutscenes.started.empty());
    cutscenes.OnFinish.Raise(cutscenes.started.back());
    fibers.Frame(5);
  }
  // Online, from state 6: the leaderboard, the reward window taken, the end cutscene.
  void TakePlaceReward() {
    // The order is part of the flow: the place reward follows the opened list, and the end
    // cutscene must have been started by the time FinishEndCutscene looks for it.
    LeaderboardOpened();
    CloseRewardWindow();
    FinishEndCutscene();
  }

  // Members are built in the order declared here, whatever the initializer list says, and each
  // controller is handed things declared above it. Put a new member below everything it takes.
  Saved& saved;
  DateConditions conditions;
  bp_testing::TextConfigDatabase database;
  storage::PlayerProgressStorage progressStorage;
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventCompetitionConfigProvider config;
  BotsConfigDataProvider botsConfig;
  ProxyBotsConfigDataProvider proxy;
  EventCompetitionPlayerFactory factory;
  Identity identity;
  CompetitionBotsController players;
  EventCompetitionRatingController rating;
  EventCompetitionTimeController time;
  NoTouchBlocker blocker;
  NoEventCompetitionPanel panel;
  EventCompetitionScorePlayerController scorePlayer;
  bp_testing::RewardWindowStandIn window;
  EventCompetitionRewardingController rewarding;
  Windows windows;
  Internet internet;
  Leaderboards leaderboards;
  EventCompetitionLeaderboardsOpenningBehaviour door;
  Cutscenes cutscenes;
  // One graph shared by the final rewarding and the cutscene briefings, so it has to be declared
  // above both.
  std::shared_ptr<const contracts::CutsceneGraph> endCutscene = Graph("end");
  EventCompetitionFinalRewardingController finalRewarding;
  app::testing::FiberTestDouble fibers;
  EventCompetitionCutsceneController cutsceneBriefings;
  EventCompetitionBriefingController briefings;
  EventCompetitionController controller;
  CompetitionStartHandler startHandler;
  EventCompetitionLauncher launcher;
  int handedOn = 0;
};

// A week's window open at the test clock (29 December 2026, noon).
inline const std::string kOpenWeek = "[" + Window("12/28/2026 10:00", "01/04/2027 10:00") + "]";

}  // namespace competition_testing
