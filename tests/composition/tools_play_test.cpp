// The in-level tools in the real story level scene, played through the headless player:
// the panel made from its template, a press on the shovel's button, a touch on a chip,
// the chip dug out and one shovel spent, no move used; the tongs exchanging two chips
// whose match comes when they let go.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/scene_context.h"
#include "board/boosters/tool_controller.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/tools/presentation/tool_panel.h"
#include "board/tools/presentation/tool_panel_view.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "play_session_support.h"
#include "storage/player_records.h"

namespace composition {
namespace {

using economy::ECurrencyType;

TEST(ToolsInTheLevelScene, TheShovelFromThePanelDigsAChipAndSpendsOneUnitButNoMove) {
  auto session = testing::StartSettled(testing::StoryLevel(1), 5);
  ASSERT_TRUE(session);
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

// The shovel knocks a tile once: the last single ice of level 20 breaks and its goal is
// met; a double ice left last loses one layer and stays, its goal still open.
TEST(ToolsInTheLevelScene, TheShovelKnocksTheLastIceOnceBreakingASingleLayer) {
  const struct {
    const char* name;
    board::Vector2Int last;
    bool broken;
  } cases[] = {{"single ice", {4, 5}, true}, {"double ice", {1, 4}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = testing::StartSettled(testing::StoryLevel(20), 5);
    ASSERT_TRUE(session);
    auto* scope = session->GetGame().CurrentScene()->Scope();
    scope->Resolve<storage::IPlayerProgressStorage>().SetLevel(20);
    scope->Resolve<economy::ICurrencyStorage>().SetCurrency(ECurrencyType::Tool1, 1);
    auto& level = scope->Resolve<board::ILevelModel>();
    auto& goals = scope->Resolve<board::ILevelGoalModel>();
    const auto iced = [&] {
      std::vector<board::IBlockModel*> found;
      for (board::IBlockModel* block : level.IterateLevel())
        if (block && block->CurrentType() == board::EBlockType::ICE) found.push_back(block);
      return found;
    };
    // Every other ice broken as matches would break it.
    auto& damage = scope->Resolve<board::IBlockDamageController>();
    for (int round = 0; round < 5 && iced().size() > 1; ++round) {
      for (board::IBlockModel* block : iced())
        if (block->Position() != c.last) damage.DealDamage(block, 1);
      ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    }
    ASSERT_EQ(iced().size(), 1u);
    ASSERT_EQ(goals.GetGoalAmountLeft(board::EGoalType::Ice), 1);
    engine::PointerEventData press;
    scope->Resolve<board::CoreToolPanelView>().Buttons()[0]->OnPointerDown(press);
    ASSERT_TRUE(session->Play({c.last, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    EXPECT_EQ(iced().empty(), c.broken);
    EXPECT_EQ(goals.GetGoalAmountLeft(board::EGoalType::Ice), c.broken ? 0 : 1);
    if (!c.broken) {
      EXPECT_EQ(level.GetBlockOrDefault(c.last)->ModuleHealth(), 1) << "one layer knocked off";
    }
    EXPECT_EQ(scope->Resolve<economy::ICurrencyStorage>().GetCurrency(ECurrencyType::Tool1), 0);
  }
}

// Two side neighbours whose exchange lines up three chips of one colour; none on a board
// without such a pair.
std::optional<std::pair<board::Vector2Int, board::Vector2Int>> MatchingExchange(const board::ILevelModel& level) {
  const auto colour = [&](board::Vector2Int c) {
    const board::IBlockModel* b = level.GetBlockOrDefault(c);
    return b && b->CurrentType() == board::EBlockType::CHIP ? static_cast<int>(b->Chip()) : -1;
  };
  const board::RectInt size = level.Size();
  for (int y = size.y; y < size.y + size.height; ++y)
    for (int x = size.x; x + 1 < size.x + size.width; ++x) {
      const board::Vector2Int a{x, y}, b{x + 1, y};
      if (colour(a) < 0 || colour(b) < 0 || colour(a) == colour(b)) continue;
      // After the exchange: a's colour at b, b's colour at a.
      const auto lines = [&](board::Vector2Int at, int c, board::Vector2Int away) {
        int row = 1, column = 1;
        for (board::Vector2Int d : {board::Vector2Int{1, 0}, board::Vector2Int{-1, 0}})
          if (d != away)
            for (board::Vector2Int p = at + d; colour(p) == c; p = p + d) ++row;
        for (board::Vector2Int d : {board::Vector2Int{0, 1}, board::Vector2Int{0, -1}})
          for (board::Vector2Int p = at + d; colour(p) == c; p = p + d) ++column;
        return row >= 3 || column >= 3;
      };
      if (lines(b, colour(a), {-1, 0}) || lines(a, colour(b), {1, 0})) return std::pair{a, b};
    }
  return std::nullopt;
}

TEST(ToolsInTheLevelScene, TheTongsExchangeTwoChipsAndTheMatchComesWhenTheyLetGo) {
  auto session = testing::StartSettled(testing::StoryLevel(1), 5);
  ASSERT_TRUE(session);
  auto* scope = session->GetGame().CurrentScene()->Scope();
  scope->Resolve<storage::IPlayerProgressStorage>().SetLevel(20);
  auto& store = scope->Resolve<economy::ICurrencyStorage>();
  store.SetCurrency(ECurrencyType::Tool2, 1);
  auto& tools = scope->Resolve<board::IToolController>();
  auto& level = scope->Resolve<board::ILevelModel>();
  auto& goals = scope->Resolve<board::ILevelGoalModel>();
  const std::int32_t moves = goals.Moves();
  const auto pair = MatchingExchange(level);
  ASSERT_TRUE(pair) << "the seeded board has an exchange that matches";
  auto blockA = level.GetBlockOrDefault(pair->first)->shared_from_this();
  auto blockB = level.GetBlockOrDefault(pair->second)->shared_from_this();
  int finished = -1, firstDamage = -1;
  auto s1 = tools.OnToolUseFinished.Subscribe([&](board::EToolType) { finished = session->Frame(); });
  auto s2 = scope->Resolve<board::IBlockDamageController>().OnBlockDamage.Subscribe(
      [&](board::IBlockModel&, const board::BlockDamageInfo&) {
        if (firstDamage < 0) firstDamage = session->Frame();
      });

  engine::PointerEventData press;
  scope->Resolve<board::CoreToolPanelView>().Buttons()[1]->OnPointerDown(press);
  ASSERT_EQ(tools.CurrentTool(), board::EToolType::TONGS);
  ASSERT_TRUE(session->Play({pair->first, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  session->Advance(12);
  ASSERT_TRUE(session->Play({pair->second, PlayAction::Kind::Tap, {0, 0}})) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();

  ASSERT_GE(finished, 0) << "the tongs were used";
  EXPECT_GE(firstDamage, finished) << "the match waits until the tongs let go";
  EXPECT_TRUE(blockA->Destroyed() || blockB->Destroyed()) << "the exchange's match is resolved";
  EXPECT_EQ(store.GetCurrency(ECurrencyType::Tool2), 0);
  EXPECT_EQ(goals.Moves(), moves) << "the tongs use no move";
}

}  // namespace
}  // namespace composition
