// The battle pass's panels in a level: when the briefing, the golden-pass offer beside
// the buy-moves window and the fail warning show, and what they do.
#include "events/battle_pass/level/presentation/battle_pass_level.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/fiber_test_double.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/host_fakes.h"
#include "board/sequences/level_attempts.h"
#include "economy/extra_moves/buy_moves.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass_test_support.h"
#include "ui/windows/screen_blockers.h"

namespace battle_pass_level_test {

using namespace bp_testing;

// Stands in for the level's attempt counter, which starts at 1. Tests move it through Load so that
// listeners hear of the change.
class Attempts : public board::ILevelAttemptController {
 public:
  std::int32_t GetCurrentLevelAttempt() const override { return counter; }
  void OnLevelFinish(board::ELevelFinishCondition) override {}
  void Load(std::int32_t value) {
    // The value is set before the event is raised, so a listener that reads the counter back sees
    // the new attempt.
    counter = value;
    OnLevelAttemptChanged.Raise();
  }
  std::int32_t counter = 1;
};

// The number of purchases is a plain field the test sets before asking the panel. No event goes
// with it.
class BuyMoves : public economy::IBuyMovesController {
 public:
  std::int32_t MovesPurchaseIndex() const override { return purchases; }
  std::int32_t purchases = 0;
};

class Attach : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// Records window requests without opening anything. Queued and single opens go to separate lists,
// so a test can tell which way a window was asked for.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::BuyMoves; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { enqueued.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { single.push_back(type); }
  void BackOnce() override {}
  void BackFull() override {}
  std::vector<ui::EWindowType> enqueued;
  std::vector<ui::EWindowType> single;
};

class Bubble : public IBattlePassWarningBubbleView {
 public:
  void SetScores(std::int32_t value) override { scores = value; }
  // Starts at -1 so that a bubble that was never given a score differs from one given 0.
  std::int32_t scores = -1;
};

class Bubbles : public IBattlePassWarningBubbleViewFactory {
 public:
  IBattlePassWarningBubbleView& Create() override { return made.emplace_back(); }
  // Create returns references into the vector, and growth beyond the reserved eight would move the
  // bubbles and leave those references dangling. A test that needs more has to raise this number.
  Bubbles() { made.reserve(8); }  // the bubbles handed out stay where they are
  std::vector<Bubble> made;
};

// The views are never needed to decide whether a panel shows.
template <typename View>
ui::LazyView<View> NoView() {
  // Making the view throws, so a panel that touches it while deciding fails the test. The explicit
  // return type is needed because the body returns nothing.
  return ui::LazyView<View>([]() -> View& { throw std::logic_error("the view was made"); });
}

// Only onSale matters to these tests. The purchase itself does nothing and the price is empty.
class PassSale : public IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return onSale; }
  void TryBuyPremium() override {}
  std::string PriceText() const override { return {}; }
  bool onSale = true;
};

// A running Hard level with the battle pass parts wired together. The members are ordered so that
// each is built after those it is given: helper needs attempts, and scores needs nearly everything
// above it.
struct Level {
  Level() {
    database.texts[config::EConfigType::BattlePass] = kWinterSeason;
    // The body runs after scores has been built from config, so the record is loaded only once the
    // whole set is wired. The text has to be stored first.
    config.Initialize();
    // The running flag is set by hand, so the clock and the season's dates play no part in whether
    // panels show.
    storage.SetIsRunning(true);
    level.SetLevel(board::ELevelDifficulty::HARD, {});
  }
  Clock clock;
  TextConfigDatabase database;
  storage::PlayerProgressStorage progressStorage;
  NoFetchables fetchables;
  app::TimeParser parser;
  BattlePassConfigProvider config{database, clock, progressStorage, fetchables, parser};
  BattlePassStorage storage;
  economy::CurrencyStorage currencies;
  board::testing::FakeVictoryController victory;
  board::testing::RecordLevelModel level;
  Attempts attempts;
  BattlePassCoreHelper helper{attempts};
  BattlePassCoreScoreController scores{config, victory, storage, level, currencies, attempts, helper};
  Attach attach;
};

