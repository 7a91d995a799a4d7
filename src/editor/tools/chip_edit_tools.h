#pragma once
// The simplest placing tools: a chip of one colour, one special (rockets, bombs, the
// airplane) or a rainbow. The left button places on a free playable cell, never over what
// is there; the right button takes away the tool's own block unless a layer lies on it.

#include "board/model/block_type.h"
#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

class ChipEditTool : public IBlockEditTool {
 public:
  // One tool per colour: the palette's ChipBlue .. ChipYellow.
  ChipEditTool(IBlockEditHelper& helper, board::EChipType targetType);
  EBlockEditToolType ToolType() const override;
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
  board::EChipType _targetType;
};

class BombEditTool : public IBlockEditTool {
 public:
  // One tool per special: rockets, dynamite (the small bomb), the big bomb, the airplane.
  BombEditTool(IBlockEditHelper& helper, board::EBombType targetType);
  EBlockEditToolType ToolType() const override;
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
  board::EBombType _targetType;
};

class RainbowEditTool : public IBlockEditTool {
 public:
  explicit RainbowEditTool(IBlockEditHelper& helper);
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Rainbow; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

}  // namespace editor
