/*
 * Lets the user place, re-goal and remove rectangular plaids, using a panel that exists only while
 * the tool is switched on. HandleSwitch creates and disposes of that panel and carries its typed
 * texts over from one selection to the next. Goal clicks arrive as button numbers, which are
 * positions in the GoalButtons list, and end up in the selected goal. A touch then reads the size
 * and amount straight from the panel's fields, so a null panel means that touches do nothing.
 */
#include "editor/tools/plaid_edit_tool.h"

#include <algorithm>

#include "board/model/block_model_factory.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/model/number_text.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

using board::EGoalType;

// Built on the first call and kept for the rest of the run. The order matters: a button's number
// is its index here, for the panel, for the highlight and for clicks alike.
const std::vector<EGoalType>& PlaidEditTool::GoalButtons() {
  static const auto& goals = *new std::vector<EGoalType>([] {
    std::vector<EGoalType> all;
    for (const board::EChipType chip : board::OrderData::Chips) all.push_back(static_cast<EGoalType>(chip));
    // Starting after ChipYellow keeps the chips added above from being listed twice; numbers that
    // are no known goal type are passed over.
    for (std::int32_t v = static_cast<std::int32_t>(EGoalType::ChipYellow) + 1; v <= 1000; ++v)
      if (board::IsKnownGoalType(v) && static_cast<EGoalType>(v) != EGoalType::Coin)
        all.push_back(static_cast<EGoalType>(v));
    return all;
  }());
  return goals;
}

// The panel shows the texts it held when the tool was last switched off.
void PlaidEditTool::CreateEditPanel() {
  _editPanel = &_panels.CreatePlaidEditPanel();
  _editPanel->SetGoalButtons(GoalButtons());
  ShowSelected();
  _goalClicked = _editPanel->OnGoalClicked.Subscribe([this](std::int32_t button) { OnGoalViewClicked(button); });
  _editPanel->SetTexts(_lastWidthField, _lastHeightField, _lastAmountField);
}

void PlaidEditTool::HandleSwitch(board::LevelData&, bool isActive) {
  if (isActive) {
    CreateEditPanel();
  } else if (_editPanel) {
    // The texts have to be read before Dispose, while the view still exists.
    _lastWidthField = _editPanel->WidthText();
    _lastHeightField = _editPanel->HeightText();
    _lastAmountField = _editPanel->AmountText();
    _goalClicked.Reset();
    _editPanel->Dispose();
    _editPanel = nullptr;
  }
}

void PlaidEditTool::ShowSelected() {
  const auto& goals = GoalButtons();
  const auto it = std::find(goals.begin(), goals.end(), _selectedGoal);
  // -1 stands for no highlighted button, which is what a selected goal of None gives, as long as
  // the list does not hold None.
  _editPanel->SetSelectedGoalButton(it == goals.end() ? -1 : static_cast<std::int32_t>(it - goals.begin()));
}

void PlaidEditTool::OnGoalViewClicked(std::int32_t button) {
  const auto& goals = GoalButtons();
  if (button < 0 || button >= static_cast<std::int32_t>(goals.size())) return;
  const EGoalType goal = goals[static_cast<std::size_t>(button)];
  // The chosen button again: nothing is chosen any more.
  _selectedGoal = goal == _selectedGoal ? EGoalType::None : goal;
  ShowSelected();
}

void PlaidEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch || !_editPanel) return;
  const board::Vector2Int corner = mouse.Index;
  auto& plaids = level.Of<board::PlaidLevelData>().Plaids;
  const auto plaid = std::find_if(plaids.begin(), plaids.end(),
                                  [&](const board::PlaidData& p) { return ContainsCell(p.Parts, corner); });
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (plaid != plaids.end()) plaids.erase(plaid);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  if (plaid != plaids.end()) {
    // Only the kind changes; the plaid keeps its amount and cells. Pressing a plaid that already
    // has the chosen kind leaves the choice in place for the next press.
    if (_selectedGoal != EGoalType::None && _selectedGoal != plaid->GoalType) {
      plaid->GoalType = _selectedGoal;
      _selectedGoal = EGoalType::None;
      ShowSelected();
    }
    return;
  }
  // A field that does not read counts as 0: no size places nothing, no amount is 0.
  const std::int32_t width = NumberFieldValue(_editPanel->WidthText());
  const std::int32_t height = NumberFieldValue(_editPanel->HeightText());
  const std::int32_t amount = std::max(NumberFieldValue(_editPanel->AmountText()), 0);
  if (width < 1 || height < 1 || _selectedGoal == EGoalType::None) return;
  // The rectangle runs right and down from the corner, and y falls going down. On a level 9 wide,
  // a corner at x = 7 allows width 2 (cells 7 and 8) but not 3; a corner at y = 2 allows height 3
  // (rows 2, 1, 0) but not 4.
  if (corner.x + width > level.Width || corner.y - height + 1 < 0) return;
  board::PlaidData placed{{}, _selectedGoal, amount};
  for (std::int32_t i = 0; i < width; ++i)
    for (std::int32_t j = 0; j < height; ++j) {
      const board::Vector2Int cell{corner.x + i, corner.y - j};
      const bool taken = std::any_of(plaids.begin(), plaids.end(),
                                     [&](const board::PlaidData& p) { return ContainsCell(p.Parts, cell); }) ||
                         std::any_of(level.Conveyors.begin(), level.Conveyors.end(),
                                     [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); });
      // A single cell held by another plaid or by a conveyor cancels the whole placement. Nothing
      // has reached the level yet, since `placed` is stored only after the last cell passes.
      if (taken) return;
      placed.Parts.push_back(cell);
    }
  plaids.push_back(std::move(placed));
}

}  // namespace editor
