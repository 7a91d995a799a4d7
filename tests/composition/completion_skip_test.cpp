// The end of a won level, waited out or tapped through before its first rocket is put:
// the leftover moves pay their coins either way (this board's show makes no new
// specials, which only a watched show adds).

#include <gtest/gtest.h>

#include "board/goals/level_reward.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/app/scripted_input.h"
#include "engine/ui/event_system.h"
#include "fakes/game_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

// The coins the level-reward window pays, the completion tapped through once its
// rockets start (skip) or watched to its end.
int PaidCoins(bool skip) {
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = std::string(DINER_TESTS_DIR) + "/composition/levels/won_in_one_move.json";
  options.seed = 3;
  options.headless = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  EXPECT_TRUE(session) << error;
  if (!session) return -1;
  EXPECT_TRUE(session->RunUntilSettled()) << session->Error();
  // The one move that wins; the frames after it are the test's own.
  const auto move = session->BestMove();
  EXPECT_TRUE(move && session->Play(*move)) << session->Error();
  engine::di::Scope& scene = *session->GetGame().CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& coins = scene.Resolve<board::ICoinsRewardProvider>();
  bool tapped = false;
  for (int frame = 0; frame < 3000 && windows.Current() != ui::EWindowType::LevelReward; ++frame) {
    if (skip && !tapped && windows.Current() == ui::EWindowType::TapToContinue && !windows.IsWindowSwitching()) {
      session->Advance(20);
      using Type = engine::PlatformEvent::Type;
      for (Type type : {Type::PointerMove, Type::PointerDown, Type::PointerUp})
        session->GetGame().Events().ProcessEvent(engine::PointerEvent(type, 270, 480));
      tapped = true;
    }
    session->Advance(1);
  }
  EXPECT_EQ(windows.Current(), ui::EWindowType::LevelReward);
  EXPECT_EQ(tapped, skip);
  return coins.GetCoins();
}

TEST(CompletionSkip, ATapBeforeTheRocketsArePutPaysTheirMoves) {
  const int waited = PaidCoins(false);
  EXPECT_GT(waited, 50);
  EXPECT_EQ(PaidCoins(true), waited);
}

}  // namespace
}  // namespace composition
