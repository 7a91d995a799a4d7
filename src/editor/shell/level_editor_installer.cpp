/*
 * Wires the level editor into the scope of a scene. The feature installer owns the start options
 * and registers five named installers; when those run, panels taken from one instantiated screen
 * template are bound as ready instances, while most controllers are bound with factories that
 * fetch their collaborators from the scope. These factories name types bound further down or by
 * another installer, so they count on running only after the bindings are in place. The
 * bootstrapper's factory gathers the largest set of parts and is where the wiring comes together.
 * The rebinding installer stands apart: it replaces services of the board and therefore needs them
 * bound first.
 */
#include "editor/shell/level_editor_installer.h"

#include <filesystem>

#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/input/block_input.h"
#include "board/loading/level_data_serializer.h"
#include "board/loop/spawning/presentation/special_spawning_views.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/level_drawing_installer.h"
#include "editor/drawing/level_tiles.h"
#include "editor/drawing/plaid_move_time_drawers.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/edited_level_play.h"
#include "editor/shell/editor_bootstrapper.h"
#include "editor/shell/editor_input.h"
#include "editor/shell/level_files.h"
#include "editor/shell/level_history.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "editor/tools/edit_tools_installer.h"
#include "editor/ui/drawing_widgets.h"
#include "editor/ui/edit_tool_panel_views.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/goal_automation.h"
#include "editor/ui/goals_panel.h"
#include "editor/ui/time_control_panel.h"
#include "editor/ui/tool_palette.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/platform/desktop_file_dialogs.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_open_settings.h"

