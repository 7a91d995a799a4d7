#pragma once
// Paths laid cell by cell, conveyors and collector paths, and the despawner cells. A path
// is built from the left touch that starts it until a right touch on it finishes it, or
// until it leaves the level (taken away, or the level replaced); switching tools keeps it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/tools/block_edit_tool.h"

namespace editor {

class IBlockEditHelper;

// The path being built, found again in the level's list at each touch: the list holds
// values that move as other records go, so it is known by its level and its cells (no two
// paths of a list share a cell).
class BuiltPath {
 public:
  // The path in `list`, or null (and forgotten) when it is no longer there.
  template <typename Record>
  Record* Find(const board::LevelData& level, std::vector<Record>& list) {
    if (!_level || _level != &level) return Forget(), nullptr;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.Segments == _cells; });
    if (it == list.end()) return Forget(), nullptr;
    return &*it;
  }
  template <typename Record>
  void Start(const board::LevelData& level, const Record& record) {
    _level = &level;
    _cells = record.Segments;
  }
  template <typename Record>
  void Grow(Record& record, board::Vector2Int cell) {
    record.Segments.push_back(cell);
    _cells = record.Segments;
  }
  void Forget() {
    _level = nullptr;
    _cells.clear();
  }

 private:
  const board::LevelData* _level = nullptr;
  std::vector<board::Vector2Int> _cells;
};

// Presses only. Left: starts a conveyor or adds the cell to the one being built, on a
// playable cell that no conveyor and no salver holds. Right: finishes the conveyor being
// built, or takes away another one.
class ConveyorEditTool : public IBlockEditTool {
 public:
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Conveyor; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  BuiltPath _currentConveyor;
};

// Left or middle, along a drag: starts a collector path (clearing the blocks of its first
// cell, where the collector stands) or adds the cell to the one being built, on a playable
// cell off every path and conveyor. A right press finishes the path being built, or takes
// away another one.
class HoleEditTool : public IBlockEditTool {
 public:
  explicit HoleEditTool(IBlockEditHelper& helper) : _blockEditHelper(helper) {}
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Hole; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}

 private:
  void OnLeftClick(board::LevelData& level, const MouseTouchData& mouse);
  void OnRightClick(board::LevelData& level, const MouseTouchData& mouse);

  IBlockEditHelper& _blockEditHelper;
  BuiltPath _currentHole;
};

// A left press on a playable cell toggles it in the tool's list.
class DespawnerEditTool : public IBlockEditTool {
 public:
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::Despawner; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}
};

class DespawnerUPEditTool : public IBlockEditTool {
 public:
  EBlockEditToolType ToolType() const override { return EBlockEditToolType::DespawnerUP; }
  void HandleTouch(board::LevelData& level, const MouseTouchData& mouse) override;
  void HandleSwitch(board::LevelData&, bool) override {}
};

}  // namespace editor
