/*
 * Edits the level's portal pairs by collecting an entry and an exit in two optional cells and
 * storing them once both are filled. Each accepted press either removes a stored pair or changes
 * one pending cell, after which TryLinkPortals checks whether the pair is complete. The view
 * mirrors both the pending cells and the stored pairs, so each change to them is followed by a
 * call to it.
 */
#include "editor/tools/portal_edit_tool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/model/portal_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

void PortalEditTool::HandleSwitch(board::LevelData& level, bool isActive) {
  if (isActive) {
    _view = &_panels.CreatePortalEditView();
    ResetPortalIndexes();
    RedrawMarkers(level);
  } else if (_view) {
    // A half-made pair does not outlive the tool's selection.
    ResetPortalIndexes();
    _view->Dispose();
    _view = nullptr;
  }
}

// Needs a live view, so on switching off it has to run before Dispose.
void PortalEditTool::ResetPortalIndexes() {
  _inPortalIndex.reset();
  _outPortalIndex.reset();
  _view->ShowPendingIn(std::nullopt);
  _view->ShowPendingOut(std::nullopt);
}

void PortalEditTool::RedrawMarkers(const board::LevelData& level) {
  std::vector<PortalMarker> markers;
  const auto& portals = level.Of<board::PortalLevelData>().Portals;
  for (std::size_t i = 0; i < portals.size(); ++i) {
    // A pair's number is its place in the list, so removing pair 0 turns pair 1 into 0; this is
    // why the markers are rebuilt as a whole.
    markers.push_back({portals[i].PositionIn, std::to_string(i), -0.5f});
    markers.push_back({portals[i].PositionOut, std::to_string(i), 0.5f});
  }
  _view->ShowMarkers(markers);
}

void PortalEditTool::TryLinkPortals(board::LevelData& level) {
  if (!_inPortalIndex || !_outPortalIndex) return;
  level.Of<board::PortalLevelData>().Portals.push_back({*_inPortalIndex, *_outPortalIndex});
  ResetPortalIndexes();
  RedrawMarkers(level);
}

void PortalEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (!mouse.FirstTouch || !_view || !ContainsCell(level.Frame, cell) || mouse.Button == EMouseButtonType::MIDDLE ||
      std::any_of(level.Conveyors.begin(), level.Conveyors.end(),
                  [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); }))
    return;
  const bool entry = mouse.Button == EMouseButtonType::LEFT;
  auto& portals = level.Of<board::PortalLevelData>().Portals;
  // Only the end that matches the button is compared: a left press on a cell that is merely some
  // pair's exit goes on to set an entry there. Removing a pair leaves the pending cells alone.
  if (EraseFirstWhere(
          portals, [&](const board::BlockPortalData& p) { return (entry ? p.PositionIn : p.PositionOut) == cell; })) {
    RedrawMarkers(level);
    return;
  }
  std::optional<board::Vector2Int>& pending = entry ? _inPortalIndex : _outPortalIndex;
  // Pressing the pending cell again clears it, while another cell replaces it. An empty optional
  // never equals a cell, so the first press always sets one.
  pending = pending == cell ? std::nullopt : std::optional<board::Vector2Int>(cell);
  if (entry)
    _view->ShowPendingIn(pending);
  else
    _view->ShowPendingOut(pending);
  TryLinkPortals(level);
}

}  // namespace editor
