// The season's presentation resumes after a restart with the state after the saved one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contracts/fetchables/asset_reference.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/di/container.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "events/battle_pass/home/battle_pass_cutscenes.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass_test_support.h"
#include "fakes/log_capture.h"

namespace battle_pass_states_test {

using namespace bp_testing;
using S = events::EBattlePassEventState;
using W = ui::EWindowType;
using Track = events::EBattlePassRewardConfigType;

// A window stack of one window above the home screen; every switch is announced.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // There is no queue here: a queued window opens at once, as a single one does.
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  // Recorded before the switch is announced, so a window that a listener opens in response is
  // listed after this one.
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back(type);
    Switch(type);
  }
  // Going back, by one or in full, leads to the home screen and adds nothing to `opened`.
  void BackOnce() override { Switch(W::MainWindow); }
  void BackFull() override { Switch(W::MainWindow); }
  // `current` changes before anyone is told, so a listener that asks for it sees the new window. A
  // listener may open another window from inside the loop; the listeners after it then hear that
  // inner switch before this one.
  void Switch(ui::EWindowType type) {
    const auto old = current;
    current = type;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(type, old);
  }
  ui::EWindowType current = W::MainWindow;
  std::vector<ui::EWindowType> opened;
  // Not owned. HomeStart fills it with its own members, and tests that use the double alone leave
  // it empty, so their switches are announced to nobody.
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
};

// Graphs by reference: each holds one cutscene named as its reference; an unknown
// reference loads as none.
class Graphs : public contracts::IAssetReferenceLoadController<contracts::CutsceneGraph> {
 public:
  // The callback runs before Load returns. The reference is recorded even when it is unknown,
  // which lets a test tell a cutscene that failed to load from one that was never asked for.
  void Load(const std::string& reference, Callback callback) override {
    loaded.push_back(reference);
    if (!known.contains(reference)) {
      callback(nullptr);
      return;
    }
    auto graph = std::make_shared<contracts::CutsceneGraph>();
    graph->Name = reference;
    graph->Data = std::make_shared<contracts::CutsceneData>(reference, contracts::CutsceneSteps{});
    callback(graph);
  }
  std::set<std::string> known;
  std::vector<std::string> loaded;
};

// The cutscene player: opens the cutscene window and plays until told to finish.
class Player : public contracts::ICutscenesController {
 public:
  explicit Player(Windows& windows) : _windows(windows) {}
  // `playing` is set before the window opens, so a listener reacting to that switch already finds
  // the cutscene in place.
  void StartCutscene(contracts::CutsceneDataPtr cutscene, bool) override {
    playing = cutscene;
    played.push_back(cutscene->Name());
    _windows.OpenSingle(W::Cutscene);
  }
  // `playing` is emptied before the events are raised, so a handler can start another cutscene
  // without losing it, and a second call does nothing. OnBeforeFinish comes ahead of OnFinish.
  void Finish() {
    auto done = std::exchange(playing, nullptr);
    if (!done) return;
    OnBeforeFinish.Raise(done);
    OnFinish.Raise(done);
  }
  // `playing` stays set, so a Finish after a skip still raises its events. The skip test uses this
  // to send a late finish.
  void Skip() {
    if (playing) OnSkip.Raise(playing, 0);
  }
  contracts::CutsceneDataPtr playing;
  std::vector<std::string> played;

 private:
  Windows& _windows;
};

// The winter season's cutscenes and window views.
std::vector<BattlePassSeasonContentAsset> WinterContent() {
  BattlePassSeasonContentAsset winter;
  winter.seasonId = "winter";
  winter.openingCutsceneAsset = "bp/winter_opening";
  winter.endingCutSceneAsset = "bp/winter_ending";
  winter.completeCutSceneAsset = "bp/winter_complete";
  winter.previewCutSceneAsset = "bp/winter_preview";
  winter.beginWindowView = "bp/winter_begin";
  winter.endWindowView = "bp/winter_end";
  return {winter};
}

// The season's window views as the content names them: a view for a named template.
class SeasonViews : public IBattlePassContentWindowFactory {
 public:
  explicit SeasonViews(IBattlePassContentDataProvider& content) : _content(content) {}
  // Answers during the call, despite the name. A season that the content does not know, or one
  // with an empty view name, gives null, and no object is made.
  void CreateBeginViewAsync(const std::string& seasonId,
                            std::function<void(BattlePassBeginWindowView*)> callback) override {
    const auto* season = _content.GetData(seasonId);
    callback(season && !season->BeginWindow().empty() ? &Made<BattlePassBeginWindowView>(season->BeginWindow())
                                                      : nullptr);
  }
  void CreateEndViewAsync(const std::string& seasonId,
                          std::function<void(BattlePassEndWindowView*)> callback) override {
    const auto* season = _content.GetData(seasonId);
    callback(season && !season->EndWindow().empty() ? &Made<BattlePassEndWindowView>(season->EndWindow()) : nullptr);
  }
  std::vector<std::string> made;

