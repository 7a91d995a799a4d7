/*
 * Computes goal amounts from what lies on a board and checks that goals marked as automated follow
 * it while typed ones do not. The marks are kept in the level record, under AutomatedGoals:
 * toggling adds or removes one, and UpdateAutomatedGoals() then writes the amounts. A change to
 * the board therefore shows only after the next update. The last test covers playing an edited
 * level, where the board is handed the model's current record.
 */
#include "editor/ui/goal_automation.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/layers/jelly/jelly_level_data.h"
#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/edited_level_play.h"

namespace {

using namespace board;
using editor::GoalAutomationController;

LevelData CountedBoard() {
  LevelData level;
  auto& chips = level.Of<ChipLevelData>().Chips;
  chips.push_back({{0, 0}, EChipType::RED, false});
  chips.push_back({{1, 0}, EChipType::RED, true});  // counts whatever its colour draw
  chips.push_back({{2, 0}, EChipType::BLUE, false});
  level.Of<BoxLevelData>().Boxes = {{3, {0, 1}}, {1, {1, 1}}};  // once each, whatever the health
  // The first number is a salver's coins and the list its cells, so the total is 4 + 2 = 6,
  // however many cells are covered.
  level.Of<SalverLevelData>().Salvers = {{4, {{3, 3}, {3, 4}}}, {2, {{5, 5}}}};
  level.Of<JellyLevelData>().Jelly = {{{0, 2}, 1}, {{1, 2}, 2}, {{2, 2}, 1}};
  // Covers (1, 2) and (2, 2), two of the three jelly cells, which leaves only (0, 2) to count.
  level.Of<MarkGeneratorLevelData>().MarkGenerators.push_back({{{1, 2}, {2, 2}}, 3, 1});
  return level;
}

TEST(GoalAutomation, EachGoalCountsWhatTheBoardHolds) {
  const LevelData level = CountedBoard();
  // Goals whose objects are not on the board, and None, give zero rather than an error.
  const struct {
    EGoalType goal;
    int amount;
  } cases[] = {{EGoalType::ChipRed, 2},     {EGoalType::ChipBlue, 1},   {EGoalType::ChipGreen, 0},
               {EGoalType::Box, 2},         {EGoalType::SalverCoin, 6},  // coins, not salvers
               {EGoalType::Jelly, 1},  // the two under the mark generator are out of reach
               {EGoalType::BoostRocket, 0}, {EGoalType::Coin, 0},       {EGoalType::None, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(GoalAutomationController::ComputeGoalAmount(level, c.goal), c.amount) << GoalTypeName(c.goal);
}

TEST(GoalAutomation, AutomatedGoalsAndPlaidsFollowTheBoardAndTypedOnesKeepTheirAmount) {
  GoalAutomationController automation;
  LevelData level = CountedBoard();
  // Both amounts differ from what the board holds, 2 red chips and 2 boxes, so an update that
  // touches the wrong goal shows.
  level.Goals = {{EGoalType::ChipRed, 50}, {EGoalType::Box, 7}};
  level.Of<PlaidLevelData>().Plaids = {{{{4, 0}, {5, 0}}, EGoalType::ChipBlue, 9}, {{{6, 0}}, EGoalType::Box, 9}};
  automation.ToggleLevelGoalAutomation(level, EGoalType::ChipRed);
  automation.ToggleLevelGoalAutomation(level, EGoalType::Jam);  // no such goal: ignored
  // Only the first plaid is marked. Its 9 becomes 1, for the single blue chip, while the second
  // keeps its 9 although the board has 2 boxes.
  automation.TogglePlaidGoalAutomation(level, level.Of<PlaidLevelData>().Plaids[0]);
  automation.UpdateAutomatedGoals(level);
  EXPECT_EQ(level.Goals, (std::vector<GoalData>{{EGoalType::ChipRed, 2}, {EGoalType::Box, 7}}));
  EXPECT_EQ(level.Of<PlaidLevelData>().Plaids[0].GoalAmount, 1);
  EXPECT_EQ(level.Of<PlaidLevelData>().Plaids[1].GoalAmount, 9);

  // A chip painted: the automated amount follows at the next update.
  level.Of<ChipLevelData>().Chips.push_back({{4, 4}, EChipType::RED, false});
  // The two red chips from before and the new one make 3.
  automation.UpdateAutomatedGoals(level);
  EXPECT_EQ(level.Goals[0].Amount, 3);

  // Switched off, the last amount stays and is the designer's again.
  automation.ToggleLevelGoalAutomation(level, EGoalType::ChipRed);
  // With no chips left, a goal still automated would drop to 0, so the 3 that remains proves the
  // switch took effect.
  level.Of<ChipLevelData>().Chips.clear();
  automation.UpdateAutomatedGoals(level);
  EXPECT_EQ(level.Goals[0].Amount, 3);

  // A plaid toggled twice is typed again; a mark whose plaid is gone is dropped.
  automation.TogglePlaidGoalAutomation(level, level.Of<PlaidLevelData>().Plaids[1]);
  // A plaid is marked by its first cell: the one on (4, 0) and (5, 0) is listed as (4, 0).
  EXPECT_EQ(level.AutomatedGoals->Plaids, (std::vector<Vector2Int>{{4, 0}, {6, 0}}));
  automation.TogglePlaidGoalAutomation(level, level.Of<PlaidLevelData>().Plaids[1]);
  EXPECT_EQ(level.AutomatedGoals->Plaids, (std::vector<Vector2Int>{{4, 0}}));
  // The other plaid moves up to index 0, but its first cell is (6, 0), so the mark (4, 0) does not
  // pass to it and is dropped at the update.
  level.Of<PlaidLevelData>().Plaids.erase(level.Of<PlaidLevelData>().Plaids.begin());
  automation.UpdateAutomatedGoals(level);
  EXPECT_TRUE(level.AutomatedGoals->Plaids.empty());
}

TEST(EditedLevelPlay, TheBoardIsHandedTheEditedRecordWhateverItAsksFor) {
  CheckedLevelDataSerializer checked;
  editor::LevelDataFactory factory(checked);
  editor::LevelEditorModel model;
  auto level = factory.CreateLevel();
  level->Difficulty = ELevelDifficulty::HARD;
  level->Goals = {{EGoalType::Ice, 4}};
  model.SetLevelData(level);
  editor::CustomLevelDataProvider provider(model);
  // Compares pointers, so the provider must hand out the very record held by the model and not an
  // equal copy.
  EXPECT_EQ(provider.LoadData("QZ_NUll"), level);
  EXPECT_EQ(provider.LoadData("QZ_1"), level);
  EXPECT_EQ(provider.GetDifficulty("any"), ELevelDifficulty::HARD);
  EXPECT_EQ(provider.GetGoals("any"), level->Goals);
  editor::DisabledVictoryController victory;
  // Neither a win nor a forced loss is taken up, so the state stays UNKNOWN.
  victory.SetState(EGameState::WON);
  victory.ForceLose();
  EXPECT_EQ(victory.State(), EGameState::UNKNOWN);
}

}  // namespace