namespace editor {

using engine::di::Scope;

namespace {

// One per process: GTK is loaded once.
engine::IDesktopFileDialogs& DesktopDialogs() {
  // Built on the first call and kept until the process ends. The one caller asks for it only in an
  // interactive run, so a headless or scripted run never constructs the dialogs.
  static const auto dialogs = engine::MakeDesktopFileDialogs();
  return *dialogs;
}

}  // namespace

// The factory keeps a pointer to the scene, not to the root, so the scene must outlive the
// binding. Screen and camera are looked up inside the factory because LevelEditorInstaller, which
// binds both, may run later than this function.
void LevelEditorUiInstaller(Scope& scope, engine::GameObject& root) {
  scope.BindInstance(std::make_unique<UIElementsDatabaseAsset>());
  engine::Scene* scenePtr = &root.GetScene();
  scope.Bind<LevelEditorUIElementsFactory>().As<ILevelEditorUIElementsFactory>().FromFactory([scenePtr](Scope& s) {
    // The plaid views' badges stand on the screen's overlay, under their plaids where the
    // editor camera shows them.
    auto* screen = s.TryResolve<LevelEditorScreenView>();
    // Without a screen the overlay is null, and the widget factory is still made.
    engine::GameObject* overlay = screen ? screen->Owner().Find("BoardOverlay") : nullptr;
    DrawingToWindow toWindow;
    // WindowPointOf belongs to EditorCamera and not to IEditorCamera, hence the cast. An absent
    // camera gives null as well, since a dynamic_cast of null is null; in both cases toWindow
    // stays an empty function. The lambda holds a bare pointer, so the camera has to live as long
    // as the widgets that ask it for positions.
    if (auto* camera = dynamic_cast<EditorCamera*>(s.TryResolve<IEditorCamera>()))
      toWindow = [camera](engine::Vec3 world) { return camera->WindowPointOf(world); };
    return std::make_unique<LevelEditorUIElementsFactory>(s.Resolve<engine::TemplateLibrary>(), *scenePtr,
                                                          s.Resolve<UIElementsDatabaseAsset>(), overlay, toWindow);
  });
}

// Resolves the template library at once, so that must be bound before this runs; the same goes for
// the application when the screen has a time control. Factories keep the addresses of `root`, its
// scene, the screen and `start`, so all four must outlive the scope's use of them.
void LevelEditorInstaller(Scope& scope, engine::GameObject& root, const EditorStart& start) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  auto& screen = ui::InstantiateTemplateView<LevelEditorScreenView>(templates, kEditorScreenTemplate, root);
  LevelEditorScreenView* screenPtr = &screen;
  engine::Scene* scenePtr = &root.GetScene();
  scope.BindInstance(screen);
  scope.BindInstance(screen.GoalsPanel()).As<ILevelGoalsPanelView>();
  scope.BindInstance(screen.LeftMainPanel()).As<ILeftMainPanelView>();
  scope.BindInstance(screen.RightMainPanel()).As<IRightMainPanelView>();
  scope.BindInstance(screen.CameraModePanel()).As<ICameraModePanelView>();
  scope.BindInstance(screen.FileList()).As<IEditorFileListView>();
  scope.BindInstance(screen.ControlPanel()).As<ILevelControlPanelView>();
  // A headless or scripted run opens no dialog (nobody would answer it): the path typed
  // into the control panel's field.
  const std::string levelsFolder = start.levelsFolder;
  // The lambda takes its own copy of the folder, so the dialogs do not depend on `start` for it.
  // The screen is held by pointer instead, because the typed path has to be read from the field at
  // the moment a dialog is asked for.
  scope.Bind<FileDialogControllerProxy>().As<IFileDialogController>().FromFactory([screenPtr, levelsFolder](Scope& s) {
    auto& model = s.Resolve<ILevelEditorModel>();
    const engine::IPlatform& platform = s.Resolve<engine::Application>().Platform();
    // With a null desktop the proxy falls back to EditorDialogController. The test comes before
    // DesktopDialogs() so that the dialogs are not even created in such a run.
    auto* desktop = platform.IsHeadless() || platform.IsScripted() ? nullptr : &DesktopDialogs();
    return std::make_unique<FileDialogControllerProxy>(
        [screenPtr] { return screenPtr->ControlPanel().PathField().Text(); }, desktop,
        [&model, levelsFolder] {
          // Where the level came from, else the shipped levels.
          const auto folder = std::filesystem::path(model.FileName()).parent_path();
          // Worked out anew each time a desktop dialog is shown: a level opened from
          // /work/a/level_3.json gives /work/a, while a level without a file name has an empty
          // parent path and gives the shipped folder. A bare file name has no parent either and
          // ends up there too.
          return folder.empty() ? levelsFolder : folder.string();
        });
  });
  scope.BindInstance(screen.InfoPanel()).As<ILevelInfoPanelView>();
  scope.Bind<LevelEditorModel>().As<ILevelEditorModel>();
  scope.Bind<FileListViewController>().As<IFileListViewController>();
  scope.Bind<SaveLoadController>().As<ISaveLoadController>();
  // The board's camera and the canvas are fetched with TryResolve, so they arrive as null in a
  // scene without the board, which the controller accepts. The other parts are required.
  scope.Bind<CameraModeController>().As<ICameraModeController>().FromFactory([](Scope& s) {
    return std::make_unique<CameraModeController>(
        s.TryResolve<board::IGameCamera>(), s.Resolve<IEditorCamera>(), s.Resolve<ICameraModePanelView>(),
        s.Resolve<ILeftMainPanelView>(), s.Resolve<IRightMainPanelView>(), s.TryResolve<ui::ICanvasUIProvider>(),
        s.Resolve<IMouseInputController>());
  });
  engine::GameObject* rootPtr = &root;
  scope.Bind<EditorCamera>().As<IEditorCamera>().FromFactory([rootPtr](Scope& s) {
    auto& view = s.Resolve<engine::TemplateLibrary>().Instantiate(kEditorCameraTemplate, *rootPtr);
    // Set before the EditorCamera is built on this object, so its constructor already finds the
    // view at the position the drawing controller names for its root.
    view.GetTransform().localPosition = LevelDrawingController::kRootPosition;
    return std::make_unique<EditorCamera>(view, s.Resolve<engine::Application>().Platform(), kEditorCameraTemplate,
                                          s.Resolve<ILevelEditorModel>());
  });
  // An input that is already bound is kept, so the mouse and the keys of the editor read the same
  // one as the rest of the scope. A second binding would split them.
  if (!scope.HasBinding<engine::IInput>()) scope.Bind<engine::Input>().As<engine::IInput>();
  // Bound under two interfaces: the camera modes and the bootstrapper take it as
  // IMouseInputController, while IUpdatable exposes its CustomUpdate to whatever drives the
  // updates. The event system may be null; presses on the interface are then not told apart.
  scope.Bind<MouseInputController>().As<IMouseInputController, app::IUpdatable>().FromFactory([](Scope& s) {
    return std::make_unique<MouseInputController>(s.Resolve<ILevelEditorModel>(), s.Resolve<ILevelDrawingRoot>(),
                                                  s.Resolve<IEditorCamera>(), s.Resolve<engine::IInput>(),
                                                  s.TryResolve<engine::EventSystem>());
  });
  scope.Bind<LevelGoalsViewController>().As<ILevelGoalsViewController>();
  scope.BindInstance(screen.SettingsPanel()).As<ISettingsPanelView>();
  scope.Bind<GoalAutomationController>().As<IGoalAutomationController>();
  scope.Bind<LevelDataFactory>().As<ILevelDataFactory>();
  // Only the input and the history are required here. Each board service is passed as null when
  // the scene has none, and the constructor takes them as pointers for that reason.
  scope.Bind<EditorInputController>().As<app::IUpdatable>().FromFactory([](Scope& s) {
    return std::make_unique<EditorInputController>(
        s.Resolve<engine::IInput>(), s.Resolve<LevelHistory>(), s.TryResolve<board::ILevelLoader>(),
        s.TryResolve<board::ILevelGoalModel>(), s.TryResolve<board::IBlockInputController>(),
        s.TryResolve<board::IBlockModelFactory>(), s.TryResolve<board::ILevelModel>());
  });
  // No factory in this function asks for this type, so it is marked NonLazy to be built without a
  // request.
  scope.Bind<CustomSetScene>().AsSelf().NonLazy().FromFactory(
      [](Scope& s) { return std::make_unique<CustomSetScene>(s.TryResolve<ui::IWindowsOpenSettingsDatabase>()); });
  // The factory dereferences this pointer when it runs, after this function has returned. The
  // options stay valid because LevelEditorFeatureInstaller owns them on the heap, so that object
  // must not be destroyed before then.
  const EditorStart* startPtr = &start;
  scope.Bind<EditorBootstrapper>().As<app::ICommonInitializable>().FromFactory([startPtr](Scope& s) {
    // The palette fills the left panel before anything else attaches there.
    s.Resolve<BlockEditToolPalette>();
    s.Resolve<ISettingsPanelView>();
    // A braced list is evaluated from left to right, so the parts are resolved in the order
    // written, and reordering the fields can change the order in which they are constructed. Parts
    // fetched with TryResolve may be null: the plaid drawer, the tool controller, the level loader
    // and the seed random.
    return std::make_unique<EditorBootstrapper>(EditorBootstrapperParts{s.Resolve<ILevelEditorModel>(),
                                                                        s.Resolve<LevelHistory>(),
                                                                        s.Resolve<ILevelDataFactory>(),
                                                                        s.Resolve<ILevelInfoPanelView>(),
                                                                        s.Resolve<ILevelControlPanelView>(),
                                                                        s.Resolve<ILevelGoalsPanelView>(),
                                                                        s.Resolve<ILevelEditorUIElementsFactory>(),
                                                                        s.Resolve<board::IGoalIconProvider>(),
                                                                        s.Resolve<ILevelGoalsViewController>(),
                                                                        s.Resolve<IGoalAutomationController>(),
                                                                        s.Resolve<BlockEditToolController>(),
                                                                        s.Resolve<ILevelDrawingController>(),
                                                                        s.Resolve<ILevelDrawersVisibilityController>(),
                                                                        s.TryResolve<IPlaidDrawer>(),
                                                                        s.Resolve<IMouseInputController>(),
                                                                        s.Resolve<ICameraModeController>(),
                                                                        s.Resolve<ISaveLoadController>(),
                                                                        s.Resolve<IFileListViewController>(),
                                                                        s.Resolve<IEditorFileListView>(),
                                                                        *startPtr,
                                                                        s.TryResolve<board::IToolController>(),
                                                                        s.TryResolve<board::ILevelLoader>(),
                                                                        s.TryResolve<app::ISeedRandom>()});
  });

