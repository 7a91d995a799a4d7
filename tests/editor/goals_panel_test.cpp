/*
 * Drives the goals panel's controller without widgets: a recording view raises the events that
 * clicks and typing would raise, the controller edits the level held by the editor model, and the
 * view keeps what it is then told to show. The tests compare both ends, the goals stored in the
 * level and the goals handed to Redraw. The fixture puts a level into the model before it
 * initializes the controller, and Level() relies on that level being there.
 */
#include "editor/ui/goals_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/level_editor_model.h"
#include "editor/ui/goal_automation.h"

namespace {

using board::EGoalType;

// The panel as its controller sees it: the events it raises and what it was last shown.
class RecordingGoalsPanel : public editor::ILevelGoalsPanelView {
 public:
  void Initialize(editor::ILevelEditorUIElementsFactory&, board::IGoalIconProvider&) override {}
  void Redraw(const std::vector<board::GoalData>& goals, const std::vector<EGoalType>& automated) override {
    shownGoals = goals;
    shownAutomated = automated;
    ++redraws;
  }
  std::vector<board::GoalData> shownGoals;
  std::vector<EGoalType> shownAutomated;
  int redraws = 0;
};

class GoalsPanelController : public ::testing::Test {
 protected:
  void SetUp() override {
    model.SetLevelData(std::make_shared<board::LevelData>());
    controller.Initialize();
  }
  board::LevelData& Level() { return *model.LevelData(); }

  editor::LevelEditorModel model;
  RecordingGoalsPanel panel;
  editor::GoalAutomationController automation;
  // Declared last because it is built from the three members above, which must exist before it and
  // outlive it.
  editor::LevelGoalsViewController controller{panel, model, automation};
};

// The second Box is refused as a duplicate and ChipRed as a fourth goal, so Box, Ice and Jelly
// remain and Jelly sits at index 2.
TEST_F(GoalsPanelController, AtMostThreeGoalsOneOfEachKindAddedTyped) {
  panel.OnGoalAddClicked.Raise(EGoalType::Box);
  panel.OnGoalAddClicked.Raise(EGoalType::Box);
  panel.OnGoalAddClicked.Raise(EGoalType::Ice);
  panel.OnGoalAddClicked.Raise(EGoalType::Jelly);
  panel.OnGoalAddClicked.Raise(EGoalType::ChipRed);
  ASSERT_EQ(Level().Goals.size(), 3u);
  EXPECT_EQ(Level().Goals[0].Type, EGoalType::Box);
  EXPECT_EQ(Level().Goals[2].Type, EGoalType::Jelly);
  EXPECT_EQ(Level().Goals[0].Amount, 0);
  EXPECT_EQ(panel.shownGoals.size(), 3u);
  // No automation record until a goal is automated: an opened level keeps its bytes.
  EXPECT_FALSE(Level().AutomatedGoals);
}

TEST_F(GoalsPanelController, ATypedAmountIsReadAsAWholeNumberNotBelowZero) {
  struct Case {
    const char* text;
    std::int32_t stored;
  };
  // The cases write to one goal in turn: "-5" follows a stored 12, so its 0 is a real write and
  // not an amount left alone. A number too large for 32 bits becomes 0 and not the maximum, while
  // 2147483647 still fits.
  const Case cases[] = {{"12", 12}, {" 12 ", 12},      {"+12", 12},
                        {"-5", 0},  {"abc", 0},        {"1.5", 0},
                        {"", 0},    {"9999999999", 0}, {"2147483647", 2147483647}};
  panel.OnGoalAddClicked.Raise(EGoalType::Box);
  for (const Case& c : cases) {
    panel.OnGoalAmountSet.Raise(EGoalType::Box, c.text);
    EXPECT_EQ(Level().Goals[0].Amount, c.stored) << '"' << c.text << '"';
    EXPECT_EQ(panel.shownGoals[0].Amount, c.stored) << '"' << c.text << '"';
  }
}

TEST_F(GoalsPanelController, AnAutomatedGoalCountsAndIgnoresTypingRemovingItDropsItsAutomation) {
  panel.OnGoalAddClicked.Raise(EGoalType::SalverCoin);
  panel.OnGoalAmountSet.Raise(EGoalType::SalverCoin, "4");
  panel.OnGoalAutomationClicked.Raise(EGoalType::SalverCoin);
  EXPECT_EQ(Level().Goals[0].Amount, 0);  // no salvers on the board
  EXPECT_EQ(panel.shownAutomated, std::vector<EGoalType>{EGoalType::SalverCoin});
  panel.OnGoalAmountSet.Raise(EGoalType::SalverCoin, "7");
  EXPECT_EQ(Level().Goals[0].Amount, 0);
  panel.OnGoalRemoveClicked.Raise(EGoalType::SalverCoin);
  EXPECT_TRUE(Level().Goals.empty());
  // Removal empties the automation list but leaves the record itself in place, so it can still be
  // dereferenced here.
  EXPECT_TRUE(Level().AutomatedGoals->Level.empty());
  // Added again, the goal accepts typing: its automation was really dropped.
  panel.OnGoalAddClicked.Raise(EGoalType::SalverCoin);
  panel.OnGoalAmountSet.Raise(EGoalType::SalverCoin, "7");
  EXPECT_EQ(Level().Goals[0].Amount, 7);
}

TEST(GoalsPanelKinds, EveryGoalKindButNoneAndCoinCanBeAdded) {
  const auto& kinds = editor::AddableGoalKinds();
  EXPECT_EQ(kinds.size(), 39u);
  EXPECT_EQ(kinds.front(), EGoalType::ChipBlue);
  // The first and last entries pin the order of the list, not just its size.
  EXPECT_EQ(kinds.back(), EGoalType::EventRoomMark);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EGoalType::Coin), 0);
}

}  // namespace