 private:
  template <typename View>
  View& Made(const std::string& name) {
    // The scene object takes the view's name, which is how SeasonWindows can later report which
    // view it was given.
    made.push_back(name);
    return _app.GetScene().CreateObject(name).AddComponent<View>();
  }
  IBattlePassContentDataProvider& _content;
  // Owns the scene that the made views live in, so they last as long as this factory.
  engine::Application _app{std::make_unique<engine::HeadlessPlatform>()};
};

// The windows as the listeners see them: the view handed over before each opening.
class SeasonWindows : public IBattlePassBeginWindow, public IBattlePassEndWindow {
 public:
  // Both overloads write to the one list, so it shows the order of the begin and end views as well
  // as their names.
  void SetWindow(BattlePassBeginWindowView& view) override { held.push_back(view.Owner().Name()); }
  void SetWindow(BattlePassEndWindowView& view) override { held.push_back(view.Owner().Name()); }
  std::vector<std::string> held;
};

class Panel : public IBattlePassPanel {
 public:
  void ShowPanel() override { shown = true; }
  void HidePanel() override { shown = false; }
  void UpdateMarker(bool ready) override { marker = ready; }
  bool shown = false;
  bool marker = false;
};

class NoStore : public IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return false; }
  void TryBuyPremium() override {}
  std::string PriceText() const override { return {}; }
};

class NoPremium : public IBattlePassPremiumController {
 public:
  void CheckState() override {}
};

// Declines to open anything, so the windows recorded in these tests come from the season's states
// and not from an automatic opening.
class NoAutoOpen : public IBattlePassAutoOpenController {
 public:
  bool TryOpenWindow() override { return false; }
};

// One home-scene start over the saved season.
struct HomeStart {
  HomeStart(BattlePassStorage& storage, economy::CurrencyStorage& currencies, economy::RewardMemoryStorage& memory,
            Clock& clock, std::vector<BattlePassSeasonContentAsset> seasonContent = WinterContent())
      : rules(storage, currencies, memory, transactions, clock, kWinterSeason),
        player(windows),
        content(std::move(seasonContent)),
        cutscenes(player, windows, graphs),
        startCutscene(cutscenes, storage, rules.fibers, windows, content),
        endCutscene(cutscenes, storage, rules.fibers, windows, content),
        views(content),
        beginWindow(windows, views, storage, seasonWindows, rules.fibers),
        mainWindow(windows),
        endWindow(windows, views, storage, seasonWindows, rules.fibers),
        receive(rules.completeRewards),
        machine({&initial, &startCutscene, &beginWindow, &mainWindow, &endCutscene, &endWindow, &receive}),
        launcher(rules.controller, rules.time, rules.progress, rules.steps, storage, machine, panel, autoOpen, store,
                 premium, {&rules.currencyRewards}, rules.fibers, rules.config, analytics) {
    // The four references that WinterContent names. A test that wants a failed load points the
    // content at a reference outside this set.
    graphs.known = {"bp/winter_opening", "bp/winter_ending", "bp/winter_complete", "bp/winter_preview"};
    // Assigned in the body, once the members it points to exist. A switch is heard in this order,
    // so the state listeners and the reward view have reacted before the launcher does.
    windows.listeners = {&beginWindow, &endWindow, &mainWindow, &rules.rewardView, &launcher};
    // The handlers capture `this`, so the object has to stay where it was built.
    done = launcher.OnDone.Subscribe([this] { ++doneCount; });
    doneAll = launcher.OnDoneAll.Subscribe([this] { ++doneAllCount; });
  }

  // The player watches each cutscene to its end and closes whatever the battle pass
  // opens, frame after frame.
  void Play(int frames = 30) {
    // One round runs a frame and then acts as the player: a playing cutscene is finished;
    // otherwise an open window is closed and one newly shown reward window is dealt with. Thirty
    // rounds are meant to bring the chain to rest.
    for (int i = 0; i < frames; ++i) {
      rules.fibers.Frame();
      if (player.playing) {
        player.Finish();
        // Ends the round here, leaving the closing of the cutscene window to whoever hears the
        // finish. Whatever is still open is closed in the next round.
        continue;
      }
      if (windows.current != W::MainWindow) windows.Switch(W::MainWindow);
      // The rules' window just records what it was asked to show and does not appear in `windows`.
      // Its opening and closing are announced by hand, so that the listeners waiting for the
      // reward to be closed can go on. `rewardsClosed` counts those already handled.
      if (rules.window.shown.size() > rewardsClosed) {
        ++rewardsClosed;
        windows.Switch(W::RewardUniversal);
        windows.Switch(W::MainWindow);
      }
    }
  }

