#include "editor/drawing/plaid_move_time_drawers.h"

#include <algorithm>
#include <set>
#include <string>

#include "editor/drawing/level_drawing_controller.h"

namespace editor {

using board::LevelData;
using board::Vector2Int;

namespace {
// The records of the old map that are not the list's any more: gone from their place, or
// their place now holds a record of other cells (a record before them was taken out).
template <typename Map, typename Record, typename Same>
std::vector<const Record*> Removed(const Map& views, const std::vector<Record>& list, Same same) {
  std::set<const Record*> present;
  for (const Record& record : list) present.insert(&record);
  std::vector<const Record*> removed;
  for (const auto& [record, entry] : views)
    if (!present.count(record) || !same(*record, entry)) removed.push_back(record);
  return removed;
}
}  // namespace

// ---- PlaidDrawer ----

PlaidDrawer::PlaidDrawer(IEditorDrawingViewsFactory& uiFactory, engine::Scene& scene)
    : _uiFactory(uiFactory), _plaidsRoot(&scene.CreateObject("_Plaids")) {
  _plaidsRoot->SetActive(false);
}

void PlaidDrawer::Initialize(ILevelDrawingRoot& root) {
  _viewRoot = &root;
  root.AttachChild(*_plaidsRoot);
}

IEditorPlaidView* PlaidDrawer::ViewOf(const board::PlaidData& plaid) const {
  const auto it = _views.find(&plaid);
  return it == _views.end() ? nullptr : it->second.view;
}

void PlaidDrawer::Redraw(const LevelData& level) {
  if (!_viewRoot) return;
  const auto& plaids = level.Of<board::PlaidLevelData>().Plaids;
  const auto removed =
      Removed(_views, plaids, [](const board::PlaidData& plaid, const Entry& e) { return plaid.Parts == e.parts; });
  for (const board::PlaidData* record : removed) {
    _views[record].view->Dispose();
    _views.erase(record);
  }
  for (const board::PlaidData& plaid : plaids) {
    if (_views.count(&plaid)) continue;
    IEditorPlaidView& view = _uiFactory.CreateEditorPlaidView();
    view.Initialize(plaid, *_viewRoot);
    view.Node().SetParent(_plaidsRoot, true);
    Entry& entry = _views[&plaid];
    entry.parts = plaid.Parts;
    entry.view = &view;
    const board::PlaidData* record = &plaid;
    entry.click = view.OnAutomationButtonClicked.Subscribe([this, record] { OnPlaidAutomationToggled.Raise(*record); });
  }
  const std::vector<Vector2Int> none;
  const auto& automated = level.AutomatedGoals ? level.AutomatedGoals->Plaids : none;
  for (auto& [record, entry] : _views) {
    const bool isGoalAutomated = std::any_of(record->Parts.begin(), record->Parts.end(), [&](Vector2Int cell) {
      return std::find(automated.begin(), automated.end(), cell) != automated.end();
    });
    entry.view->Redraw(isGoalAutomated);
  }
}

// ---- MoveTimeDrawer ----

void MoveTimeDrawer::Initialize(ILevelDrawingRoot& root) {
  _viewRoot = &root;
  _editorMoveTimeView = &_uiFactory.CreateEditorMoveTimeView();
  root.AttachChild(_editorMoveTimeView->Node());
}

void MoveTimeDrawer::SetVisible(bool isVisible) {
  if (_editorMoveTimeView) _editorMoveTimeView->Node().SetActive(isVisible);
}

engine::GameObject* MoveTimeDrawer::LabelOf(const board::IceBombTimeData& bomb) const {
  const auto it = _views.find(&bomb);
  return it == _views.end() ? nullptr : it->second.label.Get();
}

void MoveTimeDrawer::Redraw(const LevelData& level) {
  if (!_editorMoveTimeView) return;
  PlaceAtWorld(_editorMoveTimeView->TransformTile(), _viewRoot->PositionForTilemap());
  const auto& bombs = level.Of<board::IceBombLevelData>().IceBombs;
  const auto removed = Removed(
      _views, bombs, [](const board::IceBombTimeData& bomb, const Entry& e) { return bomb.Position == e.position; });
  for (const board::IceBombTimeData* record : removed) {
    if (engine::GameObject* label = _views[record].label.Get()) label->Destroy();
    _views.erase(record);
  }
  for (const board::IceBombTimeData& bomb : bombs) {
    const auto it = _views.find(&bomb);
    if (it == _views.end()) {
      _views[&bomb] = {bomb.Position, _editorMoveTimeView->AddTextInfo(bomb.Position, bomb.Time).Weak()};
      continue;
    }
    if (engine::GameObject* label = it->second.label.Get())
      _editorMoveTimeView->SetText(*label, std::to_string(bomb.Time));
  }
}

}  // namespace editor
