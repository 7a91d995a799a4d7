// The move hint in the real story level scene: once the board has settled and waited, the
// hint shows a move that plays; the move takes it away, it comes back after the next settle,
// and a tool taking hold of the board takes it away too; a scripted run picks the same hints
// every time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/scene_context.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/hints/presentation/block_tip_visual_data.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/tools/presentation/tool_panel_view.h"
#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "play_session_support.h"
#include "storage/player_records.h"

namespace composition {
namespace {

TEST(HintsInTheLevelScene, ShowAfterTheWaitPlayAndLeaveWithAMoveOrATool) {
  auto session = testing::StartSettled(testing::StoryLevel(1), 5);
  ASSERT_TRUE(session);
  auto* scope = session->GetGame().CurrentScene()->Scope();
  auto& visuals = scope->Resolve<board::IBlockTipVisualController>();
  auto& analyzer = scope->Resolve<board::IBlockTipAnalyzer>();
  const float wait = scope->Resolve<board::IBlockTipVisualInfoDatabase>().Before_delay();
  const int waitFrames = static_cast<int>(wait * 60.0f);

  int shown = 0, removed = 0, firstShown = -1, foundAt = -1, removedAt = -1;
  std::optional<PlayAction> hinted;
  auto found = analyzer.OnTipFound.Subscribe([&](const board::BlockTipData& tip) {
    foundAt = session->Frame();
    hinted = PlayAction{tip.MainBlock->Position(),
                        tip.SwipeDirection == board::Vector2Int{0, 0} ? PlayAction::Kind::Tap : PlayAction::Kind::Swipe,
                        tip.SwipeDirection};
  });
  auto add = visuals.OnAddTipVisual.Subscribe([&](board::IBlockTipVisualEffect&) {
    if (shown++ == 0) firstShown = session->Frame();
  });
  auto remove = visuals.OnRemoveTipVisual.Subscribe([&](board::IBlockTipVisualEffect&) {
    if (removed++ == 0) removedAt = session->Frame();
  });

  // The first search ran while the level began; a first move starts a search seen here.
  auto& goals = scope->Resolve<board::ILevelGoalModel>();
  const auto first = session->BestMove();
  ASSERT_TRUE(first);
  ASSERT_TRUE(session->Play(*first)) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  shown = 0;
  removed = 0;
  session->Advance(waitFrames + 120);
  ASSERT_TRUE(hinted) << "the settled board was searched";
  ASSERT_GT(shown, 0) << "a hint shows on a board that waits";
  EXPECT_GE(firstShown - foundAt, waitFrames - 1) << "not before the wait";

  // The hinted move is one the board takes: a counted move.
  const std::int32_t moves = goals.Moves();
  ASSERT_TRUE(session->Play(*hinted)) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  // Before the settled board's next search, which would replace the hint anyway.
  ASSERT_GT(removed, 0);
  EXPECT_LT(removedAt, foundAt) << "the move takes the hint away";
  EXPECT_EQ(goals.Moves(), moves - 1);

  shown = 0;
  session->Advance(waitFrames + 120);
  ASSERT_GT(shown, 0) << "the hint comes back after the next settle";
  removed = 0;

  // A tool's use takes it away as well, and uses no move.
  scope->Resolve<storage::IPlayerProgressStorage>().SetLevel(20);
  scope->Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::Tool1, 1);
  engine::PointerEventData press;
  scope->Resolve<board::CoreToolPanelView>().Buttons()[0]->OnPointerDown(press);
  ASSERT_TRUE(session->Play({{3, 3}, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_GT(removed, 0);
  EXPECT_LT(removedAt, foundAt) << "the shovel takes the hint away";
  EXPECT_EQ(goals.Moves(), moves - 1);
}

TEST(HintsInTheLevelScene, AScriptedRunWithoutASeedHintsTheSameMovesEveryRun) {
  // Each search draws its pick among equal moves from the run's shared source, and a level
  // without a seed of its own draws one from it as the game starts: a scripted run (here, a
  // set clock) seeds the source the same every time, from the start.
  for (const int level : {10, 12}) {
    const auto picks = [level] {
      auto session = testing::StartSettled(testing::StoryLevel(level));
      std::vector<std::string> found;
      if (!session) return found;
      auto& analyzer = session->GetGame().CurrentScene()->Scope()->Resolve<board::IBlockTipAnalyzer>();
      auto sub = analyzer.OnTipFound.Subscribe([&](const board::BlockTipData& tip) {
        const board::Vector2Int cell = tip.MainBlock->Position();
        found.push_back(std::to_string(cell.x) + "," + std::to_string(cell.y) + ">" +
                        std::to_string(tip.SwipeDirection.x) + "," + std::to_string(tip.SwipeDirection.y));
      });
      for (int search = 0; search < 8; ++search) {
        analyzer.CheckPossibleCombines();
        session->Advance(20);
      }
      return found;
    };
    const std::vector<std::string> first = picks();
    ASSERT_EQ(first.size(), 8u) << "level " << level;
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u) << "level " << level << ": picks drawn";
    EXPECT_EQ(picks(), first) << "level " << level;
  }
}

}  // namespace
}  // namespace composition