  // The order of these members matters, because each is built from ones above it: the rules take
  // the transactions, the listeners take the cutscene controller and the windows, and the launcher
  // takes nearly all of them.
  fakes::CountingTransactions transactions;
  HomeRules rules;
  Windows windows;
  Panel panel;
  NoAutoOpen autoOpen;
  NoStore store;
  NoPremium premium;
  EventBattlePassAnalyticsHelper analytics{rules.storage, rules.clock};
  Graphs graphs;
  Player player;
  BattlePassContentDataProvider content;
  BattlePassCutsceneController cutscenes;
  EventStateShowStartCutsceneListener startCutscene;
  EventStateShowEndCutsceneListener endCutscene;
  EventStateInitialListener initial;
  SeasonViews views;
  SeasonWindows seasonWindows;
  EventStateStartWindowOpenListener beginWindow;
  EventStateMainWindowOpenListener mainWindow;
  EventStateEndWindowOpenListener endWindow;
  EventStateReceiveRewardListener receive;
  // Seven listeners for seven states. InProgress and Completed have none, so the machine itself
  // ends InProgress as soon as it is entered.
  BattlePassEventStateController machine;
  BattlePassEventLauncher launcher;
  std::size_t rewardsClosed = 0;
  int doneCount = 0;
  int doneAllCount = 0;
  // The subscriptions come last, so they are the first to be destroyed, before the launcher whose
  // events they listen to.
  engine::Subscription done;
  engine::Subscription doneAll;
};

TEST(BattlePassStates, AStartResumesWithTheStateAfterTheSavedOne) {
  struct Case {
    // `saved` is the last state that was done before the restart. The expected windows and
    // cutscenes therefore begin with the step after it.
    S saved;
    bool timeOver;
    std::vector<W> windows;  // the battle pass's own windows, in order
    S end;
    bool running;
    bool panel;
    std::size_t rewardWindows;  // the claim at the season's end shows what was reached
    std::vector<std::string> cutscenes;
  };
  const std::string kOpening = "bp/winter_opening";
  // A new season's opening, begin window and first showing of the main window.
  const std::vector<W> kFirstShowing = {W::Cutscene, W::BattlePassBegin, W::BattlePassMainScreen};
  // For example, StartWindowOpen means that the begin window was already seen, so the main screen
  // alone follows. InProgress with its time over runs the whole ending: the cutscene, the end
  // window, one reward window and Completed. RewardReceive shows no reward window, since the claim
  // has already been made.
  const std::vector<Case> cases = {
      {S::Initial, false, kFirstShowing, S::InProgress, true, true, 0, {kOpening}},
      {S::StartCutsceneShow, false, {W::BattlePassBegin, W::BattlePassMainScreen}, S::InProgress, true, true, 0, {}},
      // Its time ran out during its opening: the opening is presented to its end all the same.
      {S::StartCutsceneShow, true, {W::BattlePassBegin, W::BattlePassMainScreen}, S::InProgress, true, true, 0, {}},
      {S::StartWindowOpen, false, {W::BattlePassMainScreen}, S::InProgress, true, true, 0, {}},
      {S::MainWindowOpen, false, {}, S::InProgress, true, true, 0, {}},
      {S::InProgress, false, {}, S::InProgress, true, true, 0, {}},
      {S::InProgress, true, {W::Cutscene, W::BattlePassEnd}, S::Completed, false, false, 1, {"bp/winter_ending"}},
      {S::EndCutsceneShow, true, {W::BattlePassEnd}, S::Completed, false, false, 1, {}},
      {S::EndWindowOpen, true, {}, S::Completed, false, false, 1, {}},
      {S::RewardReceive, true, {}, S::Completed, false, false, 0, {}},
      // Presented to its end, then the game stopped before the season was closed.
      {S::Completed, false, {}, S::Completed, false, false, 0, {}},
  };
  for (const auto& c : cases) {
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    {
      // This first start exists to put a running season into the storages. It is gone by the end
      // of the block, so nothing of it hears the second start.
      HomeStart first(storage, currencies, memory, clock);
      ASSERT_TRUE(first.rules.controller.TryStartEvent());
      // The state is written straight into the storage, as if the game had stopped right after
      // that step. It has to follow TryStartEvent, which begins the season.
      storage.SetState(c.saved);
    }
    // An hour beyond the finish date that the season itself saved, so the check does not depend on
    // how long the season is.
    if (c.timeOver) clock.now = storage.FinishDate().AddHours(1);
    HomeStart home(storage, currencies, memory, clock);
    home.launcher.Launch();
    home.Play();
    std::vector<W> own;
    // Reward windows are left out here and counted separately through the rules' window.
    for (auto w : home.windows.opened)
      if (w != W::RewardUniversal) own.push_back(w);
    const std::string label = std::to_string(static_cast<int>(c.saved)) + (c.timeOver ? " (time over)" : "");
    EXPECT_EQ(own, c.windows) << label;
    EXPECT_EQ(storage.State(), c.end) << label;
    EXPECT_EQ(storage.IsRunning(), c.running) << label;
    EXPECT_EQ(home.panel.shown, c.panel) << label;
    EXPECT_EQ(home.rules.window.shown.size(), c.rewardWindows) << label;
    EXPECT_EQ(home.player.played, c.cutscenes) << label;
    // The clock decides which signal is expected, not the final state. StartCutsceneShow with its
    // time over still ends InProgress and yet raises OnDoneAll, while a saved Completed within the
    // time raises OnDone.
    if (c.timeOver) {
      EXPECT_EQ(home.doneAllCount, 1) << label;
    } else {
      EXPECT_EQ(home.doneCount, 1) << label << ": the launch queue goes on";
    }
  }
}

