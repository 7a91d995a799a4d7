#pragma once
// The editor's widgets that its drawing shows: a plaid's goal badge over its cells, the
// timers of the ice bombs, and the drawer-group toggle buttons on the right panel.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/drawing/drawing_views.h"
#include "engine/scene/scene.h"

namespace board {
class IGoalIconProvider;
}
namespace engine {
class TemplateLibrary;
}

namespace editor {

class ILevelEditorUIElementsFactory;
class IButtonView;
class IPanelView;
class ILeftMainPanelView;
class IRightMainPanelView;

// Above the drawers' layers, so a badge reads over the cells it stands on.
inline constexpr int kEditorBadgeOrder = 30000;
// An ink text of the badges over the drawing, `size` world units a pixel of its font.
void AddBadgeLabel(engine::GameObject& object, const std::string& text, float size);

// Where a world point of the drawing shows in the window (pixels, y down); nothing while
// the drawing is not shown.
using DrawingToWindow = std::function<std::optional<engine::Vec2>(engine::Vec3)>;

// The plaid views' badges stand on the interface over the drawing, in `overlay` (a
// full-screen object of the editor's canvas), so they take clicks and typing. Without an
// overlay a plaid shows its goal's icon and amount on the drawing alone.
class LevelEditorDrawingViews : public IEditorDrawingViewsFactory {
 public:
  static constexpr const char* BadgeTemplate = "editor/widgets/plaid_badge";
  LevelEditorDrawingViews(engine::Scene& scene, board::IGoalIconProvider& goalIcons,
                          engine::TemplateLibrary* templates = nullptr, engine::GameObject* overlay = nullptr,
                          DrawingToWindow toWindow = {});
  ~LevelEditorDrawingViews() override;
  IEditorPlaidView& CreateEditorPlaidView() override;
  IEditorMoveTimeView& CreateEditorMoveTimeView() override;

 private:
  engine::Scene& _scene;
  board::IGoalIconProvider& _goalIcons;
  engine::TemplateLibrary* _templates;
  engine::GameObject* _overlay;
  DrawingToWindow _toWindow;
  std::vector<std::unique_ptr<IEditorPlaidView>> _plaids;
  std::vector<std::unique_ptr<IEditorMoveTimeView>> _moveTimes;
};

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