  // The editor's own parts beside those: the undo history, the tools' panels and palette,
  // the time control and the views over the drawing.
  scope.Bind<LevelHistory>().AsSelf();
  // The tools' panels, which the tools that show one wait for.
  scope.Bind<EditToolPanelFactory>().As<IEditToolPanelFactory>().FromFactory([scenePtr](Scope& s) {
    return std::make_unique<EditToolPanelFactory>(
        s.Resolve<engine::TemplateLibrary>(), s.Resolve<ILevelEditorUIElementsFactory>(), *scenePtr,
        s.Resolve<ILeftMainPanelView>(), s.Resolve<ILevelDrawingRoot>(), s.Resolve<board::IBlockPortalViewFactory>(),
        s.Resolve<IBlockIconProvider>(), s.TryResolve<board::IGoalIconProvider>(),
        s.TryResolve<board::IIconProvider>());
  });
  // The group database, the icon provider, the storage and the tool controller are not bound in
  // this function, so the scene must also list the installer that supplies them.
  scope.Bind<BlockEditToolPalette>().AsSelf().FromFactory([](Scope& s) {
    return std::make_unique<BlockEditToolPalette>(
        s.Resolve<BlockEditToolGroupDatabaseAsset>(), s.Resolve<IBlockEditToolIconProvider>(),
        s.Resolve<ILevelEditorUIElementsFactory>(), s.Resolve<IBlockEditToolStorage>(),
        s.Resolve<BlockEditToolController>(), s.Resolve<ILeftMainPanelView>());
  });
  // The speed of the board played beside the drawing.
  if (engine::GameObject* timeControl = screen.Owner().Find("TimeControl"))
    if (auto* panel = timeControl->GetComponent<TimeControlPanel>())
      panel->Wake(scope.Resolve<engine::Application>(), kEditorScreenTemplate);
  // The drawing and what it asks of the editor's widgets and tools.
  engine::GameObject* overlay = screen.Owner().Find("BoardOverlay");
  // The badges stand on the drawing, which the editor camera draws over the interface.
  if (overlay) {
    // LevelEditorUiInstaller looks up the same object by the name BoardOverlay to place the
    // badges, so a rename in the template has to reach both places. A screen without it is still
    // installed, only without this canvas.
    auto& canvas = overlay->AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetDrawsOverViews(true);
  }
  scope.Bind<DrawerGroupButtonsPanel>().As<IDrawerGroupButtonsPanel>();
}