TEST(BattlePassStates, EachWindowWearsItsSeasonsViewAndASeasonWithoutOneGoesOnWithoutIt) {
  // The two view names go into the season's content. An empty one makes the factory answer null,
  // and the state has to end without opening its window.
  struct Case {
    const char* name;
    std::string begin, end;  // the views the season's content names
    std::vector<W> windows;
    std::vector<std::string> held;
  };
  const std::vector<Case> cases = {
      {"both views",
       "bp/winter_begin",
       "bp/winter_end",
       {W::Cutscene, W::BattlePassBegin, W::BattlePassMainScreen, W::Cutscene, W::BattlePassEnd},
       {"bp/winter_begin", "bp/winter_end"}},
      {"no begin view",
       "",
       "bp/winter_end",
       {W::Cutscene, W::BattlePassMainScreen, W::Cutscene, W::BattlePassEnd},
       {"bp/winter_end"}},
      {"no views", "", "", {W::Cutscene, W::BattlePassMainScreen, W::Cutscene}, {}},
  };
  for (const auto& c : cases) {
    auto content = WinterContent();
    content[0].beginWindowView = c.begin;
    content[0].endWindowView = c.end;
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    // This start goes through the opening up to InProgress. The later one, over the same storages,
    // goes through the ending.
    HomeStart home(storage, currencies, memory, clock, content);
    home.launcher.Launch();
    home.Play();
    ASSERT_EQ(storage.State(), S::InProgress) << c.name;
    // The finish date can be read here because the first start has begun the season. The clock is
    // shared, so the second start sees its time as over.
    clock.now = storage.FinishDate().AddHours(1);
    HomeStart end(storage, currencies, memory, clock, content);
    end.launcher.Launch();
    end.Play();
    std::vector<W> own;
    // Both starts are still alive, and joining their lists gives the whole season in order. With
    // no views at all, what remains is the two cutscenes and the main screen.
    for (auto* start : {&home, &end})
      for (auto w : start->windows.opened)
        if (w != W::RewardUniversal) own.push_back(w);
    EXPECT_EQ(own, c.windows) << c.name;
    std::vector<std::string> held = home.seasonWindows.held;
    held.insert(held.end(), end.seasonWindows.held.begin(), end.seasonWindows.held.end());
    EXPECT_EQ(held, c.held) << c.name;
    EXPECT_EQ(storage.State(), S::Completed) << c.name << ": the season ends all the same";
  }
}

TEST(BattlePassStates, TheQueueGoesOnOnceTheCutsceneOfARewardClaimedFromTheMainWindowIsOver) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  HomeStart home(storage, currencies, memory, clock);
  // The launcher is not launched in this test. It learns from the window switches alone that the
  // main window was opened and then left.
  home.windows.Switch(W::BattlePassMainScreen);
  // The replay's claim of a decor piece: its cutscene takes the main window's place.
  home.windows.Switch(W::Cutscene);
  // A frame is run so that a wrong early signal would have its chance to show before the count is
  // read.
  home.rules.fibers.Frame();
  EXPECT_EQ(home.doneCount, 0) << "the queue waits beyond the cutscene";
  home.windows.Switch(W::MainWindow);
  home.rules.fibers.Frame();
  EXPECT_EQ(home.doneCount, 1);
  // A later cutscene of someone else's leaves the queue alone.
  home.windows.Switch(W::Cutscene);
  // The main window was not opened again, so this second cutscene belongs to someone else. The
  // count stays at 1 and is not raised a second time.
  home.windows.Switch(W::MainWindow);
  home.rules.fibers.Frame();
  EXPECT_EQ(home.doneCount, 1);
}

