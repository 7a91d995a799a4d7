#pragma once
// Draws the playable cells (right button) and erases them (left button) with everything
// that may only lie on a playable cell: its blocks and their layers, its floor layers,
// spawners and despawners, and the conveyor, ticket and portal that touch it, each whole.

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

class FrameEditTool : public IBlockEditTool {
 public:
  explicit FrameEditTool(IBlockEditHelper& helper);
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Frame; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

}  // namespace editor
