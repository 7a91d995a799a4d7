// The season's presentation resumes after a restart with the state after the saved one.
#include <gtest/gtest.h>

#include <vector>

#include "events/battle_pass_test_support.h"

namespace {

using namespace bp_testing;
using S = events::EBattlePassEventState;
using W = ui::EWindowType;

// A window stack of one window above the home screen; every switch is announced.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { OpenSingle(type); }
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back(type);
    Switch(type);
  }
  void BackOnce() override { Switch(W::MainWindow); }
  void BackFull() override { Switch(W::MainWindow); }
  void Switch(ui::EWindowType type) {
    const auto old = current;
    current = type;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(type, old);
  }
  ui::EWindowType current = W::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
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
  void BuyPremium() override {}
  std::string PriceText() const override { return {}; }
};

class NoAutoOpen : public IBattlePassAutoOpenController {
 public:
  bool TryOpenWindow() override { return false; }
};

// One home-scene start over the saved season.
struct HomeStart {
  HomeStart(BattlePassStorage& storage, economy::CurrencyStorage& currencies, economy::RewardMemoryStorage& memory,
            Clock& clock)
      : rules(storage, currencies, memory, transactions, clock, kWinterSeason),
        beginWindow(windows, rules.fibers),
        mainWindow(windows),
        endWindow(windows, rules.fibers),
        receive(rules.completeRewards),
        machine({&initial, &startCutscene, &beginWindow, &mainWindow, &endCutscene, &endWindow, &receive}),
        launcher(rules.controller, rules.time, rules.progress, rules.steps, storage, machine, panel, autoOpen, store,
                 {&rules.currencyRewards}, rules.fibers, rules.config, rules.rewardConfig, analytics) {
    windows.listeners = {&beginWindow, &endWindow, &mainWindow, &rules.rewardView, &launcher};
    done = launcher.OnDone.Subscribe([this] { ++doneCount; });
    doneAll = launcher.OnDoneAll.Subscribe([this] { ++doneAllCount; });
  }

  // The player closes whatever the battle pass opens, frame after frame.
  void Play(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      rules.fibers.Frame();
      if (windows.current != W::MainWindow) windows.Switch(W::MainWindow);
      if (rules.window.shown.size() > rewardsClosed) {
        ++rewardsClosed;
        windows.Switch(W::RewardUniversal);
        windows.Switch(W::MainWindow);
      }
    }
  }

  fakes::CountingTransactions transactions;
  HomeRules rules;
  Windows windows;
  Panel panel;
  NoAutoOpen autoOpen;
  NoStore store;
  EventBattlePassAnalyticsHelper analytics{rules.storage, rules.clock};
  EventStateInitialListener initial;
  EventStateShowStartCutsceneListener startCutscene;
  EventStateStartWindowOpenListener beginWindow;
  EventStateMainWindowOpenListener mainWindow;
  EventStateShowEndCutsceneListener endCutscene;
  EventStateEndWindowOpenListener endWindow;
  EventStateReceiveRewardListener receive;
  BattlePassEventStateController machine;
  BattlePassEventLauncher launcher;
  std::size_t rewardsClosed = 0;
  int doneCount = 0;
  int doneAllCount = 0;
  engine::Subscription done;
  engine::Subscription doneAll;
};

TEST(BattlePassStates, AStartResumesWithTheStateAfterTheSavedOne) {
  struct Case {
    S saved;
    bool timeOver;
    std::vector<W> windows;  // the battle pass's own windows, in order
    S end;
    bool running;
    bool panel;
    std::size_t rewardWindows;  // the claim at the season's end shows what was reached
  };
  const std::vector<Case> cases = {
      {S::Initial, false, {W::BattlePassBegin, W::BattlePassMainScreen}, S::InProgress, true, true, 0},
      {S::StartCutsceneShow, false, {W::BattlePassBegin, W::BattlePassMainScreen}, S::InProgress, true, true, 0},
      {S::StartWindowOpen, false, {W::BattlePassMainScreen}, S::InProgress, true, true, 0},
      {S::MainWindowOpen, false, {}, S::InProgress, true, true, 0},
      {S::InProgress, false, {}, S::InProgress, true, true, 0},
      {S::InProgress, true, {W::BattlePassEnd}, S::Completed, false, false, 1},
      {S::EndCutsceneShow, true, {W::BattlePassEnd}, S::Completed, false, false, 1},
      {S::EndWindowOpen, true, {}, S::Completed, false, false, 1},
      {S::RewardReceive, true, {}, S::Completed, false, false, 0},
  };
  for (const auto& c : cases) {
    Clock clock;
    BattlePassStorage storage;
    economy::CurrencyStorage currencies;
    economy::RewardMemoryStorage memory;
    {
      HomeStart first(storage, currencies, memory, clock);
      ASSERT_TRUE(first.rules.controller.TryStartEvent());
      storage.SetState(c.saved);
    }
    if (c.timeOver) clock.now = storage.FinishDate().AddHours(1);
    HomeStart home(storage, currencies, memory, clock);
    home.launcher.Launch();
    home.Play();
    std::vector<W> own;
    for (auto w : home.windows.opened)
      if (w != W::RewardUniversal) own.push_back(w);
    const std::string label = std::to_string(static_cast<int>(c.saved)) + (c.timeOver ? " (time over)" : "");
    EXPECT_EQ(own, c.windows) << label;
    EXPECT_EQ(storage.State(), c.end) << label;
    EXPECT_EQ(storage.IsRunning(), c.running) << label;
    EXPECT_EQ(home.panel.shown, c.panel) << label;
    EXPECT_EQ(home.rules.window.shown.size(), c.rewardWindows) << label;
    if (c.timeOver) {
      EXPECT_EQ(home.doneAllCount, 1) << label;
    }
  }
}

TEST(BattlePassStates, TransitionsOnlyAlongTheChain) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  HomeStart home(storage, currencies, memory, clock);
  std::vector<S> ended;
  auto sub = home.machine.OnStateEndExecute.Subscribe([&](S s) { ended.push_back(s); });
  home.machine.Run(S::Undefined);
  home.machine.Advance();
  EXPECT_EQ(home.machine.Current(), S::Undefined);
  home.machine.Run(S::MainWindowOpen);
  home.machine.Advance(S::EndWindowOpen);  // not a transition from here
  home.machine.Advance(S::MainWindowOpen);
  EXPECT_EQ(home.machine.Current(), S::MainWindowOpen);
  home.machine.Advance(S::InProgress);  // no listener: ends at once
  EXPECT_EQ(ended, std::vector<S>{S::InProgress});
  home.machine.Run(S::Completed);
  home.machine.Advance();
  EXPECT_EQ(home.machine.Current(), S::Completed);
}

TEST(BattlePassStates, ASavedSeasonNoConfigurationKnowsIsClosedAndLogged) {
  Clock clock;
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  economy::RewardMemoryStorage memory;
  storage.SetIsRunning(true);
  storage.SetSeasonId("autumn");
  storage.SetFinishDate(engine::DateTime{2026, 11, 30, 0, 0});
  storage.SetState(S::InProgress);
  HomeStart home(storage, currencies, memory, clock);
  home.launcher.Launch();
  home.Play();
  // The unknown season is closed and the season of the open window begins.
  EXPECT_EQ(storage.SeasonId(), "winter");
  EXPECT_EQ(storage.State(), S::InProgress);
  EXPECT_TRUE(home.rules.window.shown.empty());
}

}  // namespace