TEST(BattlePassLevelPanels, TheBriefingShowsOnTheFirstTwoAttemptsOfARunningSeason) {
  struct Case {
    bool running;
    bool complete;
    std::int32_t attemptCounter;  // as the level's counter reports it, from 1
    bool shown;
  };
  // Counters 1 and 2 show the briefing and 3 does not. A counter of -1, below the normal range,
  // still counts as early. A season that is not running or is already complete hides it even on
  // the first attempt.
  const std::vector<Case> cases = {
      {true, false, 1, true},  {true, false, 2, true},   {true, false, 3, false},
      {true, false, -1, true}, {false, false, 1, false}, {true, true, 1, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own Level, so flags and the attempt cannot carry over.
    Level level;
    level.storage.SetIsRunning(c.running);
    level.storage.SetIsComplete(c.complete);
    // The helper already exists by now and is handed the same attempts object, so the new counter
    // reaches the panel through it.
    level.attempts.Load(c.attemptCounter);
    auto view = NoView<BattlePassBriefingPanelView>();
    BattlePassBriefingPanel panel(view, level.storage, level.helper, level.attach);
    EXPECT_EQ(panel.CanShow(), c.shown) << "running " << c.running << ", complete " << c.complete << ", attempt "
                                        << c.attemptCounter;
  }
}

TEST(BattlePassLevelPanels, TheGoldenPassIsOfferedWhenMovesRunOutOnlyBeforeAnyPurchaseOfMoves) {
  struct Case {
    bool onSale;
    std::int32_t movesBought;
    bool shown;
  };
  // Both conditions are needed: the pass on sale and no moves bought. One purchase hides the offer
  // as surely as three.
  const std::vector<Case> cases = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {true, 3, false}};
  for (const auto& c : cases) {
    Level level;
    PassSale sale;
    sale.onSale = c.onSale;
    BuyMoves buyMoves;
    buyMoves.purchases = c.movesBought;
    Windows windows;
    EventBattlePassAnalyticsHelper analytics(level.storage, level.clock);
    auto view = NoView<BattlePassMovesEndedPanelView>();
    BattlePassMovesEndedPanel panel(view, sale, windows, analytics, buyMoves, level.attach);
    EXPECT_EQ(panel.CanShow(), c.shown) << "on sale " << c.onSale << ", bought " << c.movesBought;
  }
}

TEST(BattlePassLevelPanels, TheOfferQueuesTheGoldenPassWindowOverTheMovesWindowNamingWhereItCameFrom) {
  Level level;
  BuyMoves buyMoves;
  Windows windows;
  PassSale sale;
  EventBattlePassAnalyticsHelper analytics(level.storage, level.clock);
  auto view = NoView<BattlePassMovesEndedPanelView>();
  BattlePassMovesEndedPanel panel(view, sale, windows, analytics, buyMoves, level.attach);
  // The action is run directly, without asking CanShow, so this covers only what the button does.
  panel.HandlePanelAction();
  // Exactly one window is queued. An entry in the single list would mean the moves window had been
  // replaced.
  EXPECT_EQ(windows.enqueued, std::vector<ui::EWindowType>{ui::EWindowType::BattlePassBuyPremium});
  EXPECT_TRUE(windows.single.empty()) << "the moves window stays under it";
  // The analytics helper has to know the pair: the window now opened and the place it was opened
  // from. These strings are the reported names, so renaming one changes the reported data.
  EXPECT_EQ(analytics.CurrentWindow(), std::optional<std::string>("BuyGoldTicket"));
  EXPECT_EQ(analytics.PreviousWindow(), std::optional<std::string>("core_fail"));
}

