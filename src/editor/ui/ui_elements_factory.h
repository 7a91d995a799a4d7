#pragma once
// The widgets, panels and drawing views the editor makes at run time, each a new copy of
// its template without a parent: the caller attaches it to a panel (and it dies with that
// panel) and wires it.

#include <functional>
#include <optional>
#include <string>

#include "editor/drawing/editor_ui_elements.h"
#include "engine/scene/math.h"

namespace engine {
class GameObject;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace editor {

// Where a world point of the drawing shows in the window (pixels, y down); nothing while
// the drawing is not shown.
using DrawingToWindow = std::function<std::optional<engine::Vec2>(engine::Vec3)>;

// The templates the factory copies (content/templates/editor/).
struct UIElementsDatabaseAsset {
  std::string TextListItemView = "editor/widgets/text_list_item";
  std::string BlockDrawingToolView = "editor/widgets/tool_button";
  std::string ButtonView = "editor/widgets/button";
  std::string LevelGoalView = "editor/widgets/goal_row";
  std::string SizeEditPanelView = "editor/panels/size_panel";
  std::string PortalMarkerView = "editor/widgets/portal_marker";
  std::string PlaidEditPanelView = "editor/panels/plaid_panel";
  std::string MarkGeneratorEditPanelView = "editor/panels/mark_generator_panel";
  std::string SpawnersEditPanelView = "editor/panels/spawners_panel";
  std::string BlockSpawningDataView = "editor/panels/spawn_row";
  std::string PanelWithSizeFitter = "editor/widgets/tools_panel";
  std::string HorizontalSeparatorView = "editor/widgets/separator";
  std::string EditorPlaidView = "editor/drawing/plaid_view";
  std::string EditorMoveTimeView = "editor/drawing/move_time_view";
  std::string SpecialSpawningEditPanelView = "editor/panels/special_spawning_panel";
};

// A plaid view's badge (its automation button and amount field) stands on `overlay`, a
// full-screen object of the editor's canvas, where `toWindow` puts it under its plaid: our
// canvases are screen-space, and there the badge takes clicks and typing. Without an
// overlay a plaid shows its goal's icon and amount on the drawing alone.
class LevelEditorUIElementsFactory : public ILevelEditorUIElementsFactory {
 public:
  LevelEditorUIElementsFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                               const UIElementsDatabaseAsset& database, engine::GameObject* overlay = nullptr,
                               DrawingToWindow toWindow = {});

  ITextListItemView& CreateTextListItem() override;
  IBlockEditToolView& CreateDrawingTool() override;
  ILevelGoalView& CreateGoal() override;
  IButtonView& CreateButton() override;
  ISizeEditPanelView& CreateSizeEditPanel() override;
  IPortalMarkerView& CreatePortalMarker() override;
  IPlaidEditPanelView& CreatePlaidEditPanel() override;
  ISpawnersEditPanelView& CreateSpawnersEditPanel() override;
  IBlockSpawningDataView& CreateBlockSpawningDataView() override;
  IMarkGeneratorEditPanelView& CreateMarkGeneratorEditPanel() override;
  IPanelView& CreateEditToolsPanel() override;
  IHorizontalSeparatorView& CreateHorizontalSeparator() override;
  IEditorPlaidView& CreateEditorPlaidView() override;
  IEditorMoveTimeView& CreateEditorMoveTimeView() override;
  SpecialSpawningEditPanelView& CreateSpecialSpawningEditPanelView() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  const UIElementsDatabaseAsset& _database;
  engine::GameObject* _overlay;
  DrawingToWindow _toWindow;
};

}  // namespace editor
