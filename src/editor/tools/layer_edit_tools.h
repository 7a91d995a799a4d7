#pragma once
// The painted floor layers: jelly, carpet, jam and honey. The first touch of a stroke
// decides what the whole stroke does: one that starts on a cell without the layer lays
// it on every playable cell it enters, one that starts on the layer takes it away (or,
// for jelly, flips the hit points of every jelly cell it enters). A stroke that enters the
// board without a press keeps the mode of the stroke before.

#include <cstdint>
#include <vector>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

// A layer kept as a list of cells, painted by the left button only.
class CellLayerEditTool : public IBlockEditTool {
 public:
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 protected:
  virtual std::vector<board::Vector2Int>& List(board::LevelData& level) const = 0;
  // Whether the layer may be laid on the cell, which does not hold it yet.
  virtual bool MayLay(const board::LevelData&, board::Vector2Int) const { return true; }

 private:
  bool _isDrawing = false;
};

class CarpetEditTool : public CellLayerEditTool {
 public:
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Carpet; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
};

class HoneyEditTool : public CellLayerEditTool {
 public:
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Honey; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
};

// Jam is a block of its own: never laid where another block lies.
class JamEditTool : public CellLayerEditTool {
 public:
  explicit JamEditTool(IBlockEditHelper& helper) : _helper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Foam; }

 private:
  std::vector<board::Vector2Int>& List(board::LevelData& level) const override;
  bool MayLay(const board::LevelData& level, board::Vector2Int cell) const override;
  IBlockEditHelper& _helper;
};

// Jelly of one or two points; never under a conveyor or a mark generator. The right button
// takes it away anywhere.
class JellyEditTool : public IBlockEditTool {
 public:
  static constexpr std::int32_t MaxLive = 2;
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Jelly1Hp; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  std::int32_t _lastHP = 1;
  bool _isDrawing = false;
};

}  // namespace editor
