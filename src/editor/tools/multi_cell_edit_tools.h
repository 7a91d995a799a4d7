#pragma once
// The tools of blocks over several cells: 2 by 2 salvers with a shared health, ribbons
// linked into chains that go together, and curtains, a head with a straight tape that a
// drag aims along the head's row or column.

#include <cstdint>
#include <optional>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

// Presses only. Left: a salver of health 9 with the pressed cell as its top-left corner, or
// the salver pressed goes. Right: the salver's health counts 1 to 9 and round.
class SalverEditTool : public IBlockEditTool {
 public:
  explicit SalverEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Salver; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}
  bool CheckCanPlaceSalver(const board::LevelData& level, board::Vector2Int cell) const;

 private:
  IBlockEditHelper& _helper;
};

// Left: a ribbon of the hit points last shown on each free playable cell off the conveyors,
// or, on a press, the ribbon's hit points one up (1 to 5). Right press: every single ribbon
// joins one chain, in the order laid. Middle: the chain touched goes whole.
class RibbonChainEditTool : public IBlockEditTool {
 public:
  static constexpr std::int32_t MaxLive = 5;
  explicit RibbonChainEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Ribbon1Hp; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
  std::int32_t _lastHP = 1;
};

// A left press on a free playable cell makes a head; the drag that follows aims the head
// made last towards the pointer, up to the first cell off the board or of a curtain. A right
// press takes the curtain pressed away.
class CurtainEditTool : public IBlockEditTool {
 public:
  explicit CurtainEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Curtain; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  [[maybe_unused]] IBlockEditHelper& _helper;
  // The curtain made last, known by its level and its head (one curtain a cell).
  const board::LevelData* _rouletteLevel = nullptr;
  std::optional<board::Vector2Int> _rouletteHead;
};

}  // namespace editor
