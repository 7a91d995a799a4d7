#pragma once
// Plaids: rectangles of the size typed in the tool's panel, each with a goal of its own (the
// kind chosen in the panel and the amount typed). Presses only. Left: a plaid with the
// pressed cell as its top-left corner, over whatever lies there; on a plaid, the plaid takes
// the chosen kind and the choice is cleared. Right: the plaid pressed goes whole.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/level_enums.h"
#include "editor/tools/block_edit_tool.h"
#include "engine/core/event.h"

namespace editor {

class IEditToolPanelFactory;
class IPlaidEditPanelView;

class PlaidEditTool : public IBlockEditTool {
 public:
  explicit PlaidEditTool(IEditToolPanelFactory& panels) : _panels(panels) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Plaid; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;

  // The panel's goal buttons: the chips in the editor's colour order, then every other kind
  // by its number; no Coin.
  static const std::vector<board::EGoalType>& GoalButtons();
  board::EGoalType SelectedGoal() const { return _selectedGoal; }

 private:
  void CreateEditPanel();
  void OnGoalViewClicked(std::int32_t button);
  void ShowSelected();

  IEditToolPanelFactory& _panels;
  IPlaidEditPanelView* _editPanel = nullptr;
  engine::Subscription _goalClicked;
  board::EGoalType _selectedGoal = board::EGoalType::ChipBlue;
  // Kept while the tool is off: switching back, or a level replaced, shows them again.
  std::string _lastWidthField;
  std::string _lastHeightField;
  std::string _lastAmountField;
};

}  // namespace editor