// The home panel's marker is set as a start finds the season in progress; the main
// window puts it out, and neither a claim nor new points bring it back in that scene.
TEST(BattlePassStates, OnlyAStartInProgressLightsThePanelsMarker) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  {
    HomeStart first(storage, currencies, memory, clock);
    ASSERT_TRUE(first.rules.controller.TryStartEvent());
    storage.SetState(S::InProgress);
  }
  // Set after the first start is gone, so the points are simply there when the next one begins.
  currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 120);  // steps 0 and 1 reached
  HomeStart home(storage, currencies, memory, clock);
  home.launcher.Launch();
  // The marker check rests on this: with no reward ready, an unlit marker would be correct as
  // well.
  ASSERT_EQ(home.rules.StateOf(Track::Free, 1), events::EBattlePassStepState::Ready);
  EXPECT_TRUE(home.panel.marker);
  home.panel.UpdateMarker(false);  // the main window opened
  // The id joins the track and the step, so "Free_0" is the free track's step 0, whose state is
  // checked next. Step 1 stays unclaimed, so there is still a reward to take while the marker
  // remains out.
  home.rules.currencyRewards.ObtainReward("Free_0");
  EXPECT_EQ(home.rules.StateOf(Track::Free, 0), events::EBattlePassStepState::Completed);
  EXPECT_FALSE(home.panel.marker) << "a claim";
  EXPECT_TRUE(storage.IsRewardReady()) << "a single claim leaves the flag as the last refresh set it";
  int changes = 0;
  auto changed = home.rules.progress.OnProgressChanged.Subscribe([&changes] { ++changes; });
  // More points, from 120 to 500, followed by a check of the progress.
  currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 500);
  home.rules.progress.Check();
  // Makes sure that the change was really announced. Otherwise the unlit marker below would prove
  // nothing.
  ASSERT_GT(changes, 0);
  EXPECT_FALSE(home.panel.marker) << "new points";
}

TEST(BattlePassStates, TransitionsOnlyAlongTheChain) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  HomeStart home(storage, currencies, memory, clock);
  std::vector<S> ended;
  // Gathers each state as it ends, so the test can tell a state that was entered from one that was
  // also finished.
  auto sub = home.machine.OnStateEndExecute.Subscribe([&](S s) { ended.push_back(s); });
  // Undefined leads nowhere: an Advance without a target leaves the machine where it is.
  home.machine.Run(S::Undefined);
  home.machine.Advance();
  EXPECT_EQ(home.machine.Current(), S::Undefined);
  // Run jumps to a state directly, while Advance moves along the chain and refuses a target that
  // is not the next state, including the current state itself.
  home.machine.Run(S::MainWindowOpen);
  home.machine.Advance(S::EndWindowOpen);  // not a transition from here
  home.machine.Advance(S::MainWindowOpen);
  EXPECT_EQ(home.machine.Current(), S::MainWindowOpen);
  home.machine.Advance(S::InProgress);  // no listener: ends at once
  // MainWindowOpen is not in the list: it was left by the Advance to InProgress and did not report
  // an end of its own.
  EXPECT_EQ(ended, std::vector<S>{S::InProgress});
  EXPECT_EQ(home.machine.Previous(), S::MainWindowOpen);
  // A refused move must change neither the current nor the previous state, so both are checked.
  home.machine.Advance(S::Completed);  // skips the ending
  EXPECT_EQ(home.machine.Current(), S::InProgress);
  EXPECT_EQ(home.machine.Previous(), S::MainWindowOpen);
  home.machine.Advance();  // the time ran out: the ending follows, each step done at once here
  EXPECT_NE(std::find(ended.begin(), ended.end(), S::EndCutsceneShow), ended.end());
  // The last state: advancing from it has no effect, so the chain does not start again by itself.
  home.machine.Run(S::Completed);
  home.machine.Advance();
  EXPECT_EQ(home.machine.Current(), S::Completed);
}

