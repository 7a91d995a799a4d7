// The reshuffle and the deadlock control: a new layout keeps the chips and has a move and no
// ready match; a board that cannot change gives up after eighteen attempts and loses the
// level; a search that finds nothing opens the deadlock window once, which reshuffles and
// closes itself; moves, wins and losses stop or skip the search.
#include <gtest/gtest.h>

#include <map>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/activation/swap_chains.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/hints/block_shuffle.h"
#include "board/hints/block_tip_controller.h"
#include "board/hints/presentation/block_deadlock_window.h"
#include "board/loop/interaction_context.h"
#include "board/model/position_patterns.h"
#include "board/presentation/presentation_test_support.h"
#include "contracts/analytics/level_analytics.h"
#include "hints_test_support.h"

namespace {

using namespace board;
using namespace hints_test;

class CountingReshuffles : public contracts::ILevelAnalyticsHelper {
 public:
  void UpdateReshuffleCounter() override { ++count; }
  int count = 0;
};

class IdleSwapHandler : public ISwapMovementHandler {
 public:
  void TrySwap(const SwapModel&) override {}
};

class HintWindowListener : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override { ++opened; }
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override { ++backs; }
  int opened = 0;
  int backs = 0;
};

struct ShuffleScene {
  explicit ShuffleScene(const std::vector<std::string>& rows, std::int32_t seed = 11)
      : board(rows),
        search(board.model),
        fibers(world.scene),
        canPosition({&square, &line}),
        shuffle(board.model, board.factory, nullptr, search.analyzer, canPosition, context, mechanics, fibers, random),
        noMoves(shuffle, windows, victory) {
    random.SetSeed(seed);
    mechanics.SetStateMechanicController(true, false);
    subs += shuffle.OnLevelRegenerated.Subscribe([this] { ++regenerated; });
    subs += shuffle.OnNotRegenerated.Subscribe([this] { ++notRegenerated; });
    subs += victory.OnLoose.Subscribe([this] { ++losses; });
  }
  ~ShuffleScene() {
    noMoves.Dispose();
    shuffle.Dispose();
    fibers.Dispose();
  }
  // Frames until the reshuffle ends (at most five seconds).
  void RunShuffle() {
    for (int i = 0; i < 300 && regenerated + notRegenerated == 0; ++i) world.Step();
  }
  // Each cell's block: its letter-free description "type/colour".
  std::map<std::string, std::string> Layout() const {
    std::map<std::string, std::string> layout;
    for (IBlockModel* block : board.model.IterateLevel())
      if (block != nullptr)
        layout[activation_test::Cell(block->Position())] = std::to_string(static_cast<int>(block->CurrentType())) +
                                                           "/" + std::to_string(static_cast<int>(block->Chip()));
    return layout;
  }
  std::map<std::string, int> Colours() const {
    std::map<std::string, int> counts;
    for (const auto& [cell, what] : Layout()) ++counts[what];
    return counts;
  }
  // A line of three or a square of one colour among the coloured blocks.
  bool HasReadyShape() const {
    const RectInt size = board.model.Size();
    const auto colour = [&](std::int32_t x, std::int32_t y) {
      const IBlockModel* b = board.model.GetBlockOrDefault({x, y});
      return b == nullptr ? EChipType::NONE : b->Chip();
    };
    for (std::int32_t x = 0; x < size.width; ++x)
      for (std::int32_t y = 0; y < size.height; ++y) {
        const EChipType c = colour(x, y);
        if (c == EChipType::NONE) continue;
        if ((colour(x + 1, y) == c && colour(x + 2, y) == c) || (colour(x, y + 1) == c && colour(x, y + 2) == c) ||
            (colour(x + 1, y) == c && colour(x, y + 1) == c && colour(x + 1, y + 1) == c))
          return true;
      }
    return false;
  }

  presentation_test::World world;
  activation_test::TextBoard board;
  MoveSearch search;
  InteractionContext context;
  StateMechanicController mechanics;
  app::FiberManager fibers;
  SquarePositionPattern square;
  LinePositionPattern line;
  CanPositionController canPosition;
  board_test::FixedTime seedTime;
  app::SeedRandom random{seedTime};
  board::testing::RecordingWindows windows;
  board::testing::FakeVictoryController victory;
  BlockShuffleController shuffle;
  NoMovesController noMoves;
  engine::SubscriptionBag subs;
  int regenerated = 0;
  int notRegenerated = 0;
  int losses = 0;
};

TEST(Reshuffle, KeepsEveryChipAndGivesALayoutWithAMoveAndNoReadyMatch) {
  // The deadlocked board with a box and an ice-covered red chip that keep their cells.
  const std::vector<std::string> rows = {"BBRGG", "YGXGR", "RYBBY", "RGIYY", "YYRGB"};
  ShuffleScene scene(rows);
  ASSERT_FALSE(scene.search.analyzer.CheckExistsPossibleCombines());
  const auto before = scene.Layout();
  scene.shuffle.TryShuffle();
  EXPECT_FALSE(scene.mechanics.IsRun());
  scene.RunShuffle();
  ASSERT_EQ(scene.regenerated, 1);
  EXPECT_EQ(scene.notRegenerated, 0);
  EXPECT_EQ(scene.Colours(), ShuffleScene(rows).Colours());
  const auto after = scene.Layout();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [cell, what] : before) {
    ASSERT_EQ(after.count(cell), 1u) << cell;
    // Plain chips stay plain chips; the box and the ice keep their cell and colour.
    if (what.rfind("0/", 0) == 0)
      EXPECT_EQ(after.at(cell).substr(0, 2), "0/") << cell;
    else
      EXPECT_EQ(after.at(cell), what) << cell;
  }
  EXPECT_NE(after, before);
  EXPECT_FALSE(scene.HasReadyShape());
  EXPECT_TRUE(scene.search.analyzer.CheckExistsPossibleCombines());
  EXPECT_TRUE(scene.context.LockedFrames().empty());
  EXPECT_TRUE(scene.mechanics.IsRun());

  // The same seed and the same board give the same layout.
  ShuffleScene again(rows);
  again.shuffle.TryShuffle();
  again.RunShuffle();
  EXPECT_EQ(again.Layout(), after);
}

