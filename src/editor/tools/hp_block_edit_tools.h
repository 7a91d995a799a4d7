#pragma once
// The tools of blocks with hit points: the layers on a block (ice, chain, box with item),
// the solid boxes, cups and rubbish cups, the chocolate duck, the coconut and the coffee
// level's blocks. The left button places on a playable cell; a first touch on the tool's
// own block raises its hit points by one, wrapping to 1 past the tool's maximum, and the
// next new block gets the hit points last shown. The right button takes the tool's block
// away unless something lies on it.

#include <cstdint>
#include <vector>

#include "board/model/block_type.h"
#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

// Hit points one touch higher, back to 1 past the maximum.
inline std::int32_t NextHp(std::int32_t hp, std::int32_t maxLive) { return hp + 1 > maxLive ? 1 : hp + 1; }

// A layer that lies on a block. One placed on a cell without a block brings the random
// chip it lies on.
class OverlayEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  OverlayEditTool(IBlockEditHelper& helper, std::int32_t maxLive) : _helper(helper), _maxLive(maxLive) {}
  virtual std::vector<board::HpBlockData>& List(board::LevelData& level) const = 0;
  // What the layer may not be laid on, beside a multi-cell object.
  virtual bool Refuses(board::LevelData& level, board::Vector2Int cell) const = 0;
  // A layer on top of this one keeps it on a right touch.
  virtual bool Covered(board::LevelData& level, board::Vector2Int cell) const = 0;

 private:
  IBlockEditHelper& _helper;
  std::int32_t _maxLive;
  std::int32_t _lastHP = 1;
};

class IceEditTool : public OverlayEditTool {
 public:
  static constexpr std::int32_t MaxLive = 3;
  explicit IceEditTool(IBlockEditHelper& helper) : OverlayEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Ice1Hp; }

 private:
  std::vector<board::HpBlockData>& List(board::LevelData& level) const override;
  bool Refuses(board::LevelData& level, board::Vector2Int cell) const override;
  bool Covered(board::LevelData& level, board::Vector2Int cell) const override;
};

class ChainEditTool : public OverlayEditTool {
 public:
  static constexpr std::int32_t MaxLive = 2;
  explicit ChainEditTool(IBlockEditHelper& helper) : OverlayEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Chain; }

 private:
  std::vector<board::HpBlockData>& List(board::LevelData& level) const override;
  bool Refuses(board::LevelData& level, board::Vector2Int cell) const override;
  bool Covered(board::LevelData& level, board::Vector2Int cell) const override;
};

class BoxWithItemEditTool : public OverlayEditTool {
 public:
  static constexpr std::int32_t MaxLive = 5;
  explicit BoxWithItemEditTool(IBlockEditHelper& helper) : OverlayEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::BoxWithItem1Hp; }

 private:
  std::vector<board::HpBlockData>& List(board::LevelData& level) const override;
  bool Refuses(board::LevelData& level, board::Vector2Int cell) const override;
  bool Covered(board::LevelData&, board::Vector2Int) const override { return false; }
};

// A solid block kept as BoxData: placed only where no other block lies, and taken away
// only when no layer lies on it.
class BoxFamilyEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  BoxFamilyEditTool(IBlockEditHelper& helper, std::int32_t maxLive) : _helper(helper), _maxLive(maxLive) {}
  virtual std::vector<board::BoxData>& List(board::LevelData& level) const = 0;

 private:
  IBlockEditHelper& _helper;
  std::int32_t _maxLive;
  std::int32_t _lastHP = 1;
};

class BoxEditTool : public BoxFamilyEditTool {
 public:
  static constexpr std::int32_t MaxLive = 5;
  explicit BoxEditTool(IBlockEditHelper& helper) : BoxFamilyEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Box1Hp; }

 private:
  std::vector<board::BoxData>& List(board::LevelData& level) const override;
};

class CupEditTool : public BoxFamilyEditTool {
 public:
  static constexpr std::int32_t MaxLive = 3;
  explicit CupEditTool(IBlockEditHelper& helper) : BoxFamilyEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Cup1Hp; }

 private:
  std::vector<board::BoxData>& List(board::LevelData& level) const override;
};

class RubbishCupEditTool : public BoxFamilyEditTool {
 public:
  static constexpr std::int32_t MaxLive = 3;
  explicit RubbishCupEditTool(IBlockEditHelper& helper) : BoxFamilyEditTool(helper, MaxLive) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::RubbishCup1Hp; }

 private:
  std::vector<board::BoxData>& List(board::LevelData& level) const override;
};

// Both buttons act on playable cells only.
class ChocolateDuckEditTool : public IBlockEditTool {
 public:
  static constexpr std::int32_t MaxLive = 3;
  explicit ChocolateDuckEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::ChocolateDuck; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
  std::int32_t _lastHP = 1;
};

// A coconut is not worn down by hits: it carries the largest hit points and never cycles.
class CocosEditTool : public IBlockEditTool {
 public:
  explicit CocosEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Cocos; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  IBlockEditHelper& _helper;
};

// The coffee level's blocks share one list. A new block starts at 1 point and every left
// touch on one of the tool's own type cycles it, drags too; nothing is remembered.
class WaterEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  WaterEditTool(IBlockEditHelper& helper, board::EBlockType blockType, std::int32_t maxLive)
      : _helper(helper), _blockType(blockType), _maxLive(maxLive) {}

 private:
  IBlockEditHelper& _helper;
  board::EBlockType _blockType;
  std::int32_t _maxLive;
};

class CoffeemachineEditTool : public WaterEditTool {
 public:
  explicit CoffeemachineEditTool(IBlockEditHelper& helper)
      : WaterEditTool(helper, board::EBlockType::COFFEEMACHINE, 3) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Coffeemachine; }
};

class Dotnut_oldEditTool : public WaterEditTool {
 public:
  explicit Dotnut_oldEditTool(IBlockEditHelper& helper) : WaterEditTool(helper, board::EBlockType::DONUT_OLD, 1) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Donut_old; }
};

class MarshmallowEditTool : public WaterEditTool {
 public:
  explicit MarshmallowEditTool(IBlockEditHelper& helper) : WaterEditTool(helper, board::EBlockType::MARSHMALLOW, 1) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Marshmallow; }
};

}  // namespace editor
