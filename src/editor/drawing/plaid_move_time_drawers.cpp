/*
 * Rebuilds each drawer's entry list from the level's records on every Redraw, reusing the widgets
 * whose key still occurs. Match pairs records with old entries, the unclaimed widgets go, and the
 * list is refilled in record order. Initialize has to come before Redraw, which otherwise returns
 * at once. Plaid clicks and typed amounts travel back from the view through the entry to the
 * drawer's own events.
 */
#include "editor/drawing/plaid_move_time_drawers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/tile_layer_drawers.h"
#include "engine/render/text_renderer.h"

namespace editor {

using board::LevelData;
using board::Vector2Int;

namespace {
// For each record of `list` in order, the index of the first entry not yet taken whose key
// it has, or -1 for a record that needs a new widget; `taken` marks the entries kept.
template <typename Entries, typename Record, typename Same>
std::vector<std::ptrdiff_t> Match(const Entries& entries, const std::vector<Record>& list, Same same,
                                  std::vector<bool>& taken) {
  // Equal keys pair one to one, lowest index first. With entries A, B and records B, B, C the
  // result is 1, -1, -1 and only B ends up taken.
  taken.assign(entries.size(), false);
  std::vector<std::ptrdiff_t> matched;
  matched.reserve(list.size());
  for (const Record& record : list) {
    std::ptrdiff_t found = -1;
    for (std::size_t i = 0; i < entries.size() && found < 0; ++i)
      if (!taken[i] && same(record, entries[i])) found = static_cast<std::ptrdiff_t>(i);
    // Without this mark two records with the same key would claim one entry, and the callers would
    // move from it twice.
    if (found >= 0) taken[static_cast<std::size_t>(found)] = true;
    matched.push_back(found);
  }
  return matched;
}
}  // namespace

// ---- PlaidDrawer ----

PlaidDrawer::PlaidDrawer(board::IGoalIconProvider& goalSpriteProvider, ILevelEditorUIElementsFactory& uiFactory,
                         board::ITileMapLayerFactory& layerFactory, board::ITilemapTileProvider& backgroundTileProvider,
                         engine::Scene& scene)
    : _goalSpriteProvider(goalSpriteProvider),
      _uiFactory(uiFactory),
      _layerFactory(layerFactory),
      _backgroundTileProvider(backgroundTileProvider),
      _plaidsRoot(&scene.CreateObject("_Plaids")) {
  _plaidsRoot->SetActive(false);
}

void PlaidDrawer::Initialize(ILevelDrawingRoot& root) {
  _viewRoot = &root;
  root.AttachChild(*_plaidsRoot);
}

// Compares addresses, so a copy of a record finds nothing even when its cells are equal.
IEditorPlaidView* PlaidDrawer::ViewOf(const board::PlaidData& plaid) const {
  for (const auto& entry : _views)
    if (entry->record == &plaid) return entry->view;
  return nullptr;
}

void PlaidDrawer::Redraw(const LevelData& level) {
  if (!_viewRoot) return;
  const auto& plaids = level.Of<board::PlaidLevelData>().Plaids;
  std::vector<bool> kept;
  // Vector equality respects order: the same cells listed in another order count as a new plaid
  // and get a new view.
  const auto matched = Match(
      _views, plaids, [](const board::PlaidData& p, const std::unique_ptr<Entry>& e) { return p.Parts == e->parts; },
      kept);
  // The removed go before the added come.
  std::vector<std::unique_ptr<Entry>> old = std::move(_views);
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!kept[i]) old[i]->view->Dispose();
  // A moved-from vector has no promised content, so it is emptied explicitly before refilling.
  _views.clear();
  for (std::size_t r = 0; r < plaids.size(); ++r) {
    const board::PlaidData& plaid = plaids[r];
    if (matched[r] >= 0) {
      _views.push_back(std::move(old[static_cast<std::size_t>(matched[r])]));
      // The entry keeps its heap address through the move, so its handlers stay bound; only the
      // record pointer has to follow the list.
      _views.back()->record = &plaid;
      continue;
    }
    auto entry = std::make_unique<Entry>();
    // A copy, since this is the key the next Redraw compares with after the level may have
    // changed.
    entry->parts = plaid.Parts;
    entry->record = &plaid;
    entry->view = &_uiFactory.CreateEditorPlaidView();
    entry->view->Initialize(plaid, _goalSpriteProvider, *_viewRoot, _layerFactory, _backgroundTileProvider);
    entry->view->Transform().SetParent(_plaidsRoot, true);
    // Handlers capture the entry rather than the record, so they report whichever record the last
    // Redraw assigned.
    Entry* raw = entry.get();
    entry->click = entry->view->OnAutomationButtonClicked.Subscribe([this, raw] {
      if (raw->record) OnPlaidAutomationToggled.Raise(*raw->record);
    });
    entry->amount = entry->view->OnAmountEntered.Subscribe([this, raw](const std::string& text) {
      if (raw->record) OnPlaidAmountEntered.Raise(*raw->record, text);
    });
    _views.push_back(std::move(entry));
  }
  const std::vector<Vector2Int> none;
  // A level without automated goals falls back to the empty list, so no plaid counts as automated.
  const auto& automated = level.AutomatedGoals ? level.AutomatedGoals->Plaids : none;
  for (const auto& entry : _views) {
    const auto& parts = entry->record->Parts;
    // One listed cell is enough: a plaid on (2,3) and (3,3) is automated when just (3,3) is
    // listed.
    const bool isGoalAutomated = std::any_of(parts.begin(), parts.end(), [&](Vector2Int cell) {
      return std::find(automated.begin(), automated.end(), cell) != automated.end();
    });
    // Runs for kept and new views alike, which is how an in-place edit reaches a kept view.
    entry->view->Redraw(*entry->record, isGoalAutomated);
  }
}