// A saved season that the configuration no longer lists has no condition groups: it runs
// on to its own end, its points and its golden pass kept, instead of being closed.
TEST(BattlePassStates, ASavedSeasonNoConfigurationKnowsRunsOnToItsEnd) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  // The season is written field by field because "autumn" is not in the configuration that
  // HomeStart uses, so it could not be started in the normal way.
  storage.SetIsRunning(true);
  storage.SetSeasonId("autumn");
  storage.SetIsPremiumActive(true);
  // Thirty hours ahead of the clock, so its time is not over and the start has no such reason to
  // end it.
  storage.SetFinishDate(clock.GetCurrentTime().AddHours(30));
  storage.SetState(S::InProgress);
  currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 120);
  HomeStart home(storage, currencies, memory, clock);
  home.launcher.Launch();
  home.Play();
  EXPECT_EQ(storage.SeasonId(), "autumn");
  EXPECT_TRUE(storage.IsRunning());
  EXPECT_TRUE(storage.IsPremiumActive());
  // The points are kept at 120 through the launch and thirty frames. A closed season would show up
  // here, in the running flag, or in the lost pass.
  EXPECT_EQ(currencies.GetCurrency(economy::ECurrencyType::BattlePassScore), 120);
  EXPECT_EQ(storage.State(), S::InProgress);
}

// A new season with the shop open: the opening waits for the home screen; a restart
// during the cutscene plays it again, and watching it through goes on to the begin window.
TEST(BattlePassStates, TheOpeningCutsceneWaitsForTheHomeScreenAndPlaysAgainAfterARestart) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  {
    HomeStart home(storage, currencies, memory, clock);
    // Set directly and not through Switch, so no listener is told: the shop was simply open when
    // the launch began.
    home.windows.current = W::Shop;
    home.launcher.Launch();
    // The frames are run one by one and not with Play, which would close the shop and let the
    // cutscene start.
    for (int i = 0; i < 3; ++i) home.rules.fibers.Frame();
    EXPECT_TRUE(home.player.played.empty());
    home.windows.Switch(W::MainWindow);
    home.rules.fibers.Frame();
    ASSERT_EQ(home.player.played, std::vector<std::string>{"bp/winter_opening"});
    EXPECT_EQ(home.windows.current, W::Cutscene);
    // The saved state still reads Initial while the cutscene plays; it moves on when the step is
    // over. That is why a stop at this point brings the cutscene back.
    EXPECT_EQ(storage.State(), S::Initial);
  }
  // The player in this start is new and its list empty, so the single entry below is the second
  // showing of the opening.
  HomeStart home(storage, currencies, memory, clock);
  home.launcher.Launch();
  home.Play();
  EXPECT_EQ(home.player.played, std::vector<std::string>{"bp/winter_opening"});
  EXPECT_EQ(storage.State(), S::InProgress);
}

TEST(BattlePassStates, ASkipEndsTheCutsceneStateAtOnce) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  HomeStart home(storage, currencies, memory, clock);
  home.launcher.Launch();
  // One frame is enough, as the home screen is already the current window.
  home.rules.fibers.Frame();
  ASSERT_TRUE(home.player.playing);
  home.player.Skip();
  // The state moved on and the cutscene window closed while the player still runs out
  // the skipped steps; its later finish is not heard again.
  EXPECT_EQ(storage.State(), S::StartCutsceneShow);
  EXPECT_NE(home.windows.current, W::Cutscene);
  // The player still holds the skipped cutscene, so this raises both finish events. If they were
  // heard, the state would move on a second time and the begin window would be passed over.
  home.player.Finish();
  EXPECT_EQ(storage.State(), S::StartCutsceneShow);
  home.Play();
  EXPECT_EQ(storage.State(), S::InProgress);
}

// The ending picks the complete variant exactly when the track was reached; a season
// whose cutscene is missing, or does not load, goes on without one.
TEST(BattlePassStates, TheEndingCutsceneByTrackAndContent) {
  // `played` and `loaded` are checked apart. A missing reference is never asked for, whereas one
  // that does not load appears in `loaded` and not in `played`.
  struct Case {
    const char* name;
    bool complete;
    std::string ending;
    std::string completeEnding;
    bool withContent;
    std::vector<std::string> played;
    std::vector<std::string> loaded;
  };
  const std::string kEnding = "bp/winter_ending";
  const std::string kComplete = "bp/winter_complete";
  const std::vector<Case> cases = {
      {"not complete", false, kEnding, kComplete, true, {kEnding}, {kEnding}},
      {"complete", true, kEnding, kComplete, true, {kComplete}, {kComplete}},
      {"no reference", false, "", kComplete, true, {}, {}},
      {"does not load", false, "bp/missing", kComplete, true, {}, {"bp/missing"}},
      {"no content", false, "", "", false, {}, {}},
  };
  for (const auto& c : cases) {
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    {
      HomeStart first(storage, currencies, memory, clock);
      ASSERT_TRUE(first.rules.controller.TryStartEvent());
      storage.SetState(S::InProgress);
      // Written after the season has started and before the restart, so the ending reads it as
      // saved progress.
      storage.SetIsComplete(c.complete);
    }
    clock.now = storage.FinishDate().AddHours(1);
    auto content = WinterContent();
    content[0].endingCutSceneAsset = c.ending;
    content[0].completeCutSceneAsset = c.completeEnding;
    // Leaves the provider with no seasons at all, while the storage still names one as running.
    // The ending must get past that too.
    if (!c.withContent) content.clear();
    HomeStart home(storage, currencies, memory, clock, std::move(content));
    home.launcher.Launch();
    home.Play();
    EXPECT_EQ(home.player.played, c.played) << c.name;
    EXPECT_EQ(home.graphs.loaded, c.loaded) << c.name;
    // Holds for all the rows: a cutscene that cannot be shown must not keep the season from
    // closing.
    EXPECT_EQ(storage.State(), S::Completed) << c.name;
  }
}

