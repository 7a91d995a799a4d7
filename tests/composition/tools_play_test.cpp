// The in-level tools in the real story level scene, played through the headless player:
// the panel made from its template, a press on the shovel's button, a touch on a chip,
// the chip dug out and one shovel spent, no move used.
#include <gtest/gtest.h>

#include "app/scene_context.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_goal_model.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/tools/tool_panel.h"
#include "board/tools/tool_panel_view.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "composition/scene_content.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "storage/player_records.h"

namespace composition {
namespace {

using economy::ECurrencyType;

TEST(ToolsInTheLevelScene, TheShovelFromThePanelDigsAChipAndSpendsOneUnitButNoMove) {
  testing::SceneContent content("tools", {"CoreToolsInstaller"});
  PlayLevelOptions options;
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json";
  options.seed = 5;
  options.headless = true;
  options.contentDir = content.Dir();
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  auto* scope = session->GetGame().CurrentScene()->Scope();
  ASSERT_NE(scope, nullptr);

  auto* tools = dynamic_cast<board::ToolController*>(&scope->Resolve<board::IToolController>());
  ASSERT_NE(tools, nullptr);
  auto& view = scope->Resolve<board::CoreToolPanelView>();
  ASSERT_EQ(view.Buttons().size(), 3u);
  // The shovel opens at a later story level than the first.
  EXPECT_TRUE(view.Buttons()[0]->StateShown("DisabledState"));
  scope->Resolve<storage::IPlayerProgressStorage>().SetLevel(20);
  auto& store = scope->Resolve<economy::ICurrencyStorage>();
  store.SetCurrency(ECurrencyType::Tool1, 2);
  EXPECT_EQ(view.Buttons()[0]->Count(), "2");

  auto& level = scope->Resolve<board::ILevelModel>();
  auto& goals = scope->Resolve<board::ILevelGoalModel>();
  const std::int32_t moves = goals.Moves();
  const board::Vector2Int cell{3, 3};
  board::IBlockModel* target = level.GetBlockOrDefault(cell);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->CurrentType(), board::EBlockType::CHIP);
  auto held = target->shared_from_this();

  engine::PointerEventData press;
  view.Buttons()[0]->OnPointerDown(press);
  ASSERT_EQ(tools->CurrentTool(), board::EToolType::SHOVEL);
  EXPECT_TRUE(view.Buttons()[0]->IsSelected());
  // The player's press on the board (the tap's second press reaches the tool; the first
  // is the button's own press, dropped).
  ASSERT_TRUE(session->Play({cell, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();

  EXPECT_TRUE(held->Destroyed()) << "the chip is dug out";
  EXPECT_EQ(store.GetCurrency(ECurrencyType::Tool1), 1);
  EXPECT_EQ(view.Buttons()[0]->Count(), "1");
  EXPECT_EQ(tools->CurrentTool(), board::EToolType::NONE);
  EXPECT_FALSE(tools->IsToolPlaying());
  EXPECT_EQ(goals.Moves(), moves) << "a tool's use is no move";
}

}  // namespace
}  // namespace composition