// ---- MoveTimeDrawer ----

void MoveTimeDrawer::Initialize(ILevelDrawingRoot& root) {
  _viewRoot = &root;
  _editorMoveTimeView = &_uiFactory.CreateEditorMoveTimeView();
  root.AttachChild(_editorMoveTimeView->Transform());
}

void MoveTimeDrawer::SetVisible(bool isVisible) {
  if (_editorMoveTimeView) _editorMoveTimeView->Transform().SetActive(isVisible);
}

engine::GameObject* MoveTimeDrawer::LabelOf(Vector2Int position) const {
  // With two bombs on one cell the first in list order answers.
  for (const Entry& entry : _views)
    if (entry.position == position) return entry.label.Get();
  return nullptr;
}

void MoveTimeDrawer::Redraw(const LevelData& level) {
  if (!_editorMoveTimeView) return;
  PlaceAtWorld(_editorMoveTimeView->TransformTile(), _viewRoot->PositionForTilemap());
  const auto& bombs = level.Of<board::IceBombLevelData>().IceBombs;
  std::vector<bool> kept;
  const auto matched = Match(
      _views, bombs, [](const board::IceBombTimeData& b, const Entry& e) { return b.Position == e.position; }, kept);
  std::vector<Entry> old = std::move(_views);
  // Labels are held weakly, so one that is already gone is skipped.
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!kept[i])
      if (engine::GameObject* label = old[i].label.Get()) label->Destroy();
  _views.clear();
  for (std::size_t r = 0; r < bombs.size(); ++r) {
    const board::IceBombTimeData& bomb = bombs[r];
    if (matched[r] < 0) {
      // The new label receives its time here, so the text update below is left to kept entries.
      _views.push_back({bomb.Position, _editorMoveTimeView->AddTextInfo(bomb.Position, bomb.Time).Weak()});
      continue;
    }
    _views.push_back(std::move(old[static_cast<std::size_t>(matched[r])]));
    if (engine::GameObject* label = _views.back().label.Get())
      if (auto* text = label->GetComponentInChildren<engine::TextRenderer>()) text->SetText(std::to_string(bomb.Time));
  }
}

}  // namespace editor