TEST(BattlePassCutscenes, TheStaffInstallerGivesASceneTheNoPreviewAndTheSeasonsCutscenePlayer) {
  Windows windows;
  Graphs graphs;
  graphs.known = {"a"};
  Player player(windows);
  // A scope with just the three services bound below. They are bound as interfaces before the
  // build, so the installer's classes can be resolved against them.
  engine::di::Scope scope{"EventScene"};
  scope.BindInstance(player).As<contracts::ICutscenesController>();
  scope.BindInstance(windows).As<ui::IUiController>();
  scope.BindInstance(graphs).As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>();
  CommonBattlePassEventMetaStaffInstaller(scope);
  scope.Build();

  auto& preview = scope.Resolve<IBattlePassPreviewController>();
  EXPECT_FALSE(preview.IsPreviewAble());
  bool completed = false;
  // This preview completes at once without playing anything. The meta preview controller differs:
  // when it cannot play, it never completes.
  preview.ShowPreview([&] { completed = true; });
  EXPECT_TRUE(completed) << "the buy window's preview button goes straight on";
  // The call goes through the player and graphs bound above, which the recorded load confirms.
  EXPECT_TRUE(scope.Resolve<IBattlePassCutsceneController>().TryPlayCutscene("a"));
  EXPECT_EQ(graphs.loaded, std::vector<std::string>{"a"});
}

TEST(BattlePassCutscenes, TheControllerEndsOnlyItsOwnCutsceneOnce) {
  Windows windows;
  Graphs graphs;
  graphs.known = {"a", "b"};
  Player player(windows);
  BattlePassCutsceneController controller(player, windows, graphs);
  int ends = 0;
  int starts = 0;
  int finishes = 0;
  auto end = controller.OnCutsceneEnd.Subscribe([&] { ++ends; });
  auto start = controller.OnCutSceneStart.Subscribe([&] { ++starts; });
  auto finish = controller.OnCutSceneFinish.Subscribe([&] { ++finishes; });

  // An empty reference is refused, yet the end is raised first, so whoever waits for the end is
  // not left waiting.
  EXPECT_FALSE(controller.TryPlayCutscene(""));
  EXPECT_EQ(ends, 1);  // raised before the refusal returns

  ASSERT_TRUE(controller.TryPlayCutscene("a"));
  EXPECT_EQ(starts, 1);
  // Refused for another reason: "a" is still playing. Here the end must not be raised, since it
  // would be taken for the end of "a"; the load list shows that "b" was not even fetched.
  EXPECT_FALSE(controller.TryPlayCutscene("b"));  // one at a time, nothing raised
  EXPECT_EQ(graphs.loaded, std::vector<std::string>{"a"});
  // Another feature's cutscene finishing is not ours.
  player.OnFinish.Raise(std::make_shared<contracts::CutsceneData>("other", contracts::CutsceneSteps{}));
  EXPECT_EQ(ends, 1);
  // The player left the cutscene window for another one: that window stays.
  windows.current = W::Shop;
  player.Finish();
  // The end is raised although the window has changed. Just the return to the home screen depends
  // on the cutscene window still being the current one.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(windows.current, W::Shop);

  // The finish has freed the controller, so a new request is accepted.
  EXPECT_TRUE(controller.TryPlayCutscene("b"));
  EXPECT_EQ(windows.current, W::Cutscene);
  // A skip ends the cutscene in the same way, raising the end a third time, and closes the window
  // without waiting for the player's finish.
  player.Skip();
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(windows.current, W::MainWindow);

  // Goes through the states one by one; the opening and ending cutscene states are the two in
  // which a cutscene may play.
  for (S state : {S::Undefined, S::Initial, S::StartCutsceneShow, S::StartWindowOpen, S::MainWindowOpen, S::InProgress,
                  S::EndCutsceneShow, S::EndWindowOpen, S::RewardReceive, S::Completed})
    EXPECT_EQ(controller.CanPlayCutscene(state), state == S::StartCutsceneShow || state == S::EndCutsceneShow)
        << static_cast<int>(state);
}

