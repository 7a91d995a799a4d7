#pragma once
// The widgets and rows the editor makes at run time, each a new copy of its template
// without a parent: the caller attaches it to a panel (and it dies with that panel) and
// wires it.

#include <string>

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace editor {

class IBlockSpawningDataView;
class IBlockEditToolView;
class IButtonView;
class IHorizontalSeparatorView;
class ILevelGoalView;
class IPanelView;
class IPortalMarkerView;
class ITextListItemView;

// The templates the factory copies (content/templates/editor/widgets/).
struct UIElementsDatabaseAsset {
  std::string TextListItemView = "editor/widgets/text_list_item";
  std::string BlockDrawingToolView = "editor/widgets/tool_button";
  std::string ButtonView = "editor/widgets/button";
  std::string LevelGoalView = "editor/widgets/goal_row";
  std::string PanelWithSizeFitter = "editor/widgets/tools_panel";
  std::string HorizontalSeparatorView = "editor/widgets/separator";
  std::string PortalMarkerView = "editor/widgets/portal_marker";
  std::string BlockSpawningDataView = "editor/panels/spawn_row";
};

class ILevelEditorUIElementsFactory {
 public:
  virtual ~ILevelEditorUIElementsFactory() = default;
  virtual ITextListItemView& CreateTextListItem() = 0;
  virtual IBlockEditToolView& CreateDrawingTool() = 0;
  virtual ILevelGoalView& CreateGoal() = 0;
  virtual IButtonView& CreateButton() = 0;
  virtual IPanelView& CreateEditToolsPanel() = 0;
  virtual IHorizontalSeparatorView& CreateHorizontalSeparator() = 0;
  // World-space, for the drawing.
  virtual IPortalMarkerView& CreatePortalMarker() = 0;
  // One entry of a generator's table, for the spawners panel.
  virtual IBlockSpawningDataView& CreateBlockSpawningDataView() = 0;
};

class LevelEditorUIElementsFactory : public ILevelEditorUIElementsFactory {
 public:
  LevelEditorUIElementsFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                               const UIElementsDatabaseAsset& database);

  ITextListItemView& CreateTextListItem() override;
  IBlockEditToolView& CreateDrawingTool() override;
  ILevelGoalView& CreateGoal() override;
  IButtonView& CreateButton() override;
  IPanelView& CreateEditToolsPanel() override;
  IHorizontalSeparatorView& CreateHorizontalSeparator() override;
  IPortalMarkerView& CreatePortalMarker() override;
  IBlockSpawningDataView& CreateBlockSpawningDataView() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  const UIElementsDatabaseAsset& _database;
};

}  // namespace editor
