#pragma once
// Ice time bombs of one colour, or of a colour drawn when the level starts, with their
// timers. Along a drag, on playable cells: a touch on a free cell places a bomb with timer
// 1; on a bomb of the tool's own colour the left button counts its timer up and the right
// one down, round 0 to 30. No tool takes a bomb away (the clearing tools do).

#include <cstdint>

#include "board/model/block_type.h"
#include "editor/tools/block_edit_tool.h"
#include "engine/core/event.h"

namespace editor {

class IBlockEditHelper;
class IChipColorsEditPanelView;
class IEditToolPanelFactory;

class AbstractIceBombTimeEditTool : public IBlockEditTool {
 public:
  static constexpr std::int32_t MaxTimeMove = 30;
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  AbstractIceBombTimeEditTool(IBlockEditHelper& helper, board::EChipType targetType)
      : _helper(helper), _targetType(targetType) {}

 private:
  IBlockEditHelper& _helper;
  board::EChipType _targetType;
};

class IceBombTimeEditToolBlue : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolBlue(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::BLUE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeBlue; }
};

class IceBombTimeEditToolCyan : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolCyan(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::CYAN) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeCyan; }
};

class IceBombTimeEditToolGreen : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolGreen(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::GREEN) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeGreen; }
};

class IceBombTimeEditToolOrange : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolOrange(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::ORANGE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeOrange; }
};

class IceBombTimeEditToolPurple : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolPurple(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::PURPLE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimePurple; }
};

class IceBombTimeEditToolRed : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolRed(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::RED) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeRed; }
};

class IceBombTimeEditToolYellow : public AbstractIceBombTimeEditTool {
 public:
  explicit IceBombTimeEditToolYellow(IBlockEditHelper& helper)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::YELLOW) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeYellow; }
};

// Places and times the bombs of a random colour, and shows which colours they may take.
class RandomIceBombTimeEditTool : public AbstractIceBombTimeEditTool {
 public:
  RandomIceBombTimeEditTool(IBlockEditHelper& helper, IEditToolPanelFactory& panels)
      : AbstractIceBombTimeEditTool(helper, board::EChipType::NONE), _panels(panels) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::IceBombTimeRandom; }
  void HandleSwitch(board::LevelData& level, bool isActive) override;

 private:
  void OnChipSpawnToggle(std::int32_t button, board::LevelData& level, board::EChipType color);
  IEditToolPanelFactory& _panels;
  IChipColorsEditPanelView* _chipEditPanel = nullptr;
  engine::Subscription _clicked;
};

}  // namespace editor
