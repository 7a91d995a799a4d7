#pragma once
// Two drawers that show editor widgets and keep them from one redraw to the next: a view
// per plaid with its goal and automation button, whose clicks the drawer passes on, and a
// text label per ice time bomb with its timer. A widget stays while a record of its cells
// (a plaid's cells, a bomb's cell) stays in the list: an edit of a record in place
// refreshes its widget, a record taken out takes exactly its widget along, and a record
// that comes in gets a new one. The level's records are values that move in their lists,
// so a widget is matched to its record by its cells, never kept by the record's address.

#include <memory>
#include <string>
#include <vector>

#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/presentation/field/tilemap.h"
#include "editor/drawing/drawing_views.h"
#include "editor/drawing/editor_ui_elements.h"
#include "editor/drawing/level_drawing.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace editor {

class IPlaidDrawer {
 public:
  virtual ~IPlaidDrawer() = default;
  // Raised from a plaid view's automation button with that view's record of the level.
  engine::Event<const board::PlaidData&> OnPlaidAutomationToggled;
  // Raised from a plaid view's amount field with that view's record and the typed text.
  engine::Event<const board::PlaidData&, const std::string&> OnPlaidAmountEntered;
};

class IMoveTimeDrawer {
 public:
  virtual ~IMoveTimeDrawer() = default;
};

class PlaidDrawer : public ILevelDrawer, public IPlaidDrawer {
 public:
  PlaidDrawer(board::IGoalIconProvider& goalSpriteProvider, ILevelEditorUIElementsFactory& uiFactory,
              board::ITileMapLayerFactory& layerFactory, board::ITilemapTileProvider& backgroundTileProvider,
              engine::Scene& scene);
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::Plaid; }
  void Initialize(ILevelDrawingRoot& root) override;
  void Redraw(const board::LevelData& level) override;
  void SetVisible(bool isVisible) override { _plaidsRoot->SetActive(isVisible); }

  std::size_t ViewCount() const { return _views.size(); }
  // The view of the level's record, as of the last Redraw.
  IEditorPlaidView* ViewOf(const board::PlaidData& plaid) const;

 private:
  struct Entry {
    std::vector<board::Vector2Int> parts;
    IEditorPlaidView* view = nullptr;
    const board::PlaidData* record = nullptr;  // the level's record as of the last Redraw
    engine::Subscription click;
    engine::Subscription amount;
  };

  board::IGoalIconProvider& _goalSpriteProvider;
  ILevelEditorUIElementsFactory& _uiFactory;
  board::ITileMapLayerFactory& _layerFactory;
  board::ITilemapTileProvider& _backgroundTileProvider;
  engine::GameObject* _plaidsRoot = nullptr;
  ILevelDrawingRoot* _viewRoot = nullptr;
  // In the order of the level's list; heap-held so a click's handler keeps its entry.
  std::vector<std::unique_ptr<Entry>> _views;
};

class MoveTimeDrawer : public ILevelDrawer, public IMoveTimeDrawer {
 public:
  explicit MoveTimeDrawer(ILevelEditorUIElementsFactory& uiFactory) : _uiFactory(uiFactory) {}
  ELevelDrawerType DrawerType() const override { return ELevelDrawerType::MoveTime; }
  // Makes the labels' view: a drawer left out of the drawing has none.
  void Initialize(ILevelDrawingRoot& root) override;
  void Redraw(const board::LevelData& level) override;
  void SetVisible(bool isVisible) override;

  std::size_t LabelCount() const { return _views.size(); }
  engine::GameObject* LabelOf(board::Vector2Int position) const;

 private:
  struct Entry {
    board::Vector2Int position;
    engine::WeakRef<engine::GameObject> label;
  };

  ILevelEditorUIElementsFactory& _uiFactory;
  IEditorMoveTimeView* _editorMoveTimeView = nullptr;
  ILevelDrawingRoot* _viewRoot = nullptr;
  std::vector<Entry> _views;
};

}  // namespace editor
