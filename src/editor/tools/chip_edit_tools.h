/*
 * Splits most tools into shared behaviour and a thin subclass: an abstract base handles touches
 * using a target value, and the subclass supplies that value and the tool type it is found under.
 * The rainbow tool has no value to vary and handles touches itself. The tools keep nothing between
 * touches, so the order of calls does not matter to them; whatever they place lives in the level
 * passed in.
 */
#pragma once
// The simplest placing tools: a chip of one colour, one special (rockets, bombs, the
// airplane) or a rainbow. The left button places on a free playable cell, never over what
// is there; the right button takes away the tool's own block unless a layer lies on it.

#include "board/model/block_type.h"
#include "editor/tools/block_edit_tool.h"

namespace editor {

// A forward declaration is enough because the classes here only store and pass on references to
// the helper.
class IBlockEditHelper;

// Remains abstract because ToolType() is left to the subclasses. A new colour needs a subclass
// that names its EChipType and its tool type; nothing checks that the two agree, and a mismatch
// would make a palette button place another colour.
class AbstractChipEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  // There is no panel to build or drop, so selecting the tool or replacing the level needs no work
  // here.
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  AbstractChipEditTool(IBlockEditHelper& helper, board::EChipType targetType);

 private:
  // Borrowed, so the helper must outlive the tool.
  IBlockEditHelper& _helper;
  // Serves both buttons: the colour a left touch writes and the only one a right touch removes.
  board::EChipType _targetType;
};

// Shows how a colour is wired: the storage returns this tool for ChipBlue, a left touch then
// appends a BLUE chip, and a right touch erases a chip only if it is BLUE and not random.
class ChipEditToolBlue : public AbstractChipEditTool {
 public:
  explicit ChipEditToolBlue(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::BLUE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipBlue; }
};

class ChipEditToolCyan : public AbstractChipEditTool {
 public:
  explicit ChipEditToolCyan(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::CYAN) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipCyan; }
};

class ChipEditToolGreen : public AbstractChipEditTool {
 public:
  explicit ChipEditToolGreen(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::GREEN) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipGreen; }
};

class ChipEditToolOrange : public AbstractChipEditTool {
 public:
  explicit ChipEditToolOrange(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::ORANGE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipOrange; }
};

class ChipEditToolPurple : public AbstractChipEditTool {
 public:
  explicit ChipEditToolPurple(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::PURPLE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipPurple; }
};

class ChipEditToolRed : public AbstractChipEditTool {
 public:
  explicit ChipEditToolRed(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::RED) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipRed; }
};

class ChipEditToolYellow : public AbstractChipEditTool {
 public:
  explicit ChipEditToolYellow(IBlockEditHelper& helper) : AbstractChipEditTool(helper, board::EChipType::YELLOW) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChipYellow; }
};

// Dynamite is the small bomb, the bomb tool the big one.
class AbstractBombEditTool : public IBlockEditTool {
 public:
  // Every subclass works on the same Bombs list, where the type in each record is what tells one
  // tool's blocks from another's.
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  AbstractBombEditTool(IBlockEditHelper& helper, board::EBombType targetType);

 private:
  IBlockEditHelper& _helper;
  // Written into new records and compared on removal, so changing a subclass's value also changes
  // which placed blocks it can take away.
  board::EBombType _targetType;
};

// A rocket's direction is its bomb type, so this tool leaves horizontal rockets alone, and the
// horizontal tool leaves vertical ones.
class VerticalRocketEditTool : public AbstractBombEditTool {
 public:
  explicit VerticalRocketEditTool(IBlockEditHelper& helper)
      : AbstractBombEditTool(helper, board::EBombType::VERTICAL) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::RocketVertical; }
};

class HorizontalRocketEditTool : public AbstractBombEditTool {
 public:
  explicit HorizontalRocketEditTool(IBlockEditHelper& helper)
      : AbstractBombEditTool(helper, board::EBombType::HORIZONTAL) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::RocketHorizontal; }
};

class DynamiteEditTool : public AbstractBombEditTool {
 public:
  explicit DynamiteEditTool(IBlockEditHelper& helper) : AbstractBombEditTool(helper, board::EBombType::SMALL) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Dynamite; }
};

class BombEditTool : public AbstractBombEditTool {
 public:
  explicit BombEditTool(IBlockEditHelper& helper) : AbstractBombEditTool(helper, board::EBombType::BIG) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Bomb; }
};

// The airplane is stored as one more bomb type, so it needs no list or touch handling of its own.
class AirplaneEditTool : public AbstractBombEditTool {
 public:
  explicit AirplaneEditTool(IBlockEditHelper& helper) : AbstractBombEditTool(helper, board::EBombType::AIRPLANE) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Airplane; }
};

// Does not use the bomb base because rainbows have their own list, which holds cells and no type.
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