TEST(Reshuffle, ABoardThatCannotChangeGivesUpAfterEighteenAttemptsAndLosesTheLevel) {
  ShuffleScene scene({"XX", "XX"});
  scene.shuffle.TryShuffle();
  // One attempt per frame after the clearing pause and the set-up frame.
  for (int i = 0; i < 200 && scene.shuffle.FailedAttempts() < 17; ++i) scene.world.Step();
  ASSERT_EQ(scene.shuffle.FailedAttempts(), 17);
  scene.world.Step();
  EXPECT_EQ(scene.shuffle.FailedAttempts(), 18);
  // The give-up waits before it tells.
  EXPECT_EQ(scene.notRegenerated, 0);
  scene.RunShuffle();
  EXPECT_EQ(scene.shuffle.FailedAttempts(), 18);
  EXPECT_EQ(scene.notRegenerated, 1);
  EXPECT_EQ(scene.regenerated, 0);
  EXPECT_EQ(scene.victory.State(), EGameState::LOST);
  EXPECT_EQ(scene.losses, 0);
  EXPECT_EQ(scene.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::PlayLevel});
  EXPECT_EQ(scene.context.LockedFrames().size(), 4u);
  EXPECT_TRUE(scene.mechanics.IsRun());
}

struct ControlledScene : ShuffleScene {
  explicit ControlledScene(const std::vector<std::string>& rows)
      : ShuffleScene(rows),
        controller(context, nullptr, victory, windows, nullptr, shuffle, nullptr, search.analyzer, swaps, &reshuffles) {
    search.analyzer.SetEnable(true);
    subs += search.analyzer.OnTipFound.Subscribe([this](const BlockTipData&) { ++tips; });
  }
  ~ControlledScene() { controller.Dispose(); }
  void Scan() {
    for (int i = 0; i < 10; ++i) search.analyzer.CustomFixedUpdate(0.02f);
  }

  IdleSwapHandler swaps;
  CountingReshuffles reshuffles;
  BlockTipController controller;
  int tips = 0;
};

TEST(HintControl, ADeadlockAfterAMoveOpensTheDeadlockWindowOnce) {
  ControlledScene scene(kDeadlocked);
  // The board settles after the move.
  scene.context.OnFreeMechanics.Raise(true);
  scene.Scan();
  scene.Scan();
  EXPECT_EQ(scene.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::BlockDeadlock});
  EXPECT_EQ(scene.reshuffles.count, 1);
  EXPECT_EQ(scene.tips, 0);

  // The window reshuffles when it has opened and closes itself 0.4 s later.
  ui::LazyView<BlockDeadlockWindowView> view([&scene]() -> BlockDeadlockWindowView& {
    return scene.world.scene.CreateObject("BlockDeadlock").AddComponent<BlockDeadlockWindowView>();
  });
  BlockDeadlockWindow window(view, scene.shuffle);
  HintWindowListener listener;
  window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
  EXPECT_EQ(listener.opened, 1);
  EXPECT_TRUE(scene.shuffle.IsShuffling());
  window.CustomUpdate(0.3f);
  EXPECT_EQ(listener.backs, 0);
  window.CustomUpdate(0.15f);
  window.CustomUpdate(0.15f);
  EXPECT_EQ(listener.backs, 1);
  // A successful reshuffle searches again and finds a move.
  scene.RunShuffle();
  ASSERT_EQ(scene.regenerated, 1);
  scene.Scan();
  EXPECT_EQ(scene.tips, 1);
  EXPECT_EQ(scene.windows.opened.size(), 1u);
  view.Dispose();
}

TEST(HintControl, MovesStopTheSearchAndADecidedLevelStartsNone) {
  ControlledScene scene({"RRGR", "GBYB"});
  // A reversed swipe searches again at once; an accepted one stops the search unraised.
  scene.context.OnActionInput.Raise(false);
  EXPECT_TRUE(scene.search.analyzer.IsScanning());
  scene.swaps.OnActionPerformed.Raise();
  EXPECT_FALSE(scene.search.analyzer.IsScanning());
  scene.context.OnFreeMechanics.Raise(false);
  scene.context.OnActionInput.Raise(true);
  scene.Scan();
  EXPECT_EQ(scene.tips, 0);
  // A settle with the level undecided finds the move.
  scene.context.OnFreeMechanics.Raise(false);
  scene.Scan();
  EXPECT_EQ(scene.tips, 1);
  // Lost: a settle starts nothing. Won: the search is off for good.
  scene.victory.SetState(EGameState::LOST);
  scene.context.OnFreeMechanics.Raise(false);
  EXPECT_FALSE(scene.search.analyzer.IsScanning());
  scene.victory.ResetState();
  scene.victory.ForceWin();
  scene.victory.ResetState();
  scene.context.OnFreeMechanics.Raise(false);
  scene.context.OnActionInput.Raise(false);
  EXPECT_FALSE(scene.search.analyzer.IsScanning());
  EXPECT_FALSE(scene.search.analyzer.IsEnabled());
}

}  // namespace
