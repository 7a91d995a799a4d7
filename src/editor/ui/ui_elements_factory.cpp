/*
 * Makes editor views by copying the templates named in the database, with one shared helper doing
 * the work. Each method pairs a concrete view class with its template name, and nearly all return
 * it as an interface, so callers don't depend on the class. Two drawing views get extra setup
 * before they are handed out.
 */
#include "editor/ui/ui_elements_factory.h"

#include <utility>

#include "editor/ui/drawing_widgets.h"
#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/editor_widgets.h"
#include "ui/windows/template_view.h"

namespace editor {

// The template library, scene and database are held by reference and read on each creation, so
// they must outlive the factory; a temporary database would not do. The overlay may be null, while
// the window mapping is moved in and owned here.
LevelEditorUIElementsFactory::LevelEditorUIElementsFactory(engine::TemplateLibrary& templates, engine::Scene& scene,
                                                           const UIElementsDatabaseAsset& database,
                                                           engine::GameObject* overlay, DrawingToWindow toWindow)
    : _templates(templates), _scene(scene), _database(database), _overlay(overlay), _toWindow(std::move(toWindow)) {}

namespace {

// View must be the class that the named template carries, as the same type is asked for in the
// copy. The null argument is the parent: the copy starts unattached in the scene.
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
ISizeEditPanelView& LevelEditorUIElementsFactory::CreateSizeEditPanel() {
  return Make<SizeEditPanelView>(_templates, _scene, _database.SizeEditPanelView);
}
IPortalMarkerView& LevelEditorUIElementsFactory::CreatePortalMarker() {
  return Make<PortalMarkerView>(_templates, _scene, _database.PortalMarkerView);
}
IPlaidEditPanelView& LevelEditorUIElementsFactory::CreatePlaidEditPanel() {
  return Make<PlaidEditPanelView>(_templates, _scene, _database.PlaidEditPanelView);
}
ISpawnersEditPanelView& LevelEditorUIElementsFactory::CreateSpawnersEditPanel() {
  return Make<SpawnersEditPanelView>(_templates, _scene, _database.SpawnersEditPanelView);
}
IBlockSpawningDataView& LevelEditorUIElementsFactory::CreateBlockSpawningDataView() {
  return Make<BlockSpawningDataView>(_templates, _scene, _database.BlockSpawningDataView);
}
IMarkGeneratorEditPanelView& LevelEditorUIElementsFactory::CreateMarkGeneratorEditPanel() {
  return Make<MarkGeneratorEditPanelView>(_templates, _scene, _database.MarkGeneratorEditPanelView);
}
// Callers see a plain panel, but the copy is a PanelWithSizeFitter. The tool palette makes one of
// these for each group.
IPanelView& LevelEditorUIElementsFactory::CreateEditToolsPanel() {
  return Make<PanelWithSizeFitter>(_templates, _scene, _database.PanelWithSizeFitter);
}
IHorizontalSeparatorView& LevelEditorUIElementsFactory::CreateHorizontalSeparator() {
  return Make<HorizontalSeparatorView>(_templates, _scene, _database.HorizontalSeparatorView);
}
// The badge is placed only when there is an overlay to hold it. The window mapping is passed on
// without being moved, because each later plaid view needs it too.
IEditorPlaidView& LevelEditorUIElementsFactory::CreateEditorPlaidView() {
  auto& view = Make<EditorPlaidView>(_templates, _scene, _database.EditorPlaidView);
  if (_overlay) view.PlaceBadgeOn(_templates, *_overlay, _toWindow);
  return view;
}
// The view is given the template library before it is returned, so the caller receives it with the
// library already set.
IEditorMoveTimeView& LevelEditorUIElementsFactory::CreateEditorMoveTimeView() {
  auto& view = Make<EditorMoveTimeView>(_templates, _scene, _database.EditorMoveTimeView);
  view.UseTemplates(_templates);
  return view;
}
// Returns the concrete class rather than an interface, unlike the other methods here.
SpecialSpawningEditPanelView& LevelEditorUIElementsFactory::CreateSpecialSpawningEditPanelView() {
  return Make<SpecialSpawningEditPanelView>(_templates, _scene, _database.SpecialSpawningEditPanelView);
}

}  // namespace editor
