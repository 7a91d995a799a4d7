#include "editor/ui/ui_elements_factory.h"

#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/editor_widgets.h"
#include "ui/windows/template_view.h"

namespace editor {

LevelEditorUIElementsFactory::LevelEditorUIElementsFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                                           const UIElementsDatabaseAsset& database)
    : _templates(templates), _scene(scene), _database(database) {}

namespace {

template <typename View>
View& Make(engine::TemplateLibrary& templates, engine::Scene& scene, const std::string& name) {
  return ui::InstantiateTemplateView<View>(templates, name, scene, nullptr);
}

}  // namespace

ITextListItemView& LevelEditorUIElementsFactory::CreateTextListItem() {
  return Make<TextListItemView>(_templates, _scene, _database.TextListItemView);
}
IBlockEditToolView& LevelEditorUIElementsFactory::CreateDrawingTool() {
  return Make<BlockDrawingToolView>(_templates, _scene, _database.BlockDrawingToolView);
}
ILevelGoalView& LevelEditorUIElementsFactory::CreateGoal() {
  return Make<LevelGoalView>(_templates, _scene, _database.LevelGoalView);
}
IButtonView& LevelEditorUIElementsFactory::CreateButton() {
  return Make<ButtonView>(_templates, _scene, _database.ButtonView);
}
IPanelView& LevelEditorUIElementsFactory::CreateEditToolsPanel() {
  return Make<PanelWithSizeFitter>(_templates, _scene, _database.PanelWithSizeFitter);
}
IHorizontalSeparatorView& LevelEditorUIElementsFactory::CreateHorizontalSeparator() {
  return Make<HorizontalSeparatorView>(_templates, _scene, _database.HorizontalSeparatorView);
}
IBlockSpawningDataView& LevelEditorUIElementsFactory::CreateBlockSpawningDataView() {
  return Make<BlockSpawningDataView>(_templates, _scene, _database.BlockSpawningDataView);
}
IPortalMarkerView& LevelEditorUIElementsFactory::CreatePortalMarker() {
  return Make<PortalMarkerView>(_templates, _scene, _database.PortalMarkerView);
}

}  // namespace editor