TEST(BattlePassLevelPanels, TheFailWarningOffersThePointsAtStakeWhileTheyStillCount) {
  struct Case {
    bool running;
    bool complete;
    // Counted from 1, while the score table is indexed from 0: counter 1 gives the 30 and counter
    // 3 the 10.
    std::int32_t attemptCounter;
    // Multiplies the attempt's score: 2 on the second attempt turns 20 into 40. With 0 no points
    // are at stake, so the warning stays hidden.
    std::int32_t modifier;
    bool shown;
    std::int32_t points;  // in the bubble
  };
  // Hard scores 30, 20, 10 by attempt; the third attempt is the last that earns a reward.
  const std::vector<Case> cases = {
      {true, false, 1, 1, true, 30}, {true, false, 3, 1, true, 10},  {true, false, 4, 1, false, 0},
      {true, false, 1, 0, false, 0}, {false, false, 1, 1, false, 0}, {true, true, 1, 1, false, 0},
      {true, false, 2, 2, true, 40},
  };
  for (const auto& c : cases) {
    Level level;
    level.storage.SetIsRunning(c.running);
    level.storage.SetIsComplete(c.complete);
    level.storage.SetPointsModifier(c.modifier);
    // Loaded after the flags and the modifier but before the question, since the points depend on
    // the attempt.
    level.attempts.Load(c.attemptCounter);
    Bubbles bubbles;
    BattlePassLevelFailWarning warning(bubbles, level.storage, level.helper, level.scores, level.config);
    const std::string label = "running " + std::to_string(c.running) + ", complete " + std::to_string(c.complete) +
                              ", attempt " + std::to_string(c.attemptCounter) + ", modifier " +
                              std::to_string(c.modifier);
    EXPECT_EQ(warning.WarningType(), board::ELevelWarningType::EventBattlePass);
    // The mediator asks for content only from a warning that can show.
    board::IRedorevBubbleContent* content = warning.CanShow() ? warning.TryCreateWarning() : nullptr;
    // Content has to exist exactly when the warning can show, so null here means CanShow refused,
    // or that no content was made.
    EXPECT_EQ(content != nullptr, c.shown) << label;
    if (!c.shown) {
      // A refused warning must not have called the factory, since each call makes another bubble.
      EXPECT_TRUE(bubbles.made.empty()) << label << ": no bubble made for nothing";
      continue;
    }
    ASSERT_EQ(bubbles.made.size(), 1u) << label;
    // The content handed back is the factory's own bubble, not a copy, so the score checked next
    // is the one that would be displayed.
    EXPECT_EQ(content, &bubbles.made[0]);
    EXPECT_EQ(bubbles.made[0].scores, c.points) << label;
    // Asked again (a second refusal later in the level): a fresh bubble each time.
    warning.TryCreateWarning();
    EXPECT_EQ(bubbles.made.size(), 2u) << label;
  }
}

// Adds 1 for each block and takes 1 off for each release, so 0 at the end means the two were
// balanced, and a second block would show as 2.
class TouchBlocker : public ui::IScreenTouchBlocker {
 public:
  void BlockInput(bool block) override { blocks += block ? 1 : -1; }
  int blocks = 0;
};

// Only the skipped flag is kept. It is how the window tells the rest of the finish sequence to be
// cut short.
class SkipFlags : public board::ISOLauncherData {
 public:
  bool IsSkipped() const override { return skipped; }
  void SetIsSkipped(bool value) override { skipped = value; }
  bool RunNextLevel() const override { return false; }
  void SetRunNextLevel(bool) override {}
  void Clear() override {}
  bool skipped = false;
};

// The window's hooks, as the window stack calls them.
class OpenedRewardWindow : public BattlePassLevelRewardWindow {
 public:
  using BattlePassLevelRewardWindow::BattlePassLevelRewardWindow;
  // The hooks are reached through a subclass, so the test can open and close the window without a
  // window stack.
  void Opened() { OnAfterOpen(); }
  void Closing() { OnBeforeClose(); }
};

