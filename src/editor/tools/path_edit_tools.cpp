/*
 * Turns mouse touches into edits of the level's conveyors, collector paths and despawner cells.
 * Both path tools follow one course: find the path being built again, find the path under the
 * pressed cell, then let the shared templates start, grow, finish or erase a record. The pointers
 * from these lookups lead into the level's own vectors, so they serve a single touch and must not
 * be used once the list has gained or lost a record. What lasts between touches is each tool's
 * BuiltPath.
 */
#include "editor/tools/path_edit_tools.h"

#include <algorithm>

#include "board/objects/collector/collector_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"

namespace editor {

namespace {

// The result points into `list` itself, so callers can compare it with the pointer from
// BuiltPath::Find to learn whether both mean the same record.
template <typename Record>
Record* FirstHolding(std::vector<Record>& list, board::Vector2Int cell) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Record& r) { return ContainsCell(r.Segments, cell); });
  return it == list.end() ? nullptr : &*it;
}

// A right press on the path being built finishes it; on another path it takes that one away.
template <typename Record>
void FinishOrRemove(std::vector<Record>& list, Record* touched, Record* built, BuiltPath& path) {
  // With no path under the press `touched` is null, so a right press on an empty cell also
  // finishes the path being built. Erasing another path may shift the built one within the list;
  // the next touch finds it again by its cells.
  if (touched && touched != built)
    EraseRecord(list, touched);
  else
    path.Forget();
}

template <typename Record>
void StartOrGrow(const board::LevelData& level, std::vector<Record>& list, Record* built, BuiltPath& path,
                 board::Vector2Int cell) {
  if (built) {
    path.Grow(*built, cell);
  } else {
    list.push_back(Record{{cell}});
    // Start copies the single cell just stored, and the next touch recognises the record by that
    // copy.
    path.Start(level, list.back());
  }
}

void ToggleCell(board::LevelData& level, std::vector<board::Vector2Int>& cells, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch || mouse.Button != EMouseButtonType::LEFT || !ContainsCell(level.Frame, mouse.Index)) return;
  if (!EraseFirstCell(cells, mouse.Index)) cells.push_back(mouse.Index);
}

}  // namespace

void ConveyorEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch) return;
  const board::Vector2Int cell = mouse.Index;
  auto& conveyors = level.Conveyors;
  board::ConveyorData* built = _currentConveyor.Find(level, conveyors);
  board::ConveyorData* touched = FirstHolding(conveyors, cell);
  if (mouse.Button == EMouseButtonType::RIGHT) {
    FinishOrRemove(conveyors, touched, built, _currentConveyor);
  } else if (mouse.Button == EMouseButtonType::LEFT) {
    const auto& salvers = level.Of<board::SalverLevelData>().Salvers;
    // The conveyor being built counts as touched too, so a path cannot take the same cell twice.
    if (touched || !ContainsCell(level.Frame, cell) ||
        std::any_of(salvers.begin(), salvers.end(),
                    [&](const board::SalverData& s) { return ContainsCell(s.Parts, cell); }))
      return;
    StartOrGrow(level, conveyors, built, _currentConveyor, cell);
  }
}

void HoleEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (mouse.Button == EMouseButtonType::RIGHT)
    OnRightClick(level, mouse);
  else
    OnLeftClick(level, mouse);
}

// The middle button lays a path as the left one does.
void HoleEditTool::OnLeftClick(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  auto& holes = level.Of<board::CollectorLevelData>().Holes;
  board::HoleData* built = _currentHole.Find(level, holes);
  // Touches are not limited to presses here, so a drag can report one cell repeatedly; the first
  // test drops the repeats, as the cell is in a path by then.
  if (FirstHolding(holes, cell) || !ContainsCell(level.Frame, cell) || FirstHolding(level.Conveyors, cell)) return;
  const bool starts = !built;
  StartOrGrow(level, holes, built, _currentHole, cell);
  // The collector stands on the first cell.
  if (starts) _blockEditHelper.RemoveSolidBlocksAt(level, cell);
}

void HoleEditTool::OnRightClick(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch) return;
  auto& holes = level.Of<board::CollectorLevelData>().Holes;
  board::HoleData* built = _currentHole.Find(level, holes);
  FinishOrRemove(holes, FirstHolding(holes, mouse.Index), built, _currentHole);
}

void DespawnerEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  ToggleCell(level, level.Despawners, mouse);
}

void DespawnerUPEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  ToggleCell(level, level.DespawnersUP, mouse);
}

}  // namespace editor
