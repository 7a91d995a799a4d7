// The first story level's scripted tutorial in the real level scene, played through the
// headless player: the board waits dark but for the taught move, the move is made, the
// goals are shown until a touch, and then the level plays on with every input back and
// the tutorial saved as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/scene_context.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "board/tutorial/hard_tutorial_controller.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "engine/di/container.h"

namespace composition {
namespace {

using board::EBlockState;
using board::HardTutorialAwaitedAction;

constexpr EBlockState kSwap = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED;

PlayLevelOptions TutorialOptions(const testing::SceneContent& content, const std::string& level) {
  PlayLevelOptions options;
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/" + level + ".json";
  options.seed = 3;
  options.headless = true;
  options.contentDir = content.Dir();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  return options;
}

const std::vector<std::string> kInstallers{"CoreHardTutorialInstaller", "CoreHardTutorialLauncherInstaller"};

TEST(HardTutorialInTheLevelScene, TheFirstLevelTeachesItsMatchThenTheGoalsAndIsDoneForGood) {
  testing::SceneContent content("hard-tutorial", kInstallers);
  std::string error;
  auto session = PlaySession::Start(TutorialOptions(content, "QZ_1"), error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  auto* scope = session->GetGame().CurrentScene()->Scope();
  auto& controller = dynamic_cast<board::HardTutorialController&>(scope->Resolve<board::IHardTutorialController>());
  auto& level = scope->Resolve<board::ILevelModel>();
  ASSERT_TRUE(controller.IsRunning());

  auto awaited = controller.AwaitedAction();
  ASSERT_TRUE(awaited);
  EXPECT_EQ(awaited->kind, HardTutorialAwaitedAction::Kind::Swipe);
  EXPECT_EQ(awaited->cell, (board::Vector2Int{2, 2}));
  EXPECT_EQ(awaited->direction, (board::Vector2Int{0, -1}));
  // The cells the script names hold the chips that make its match.
  for (const board::Vector2Int cell : {board::Vector2Int{1, 1}, {3, 1}, {2, 2}})
    EXPECT_EQ(level.GetBlockOrDefault(cell)->Chip(), board::EChipType::RED) << cell.x << "," << cell.y;
  EXPECT_NE(level.GetBlockOrDefault({2, 1})->Chip(), board::EChipType::RED);
  EXPECT_TRUE(board::HasFlags(level.GetBlockOrDefault({2, 2})->State(), kSwap));
  EXPECT_FALSE(board::HasFlags(level.GetBlockOrDefault({5, 5})->State(), EBlockState::ALLOW_SELECTION_FROM_INPUT));

  // Any other move is refused while the tutorial holds the board.
  ASSERT_TRUE(session->Play({{5, 5}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(controller.AwaitedAction());
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::Swipe);

  ASSERT_TRUE(session->Play({{2, 2}, PlayAction::Kind::Swipe, {0, -1}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  ASSERT_TRUE(controller.AwaitedAction());
  EXPECT_EQ(controller.AwaitedAction()->kind, HardTutorialAwaitedAction::Kind::TouchDown);
  const auto rows = session->PrintBoard();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "counted moves 1"), rows.end());

  ASSERT_TRUE(session->Play({{0, 0}, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_FALSE(controller.IsRunning());
  EXPECT_TRUE(board::HasFlags(level.GetBlockOrDefault({5, 5})->State(), kSwap)) << "every input is back";
  auto& saved = scope->Resolve<board::IHardTutorialStateStorage>();
  EXPECT_EQ(saved.TutorialState(), board::ETutorialType::MATCH3_BASICS);
  EXPECT_FALSE(controller.TryStartTutorial("QZ_1")) << "done: not shown again";

  ASSERT_TRUE(session->Autoplay()) << session->Error();
  EXPECT_TRUE(session->LevelDecided());
}

}  // namespace
}  // namespace composition
