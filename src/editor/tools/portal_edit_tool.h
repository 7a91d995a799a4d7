#pragma once
// Portal pairs: the left button sets the entry, the right one the exit, on playable cells
// off the conveyors, and a pair is stored once both are set; pressing the entry of a pair
// with the left button, or its exit with the right one, takes the pair away. While the tool
// is selected each pair shows its number by both ends.

#include <optional>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IEditToolPanelFactory;
class IPortalEditView;

class PortalEditTool : public IBlockEditTool {
 public:
  explicit PortalEditTool(IEditToolPanelFactory& panels) : _panels(panels) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Portal; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData& level, bool isActive) override;

 private:
  void RedrawMarkers(const board::LevelData& level);
  void TryLinkPortals(board::LevelData& level);
  void ResetPortalIndexes();

  IEditToolPanelFactory& _panels;
  IPortalEditView* _view = nullptr;
  std::optional<board::Vector2Int> _inPortalIndex;
  std::optional<board::Vector2Int> _outPortalIndex;
};

}  // namespace editor