// Both decorators ignore the object they are given and return a replacement, so nothing is
// forwarded to the board's own controller. They need that binding to exist, which is why this
// installer is listed after the board's.
void LevelEditorCoreRebindingInstaller(Scope& scope) {
  scope.Decorate<board::IVictoryController>(
      [](board::IVictoryController&, Scope&) { return std::make_unique<DisabledVictoryController>(); });
  // Bound in the project scope: the scene's own binding stands in front of it.
  scope.Bind<CustomLevelDataProvider>().As<board::ILevelDataProvider>();
  scope.Bind<CustomCurrencyUnlockMediator>().As<economy::ICurrencyUnlockMediator>();
  scope.Decorate<board::ISettingsPanelVisibilityController>([](board::ISettingsPanelVisibilityController&, Scope&) {
    return std::make_unique<CustomSettingsPanelVisibilityController>();
  });
}

// The options live behind a pointer so that their address stays the same for the factories that
// keep it. Only the file is known here; the levels folder follows in RegisterSceneInstallers.
LevelEditorFeatureInstaller::LevelEditorFeatureInstaller(std::optional<std::string> startFile)
    : _start(std::make_unique<EditorStart>()) {
  _start->file = std::move(startFile);
}

// Defaulted here and not in the header, where EditorStart is only declared: deleting it through
// the unique_ptr needs the complete type.
LevelEditorFeatureInstaller::~LevelEditorFeatureInstaller() = default;

// Has to run before an installer instantiates the editor's templates, because the installers then
// look for these components on the created objects, for example TimeControlPanel on the screen.
void LevelEditorFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEditorWidgets(templates);
  RegisterDrawingViews(templates);
  RegisterEditorPanels(templates);
  RegisterEditToolPanels(templates);
  RegisterTimeControlPanel(templates);
}

// Registering only files each function under its name; the scene's list decides which of them run
// and in what order. The names are therefore a contract with the scene data and cannot be changed
// here alone.
void LevelEditorFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext& context) {
  // The shipped levels are listed first.
  _start->levelsFolder = context.contentDir + "/levels";
  const EditorStart* start = _start.get();
  // Copied because the lambdas run after this call, when the context passed by reference may be
  // gone. The start options are captured by pointer instead, so this feature installer must
  // outlive the registry's use of them.
  const std::string contentDir = context.contentDir;
  registry.Register("LevelEditorUiInstaller",
                    [](Scope& s, engine::GameObject& root) { LevelEditorUiInstaller(s, root); });
  registry.Register("LevelEditorInstaller",
                    [start](Scope& s, engine::GameObject& root) { LevelEditorInstaller(s, root, *start); });
  registry.Register("LevelEditorEditToolsInstaller", [contentDir](Scope& s, engine::GameObject&) {
    LevelEditorEditToolsInstaller(s, contentDir, DrawingBlockIcons());
  });
  registry.Register("LevelEditorLevelDrawingInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { LevelEditorLevelDrawingInstaller(s, contentDir); });
  registry.Register("LevelEditorCoreRebindingInstaller",
                    [](Scope& s, engine::GameObject&) { LevelEditorCoreRebindingInstaller(s); });
}

}  // namespace editor
