// The level scene's "Core" debug actions on a real story level, headless: what each
// does reaches the board through the level's own controllers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/boosters/preboost.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "contracts/analytics/level_analytics.h"
#include "debug/tabs/core_board_tab.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "play_session_support.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

// The actions are built by hand from the controllers that the running level scene resolves, so a
// test can call an action and then read its effect from the same scope.
class CoreBoardDebug : public ::testing::Test {
 protected:
  void SetUp() override {
    session = testing::StartSettled(testing::StoryLevel(1), 5);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null session
    // or scope. TearDown still runs, and resetting null pointers does nothing.
    ASSERT_TRUE(session);
    scope = session->GetGame().CurrentScene()->Scope();
    ASSERT_NE(scope, nullptr);
    actions = std::make_unique<debug::CoreBoardDebugActions>(
        scope->Resolve<board::IVictoryController>(), scope->Resolve<board::ILevelGoalModel>(),
        scope->Resolve<board::IBlockTipAnalyzer>(), scope->Resolve<board::IBlockTipVisualController>(),
        scope->Resolve<board::IPreboostController>(), scope->Resolve<ui::IUiController>(),
        scope->Resolve<board::ILevelContextProvider>(), scope->Resolve<board::ILevelLoader>(),
        scope->Resolve<contracts::ILevelAnalyticsHelper>());
  }
  void TearDown() override {
    // The actions were given the scene's controllers, so they go first, while the session that
    // owns the scene is still alive.
    actions.reset();
    session.reset();
  }

  int Specials() {
    int count = 0;
    // The iteration can yield null for a cell with no block, hence the check. Bombs and rainbows
    // are counted together, whichever of them a drop brings.
    for (board::IBlockModel* block : scope->Resolve<board::ILevelModel>().IterateLevel())
      if (block &&
          (block->CurrentType() == board::EBlockType::BOMB || block->CurrentType() == board::EBlockType::RAINBOW))
        ++count;
    return count;
  }

  std::unique_ptr<PlaySession> session;
  engine::di::Scope* scope = nullptr;
  std::unique_ptr<debug::CoreBoardDebugActions> actions;
};

TEST_F(CoreBoardDebug, WinAndLoseDecideTheLevelAtOnce) {
  auto& victory = scope->Resolve<board::IVictoryController>();
  // No frame is stepped between the two calls, so each must change the state by itself; the second
  // also shows that a win replaces a loss already decided.
  actions->Lose();
  EXPECT_EQ(victory.State(), board::EGameState::LOST);
  actions->Win();
  EXPECT_EQ(victory.State(), board::EGameState::WON);
  session->Advance(120);
  EXPECT_TRUE(session->LevelDecided());
}

TEST_F(CoreBoardDebug, TheMovesBoxTakesWholeNumbersOnly) {
  auto& goals = scope->Resolve<board::ILevelGoalModel>();
  const std::int32_t start = goals.Moves();
  struct Case {
    const char* text;
    bool accepted;
    std::int32_t moves;
  };
  // Spaces around a number are allowed, and a negative number is accepted but ends as 0.
  // 99999999999 is above 2147483647, the largest 32-bit value, and is refused. The last field is
  // not read for refused texts.
  const Case cases[] = {
      {"7", true, 7}, {" 12 ", true, 12}, {"-5", true, 0},           {"abc", false, 0},
      {"", false, 0}, {"3.5", false, 0},  {"99999999999", false, 0}, {"12a", false, 0},
  };
  for (const Case& c : cases) {
    // Each case begins from the same count, so a refused text is compared with the start and not
    // with what the case before it left.
    goals.SetMoves(start);
    actions->SetMoves(c.text);
    EXPECT_EQ(goals.Moves(), c.accepted ? c.moves : start) << c.text;
    EXPECT_EQ(actions->MovesText(), std::to_string(goals.Moves())) << c.text;
  }
}

TEST_F(CoreBoardDebug, PreboostsDropTheTypedCountAndAtLeastOne) {
  struct Case {
    const char* text;
    int added;
  };
  const Case cases[] = {{"", 1}, {"x", 1}, {"0", 1}, {"2", 2}};
  for (const Case& c : cases) {
    // Counted anew for each case, because the specials dropped by earlier cases may still be on
    // the board.
    const int before = Specials();
    actions->DropPreboosts(board::EPreboostType::Preboost1, c.text);
    // Waits up to 600 frames for the specials to appear and only then for the board to settle. The
    // loop stops once enough are there, so the exact comparison afterwards is what catches too
    // many.
    for (int frame = 0; frame < 600 && Specials() < before + c.added; ++frame) session->Advance(1);
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    EXPECT_EQ(Specials(), before + c.added) << "text \"" << c.text << "\"";
  }
}

// A name with no level file leaves the level on the board, but the load has already
// switched the move search off: no hint comes any more.
TEST_F(CoreBoardDebug, AnUnknownLevelNameKeepsTheLevelButEndsItsHints) {
  auto& context = scope->Resolve<board::ILevelContextProvider>();
  auto& search = scope->Resolve<board::IBlockTipAnalyzer>();
  int tips = 0;
  auto found = search.OnTipFound.Subscribe([&](const board::BlockTipData&) { ++tips; });
  const std::string before = context.GetLevelName();
  const auto board = session->PrintBoard();
  for (const char* name : {"QZ_does_not_exist", ""}) {
    actions->LoadLevel(name);
    // A search is asked for outright and given 600 frames, so the absence of a tip isn't just a
    // search that was never requested. The empty name is tried on the state the first name left.
    search.CheckPossibleCombines();
    session->Advance(600);
    EXPECT_EQ(tips, 0) << name;
  }
  EXPECT_EQ(context.GetLevelName(), before);
  EXPECT_EQ(session->PrintBoard(), board);
}

TEST_F(CoreBoardDebug, AKnownLevelNameLoadsThatLevel) {
  auto& loader = scope->Resolve<board::ILevelLoader>();
  int ready = 0;
  auto subscription = loader.OnLevelReady.Subscribe([&] { ++ready; });
  const auto board = session->PrintBoard();
  actions->LoadLevel("QZ_7");
  // Checked before any frame is stepped: the level is announced ready once, within the call
  // itself.
  EXPECT_EQ(ready, 1);
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_NE(session->PrintBoard(), board);
}

TEST_F(CoreBoardDebug, ShuffleOpensTheDeadlockWindowThatReshufflesTheBoard) {
  const auto board = session->PrintBoard();
  actions->Shuffle();
  // The board is not expected to change inside the call. Frames have to run for the window to do
  // its work before the two printouts are compared.
  session->Advance(2);
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_NE(session->PrintBoard(), board);
}

}  // namespace
}  // namespace composition