TEST(BattlePassCutscenes, ThePreviewPlaysTheRunningSeasonsPreview) {
  Windows windows;
  Graphs graphs;
  graphs.known = {"bp/winter_preview"};
  Player player(windows);
  BattlePassStorage storage;
  auto withPreview = WinterContent();
  auto withoutPreview = WinterContent();
  withoutPreview[0].previewCutSceneAsset.clear();
  // Two providers that differ in the preview reference alone, over one storage, so a different
  // answer can come only from the content.
  BattlePassContentDataProvider content(withPreview);
  BattlePassContentDataProvider noPreview(withoutPreview);
  BattlePassMetaPreviewController preview(storage, content, graphs, player);
  BattlePassMetaPreviewController none(storage, noPreview, graphs, player);

  EXPECT_FALSE(preview.IsPreviewAble());  // no season saved
  storage.SetSeasonId("winter");
  EXPECT_TRUE(preview.IsPreviewAble()) << "the saved season's preview, running or not";
  storage.SetIsRunning(true);
  EXPECT_TRUE(preview.IsPreviewAble());
  EXPECT_FALSE(none.IsPreviewAble());

  int completed = 0;
  none.ShowPreview([&] { ++completed; });
  EXPECT_EQ(completed, 0) << "a preview that cannot play never completes";
  EXPECT_TRUE(player.played.empty());

  // The second request while the preview plays takes over the completion of the first, so
  // `replaced` must stay at 0.
  int replaced = 0;
  preview.ShowPreview([&] { ++replaced; });
  EXPECT_EQ(player.played, std::vector<std::string>{"bp/winter_preview"});
  preview.ShowPreview([&] { ++completed; });
  EXPECT_EQ(player.played.size(), 1u) << "asked again while it plays: it plays on";
  // Done in the frame its last step ends, before the window's close is announced; once,
  // with the latest request's completion.
  player.OnBeforeFinish.Raise(player.playing);
  // OnBeforeFinish alone has been raised at this point, so the completion does not wait for
  // OnFinish.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(replaced, 0);
  // Raises OnBeforeFinish once more, together with OnFinish. The count stays at 1 because the
  // completion is used up by its first call.
  player.Finish();
  EXPECT_EQ(completed, 1);
  preview.ShowPreview([&] { ++completed; });
  EXPECT_EQ(player.played.size(), 2u) << "the next preview plays";
}

TEST(BattlePassCutscenes, APreviewWhoseCutsceneDoesNotLoadNeverCompletes) {
  Windows windows;
  Graphs graphs;  // knows no cutscene: every load gives nothing
  Player player(windows);
  BattlePassStorage storage;
  storage.SetSeasonId("winter");
  auto assets = WinterContent();
  BattlePassContentDataProvider content(assets);
  BattlePassMetaPreviewController preview(storage, content, graphs, player);
  int completed = 0;
  // The season does name a preview, so the request gets as far as the load and fails there, with
  // neither a cutscene nor a completion.
  preview.ShowPreview([&] { ++completed; });
  EXPECT_TRUE(player.played.empty());
  EXPECT_EQ(completed, 0);
  // The same controller is asked again once the graph can be found. The failed request must not
  // have left it believing that a preview is under way.
  graphs.known = {"bp/winter_preview"};
  preview.ShowPreview([&] { ++completed; });
  EXPECT_EQ(player.played.size(), 1u) << "a later request plays";
}

TEST(BattlePassCutscenes, ABadContentAssetIsLoggedAndLeftOut) {
  fakes::ErrorLog errors;
  // One good entry, one without its seasonId and one with a number where a reference belongs.
  const auto assets = ReadSeasonContentAssets(R"({"_seasons": [
      {"seasonId": "winter", "openingCutsceneAsset": "cutscenes/a"},
      {"openingCutsceneAsset": "cutscenes/b"},
      {"seasonId": "spring", "endingCutSceneAsset": 3}]})",
                                              "season_content.json");
  // A faulty entry is dropped whole: "spring" is left out although its id is fine. The entries
  // around it are still read.
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].OpeningScene(), "cutscenes/a");
  ASSERT_EQ(errors.lines.size(), 2u) << errors.All();
  // The message gives the source's name, the entry's place counted from 0 and the field, so the
  // second entry appears as _seasons[1].
  EXPECT_NE(errors.lines[0].find("season_content.json: _seasons[1].seasonId"), std::string::npos) << errors.All();
  EXPECT_NE(errors.lines[1].find("_seasons[2].endingCutSceneAsset"), std::string::npos) << errors.All();
}

}  // namespace battle_pass_states_test
