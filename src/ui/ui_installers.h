#pragma once
// The entry of a scene's interface: its canvases, panels, blockers and background
// catchers (the folders canvas/, panels/, front_blockers/ and background/), which one
// scene installer binds in the order the window stack needs. Templates come from the
// project's TemplateLibrary, designer data from "<contentDir>/ui/..."; data that does
// not read is logged and leaves defaults.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// Template component types of the canvases, panel shadows, background catchers and
// front blockers ("CanvasUIProviderView", "CanvasView", "BubbleCanvasView",
// "CanvasSortingUIOverride", "UITiledImage", "ShadowsPanelView", "BackgroundTouchView",
// "BackgroundFrontTouchView", "FrontBlockerCanvasView", "FrontScreenBlockerView",
// "GroupAlphaClipTarget"), and the window system's when they are missing.
void RegisterCommonUIComponents(engine::TemplateLibrary& library);

// Project scope: PanelsAttachSettingsDatabase ("<contentDir>/ui/panels_attach_settings.json")
// and PanelAttachSettingsProvider over it. Needs IContextSwitcherController.
void GlobalPanelsAttachSettingsInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Every scene scope, before CommonUIBlueprintInstaller: CanvasMatchController with the
// weights of "<contentDir>/ui/canvas_match_settings.json" (not bound for others).
// Needs engine::Application (the screen size).
void CommonCanvasMatchInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Every scene scope, in this order: the main canvas (template "ui/canvas_ui_provider",
// made under `root` now), the two background catchers ("ui/background_touch",
// "ui/background_front_touch"), the window-dimming blockers, the touch blocker,
// EmptyWindow, the panel shadows ("<contentDir>/ui/shadows_panel_settings.json",
// created at once), the canvas factory's template ("ui/canvas_view") and the canvas
// settings ("<contentDir>/ui/canvas_settings.json"), CanvasFactory, CanvasUIProvider,
// CanvasSettingsDataProvider, PanelsStorage, WindowsStorage, WindowsController, then
// PanelsController, PanelAppearController and PanelContainerController (created at
// once), UiElementsAttacher with its sorting controller, and IUiController.
// Needs: TemplateLibrary, engine::Scene, IContextSwitcherController,
// ICurtainsController, IWindowsOpenSettingsDatabase, IPanelAttachSettingsProvider (for
// the scene's panels) from the project; ICanvasMatch (CommonCanvasMatchInstaller) in
// the scene, and the scene's IUICamera, which its camera installer binds. Replaces CommonWindowsInstaller in a scene:
// list one of the two, not both.
void CommonUIBlueprintInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

// Every scene scope that shows title cards, after CommonUIBlueprintInstaller: the front
// blockers' canvas (made under `root` now), IFrontScreenBlockerViewFactory and
// IFrontScreenBlockerViewBuilder from "<contentDir>/ui/front_screen_blockers.json".
// Needs TemplateLibrary, engine::Scene, contracts::ILocalization and ICanvasMatch.
void CommonScreenBlockerInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

class InterfaceFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterCommonUIComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // GlobalPanelsAttachSettingsInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonCanvasMatchInstaller", "CommonUIBlueprintInstaller",
  // "CommonScreenBlockerInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace ui