TEST(BattlePassLevelPanels, ThePointsWindowReportsClosedByTimeOrByATapThatSkipsTheRest) {
  // The time-out and the tap each report once while the window is open; the step moves
  // on at the first report.
  struct Case {
    const char* name;
    int tapFrame;  // -1: no tap; frames of 0.02 s after the window opened
    // The frames at which OnClosed is expected, in order. There can be two, one for the tap and
    // one for the time-out.
    std::vector<int> closedFrames;
    bool skipped;
  };
  // At 0.02 s a frame, the time-out at frame 135 is 2.7 s. A tap at frame 15 is held until frame
  // 30, the 0.6 s minimum, while one at frame 50 is past it and reports on the next frame. A tap
  // does not cancel the time-out, so 135 appears in every row.
  const std::vector<Case> cases = {
      {"no tap", -1, {135}, false},
      {"a tap at 0.3 s waits for 0.6 s", 15, {30, 135}, true},
      {"a tap at 1 s", 50, {51, 135}, true},
      {"a tap after the time-out still skips the rest", 200, {135, 201}, true},
  };
  for (const auto& c : cases) {
    app::testing::FiberTestDouble fibers;
    TouchBlocker blocker;
    SkipFlags flags;
    auto view = NoView<BattlePassLevelRewardWindowView>();
    OpenedRewardWindow window(view, flags, blocker, fibers);
    std::vector<int> closedAt;
    // The frame is noted when the report arrives. The returned subscription is kept in a variable
    // so that it lasts through the loop.
    auto sub = window.OnClosed.Subscribe([&] { closedAt.push_back(static_cast<int>(fibers.FrameIndex())); });
    window.Opened();
    EXPECT_EQ(blocker.blocks, 1) << c.name << ": the whole screen takes the tap";
    // 220 frames run past the latest expected report, at 201, so a stray extra one would also be
    // counted.
    for (int frame = 1; frame <= 220; ++frame) {
      // The tap is raised before the frame is advanced, so the window's fibers can act on it from
      // that frame on.
      if (frame == c.tapFrame) blocker.OnTouch.Raise();
      fibers.Frame();
    }
    // The sizes have to match before the loop below indexes both lists.
    ASSERT_EQ(closedAt.size(), c.closedFrames.size()) << c.name;
    // One frame of slack lets a report land on either side of its time.
    for (std::size_t i = 0; i < closedAt.size(); ++i) EXPECT_NEAR(closedAt[i], c.closedFrames[i], 1) << c.name;
    EXPECT_EQ(flags.skipped, c.skipped) << c.name;
    // Closing has to give back the block taken on opening, or the screen would stay deaf to
    // touches.
    window.Closing();
    EXPECT_EQ(blocker.blocks, 0) << c.name;
    blocker.OnTouch.Raise();
    // A few frames are run because a tap may be reported a frame later, so an immediate check
    // could miss it.
    fibers.Frame(5);
    EXPECT_EQ(closedAt.size(), c.closedFrames.size()) << c.name << ": closed, it hears no more taps";
  }

  // Closed before its time runs out (the next step's window came), it reports nothing more.
  app::testing::FiberTestDouble fibers;
  TouchBlocker blocker;
  SkipFlags flags;
  auto view = NoView<BattlePassLevelRewardWindowView>();
  OpenedRewardWindow window(view, flags, blocker, fibers);
  int closed = 0;
  auto sub = window.OnClosed.Subscribe([&] { ++closed; });
  window.Opened();
  // 20 frames are 0.4 s, so the tap comes before the 0.6 s minimum. The 15 frames after it reach
  // frame 35, past frame 30 where the held tap reports.
  fibers.Frame(20);
  blocker.OnTouch.Raise();
  fibers.Frame(15);
  EXPECT_EQ(closed, 1);
  window.Closing();
  // These frames run far past 135. The count stays at 1, so closing has to stop the pending
  // time-out as well as the taps.
  fibers.Frame(200);
  EXPECT_EQ(closed, 1);
}

}  // namespace battle_pass_level_test
