#pragma once
// The editor's views that its drawing shows: a plaid with its goal badge over its cells,
// the timers of the ice bombs, and the drawer-group toggle buttons on the right panel.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/drawing/drawing_views.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/scene/scene.h"

namespace board {
class IGoalIconProvider;
}
namespace engine {
class SpriteRenderer;
class TemplateLibrary;
class TextRenderer;
}  // namespace engine

namespace editor {

class ILevelEditorUIElementsFactory;
class IButtonView;
class IPanelView;
class ILeftMainPanelView;
class IRightMainPanelView;

// A plaid on the drawing, from its template (editor/drawing/plaid_view): its cloth on a
// tile layer of its own over the plaid's cells, its goal's icon "GoalIcon" and amount
// "Amount" at the middle of its cells, and under them a badge with the goal's automation
// switch (green automated, black typed) and its amount, typed only when the goal is not
// automated.
class EditorPlaidView : public EditorWidget, public IEditorPlaidView {
 public:
  static constexpr const char* BadgeTemplate = "editor/widgets/plaid_badge";
  // The badge stands on `overlay`, kept under the plaid by `toWindow` (see
  // LevelEditorUIElementsFactory); the factory hands these over as it makes the view.
  void PlaceBadgeOn(engine::TemplateLibrary& templates, engine::GameObject& overlay, DrawingToWindow toWindow);

  engine::GameObject& Transform() override { return Owner(); }
  void Initialize(const board::PlaidData& plaid, board::IGoalIconProvider& spriteProvider,
                  const ILevelViewTransform& viewTransform, board::ITileMapLayerFactory& layerFactory,
                  board::ITilemapTileProvider& tileProvider) override;
  void Redraw(const board::PlaidData& plaid, bool isGoalAutomated) override;
  void Dispose() override;

  // The cloth, once Initialize made it.
  const board::ITilemapLayerView* Layer() const { return _layer; }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  void Paint();

  std::vector<board::Vector2Int> _parts;
  board::IGoalIconProvider* _goalSpriteProvider = nullptr;
  const ILevelViewTransform* _viewTransform = nullptr;
  const board::TileAsset* _tile = nullptr;
  board::ITilemapLayerView* _layer = nullptr;
  engine::SpriteRenderer* _goalSpriteRenderer = nullptr;
  engine::TextRenderer* _amount = nullptr;
  engine::WeakRef<engine::GameObject> _badge;
  engine::WeakRef<ButtonView> _automationButton;
  engine::WeakRef<InputFieldView> _amountField;
  engine::SubscriptionBag _badgeEvents;
};

// The timers of the ice bombs, from its template (editor/drawing/move_time_view): a grid
// "Grid" that the drawer puts on the drawing's tile origin, and a copy of the text template
// per bomb on its cell.
class EditorMoveTimeView : public EditorWidget, public IEditorMoveTimeView {
 public:
  // A label's object stands on its cell's origin; its text sits on the bomb's counter disc.
  static constexpr const char* TextTemplate = "editor/drawing/move_time_label";

  // Where the text template is copied from; the factory hands it over as it makes the view.
  void UseTemplates(engine::TemplateLibrary& templates) { _templates = &templates; }

  engine::GameObject& Transform() override { return Owner(); }
  engine::GameObject& TransformTile() override { return *_grid; }
  engine::GameObject& AddTextInfo(board::Vector2Int position, std::int32_t time) override;
  void Dispose() override { Owner().Destroy(); }

 protected:
  void BindParts(std::string_view templateName) override;

 private:
  engine::GameObject* _grid = nullptr;
  engine::TemplateLibrary* _templates = nullptr;
};

// The drawing views' template components, under their class names.
void RegisterDrawingViews(engine::TemplateLibrary& templates);

// A row of icon buttons at the end of the right main panel.
class DrawerGroupButtonsPanel : public IDrawerGroupButtonsPanel {
 public:
  DrawerGroupButtonsPanel(ILevelEditorUIElementsFactory& uiFactory, IRightMainPanelView& rightMainPanel);
  ~DrawerGroupButtonsPanel() override;
  IDrawerGroupButton& AddGroupButton(const std::string* icon) override;

 private:
  ILevelEditorUIElementsFactory& _uiFactory;
  IPanelView& _row;
  std::vector<std::unique_ptr<IDrawerGroupButton>> _buttons;
};

}  // namespace editor
