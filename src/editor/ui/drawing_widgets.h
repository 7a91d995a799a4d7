#pragma once
// The editor's widgets that its drawing shows: a plaid's goal badge over its cells, the
// timers of the ice bombs, and the drawer-group toggle buttons on the right panel.

#include <memory>
#include <string>
#include <vector>

#include "editor/drawing/drawing_views.h"
#include "engine/scene/scene.h"

namespace board {
class IGoalIconProvider;
}

namespace editor {

class ILevelEditorUIElementsFactory;
class IButtonView;
class IPanelView;

// Above the drawers' layers, so a badge reads over the cells it stands on.
inline constexpr int kEditorBadgeOrder = 30000;
// An ink text of the badges over the drawing, `size` world units a pixel of its font.
void AddBadgeLabel(engine::GameObject& object, const std::string& text, float size);

class LevelEditorDrawingViews : public IEditorDrawingViewsFactory {
 public:
  LevelEditorDrawingViews(engine::Scene& scene, board::IGoalIconProvider& goalIcons);
  ~LevelEditorDrawingViews() override;
  IEditorPlaidView& CreateEditorPlaidView() override;
  IEditorMoveTimeView& CreateEditorMoveTimeView() override;

 private:
  engine::Scene& _scene;
  board::IGoalIconProvider& _goalIcons;
  std::vector<std::unique_ptr<IEditorPlaidView>> _plaids;
  std::vector<std::unique_ptr<IEditorMoveTimeView>> _moveTimes;
};

// A row of icon buttons at the end of the right main panel.
class DrawerGroupButtonsPanel : public IDrawerGroupButtonsPanel {
 public:
  DrawerGroupButtonsPanel(ILevelEditorUIElementsFactory& uiFactory, IPanelView& rightMainPanel);
  ~DrawerGroupButtonsPanel() override;
  IDrawerGroupButton& AddGroupButton(const std::string* icon) override;

 private:
  ILevelEditorUIElementsFactory& _uiFactory;
  IPanelView& _row;
  std::vector<std::unique_ptr<IDrawerGroupButton>> _buttons;
};

}  // namespace editor
