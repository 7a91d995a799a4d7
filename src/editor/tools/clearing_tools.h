#pragma once
// Tools that clear what other tools placed without picking the tool that placed it: the
// topmost thing of a cell, a cell's solid blocks (or, on the right button, its plaid,
// floor layers, paths, spawn points and hole), or the solid blocks of the whole board.

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

// Only the press of the left button: one thing a press, from the top down.
class LayerClearingTool : public IBlockEditTool {
 public:
  explicit LayerClearingTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::LayerClearing; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

class SolidBlockClearingTool : public IBlockEditTool {
 public:
  explicit SolidBlockClearingTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::SolidBlockClearing; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

// Any touch, any button, clears every cell of the board's rectangle, off the frame too.
class AllSolidBlockClearingTool : public IBlockEditTool {
 public:
  explicit AllSolidBlockClearingTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::AllSolidBlockClearing; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

}  // namespace editor
