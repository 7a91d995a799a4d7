#pragma once
// The window system's entry: the open settings for the whole run, and per scene the
// window stack, its facade, MainWindow, the element attacher and the screen blockers
// with their views.

#include <string>
#include <string_view>

#include "app/feature_installer.h"
#include "ui/windows/localized_text.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// Template component types of the window system: "WindowAnimation",
// "TweenViewAnimation", "ClipViewAnimation", "ImmediateViewAnimation", "ScreenBlockerView",
// "ScreenFrontBlockerView", "ScreenTouchBlockerView". Registering again replaces.
void RegisterWindowComponents(engine::TemplateLibrary& library);

// Project scope: the WindowSettingsDatabaseAsset read from
// "<contentDir>/ui/window_settings" and WindowsOpenSettingsDatabase over it (needs the
// scene switcher). A folder that does not read is logged and leaves no settings.
void GlobalWindowSettingsInstaller(engine::di::Scope& scope, const std::string& contentDir);

// Every scene scope, in this order: the stack blocker's view (template
// "ui/screen_blocker", made under `root` now), the blocker settings
// ("<contentDir>/ui/screen_blocker_settings.json"), ScreenBlocker, the front blocker's
// view ("ui/screen_front_blocker") and ScreenFrontBlocker, the touch blocker's view
// ("ui/screen_touch_blocker") and ScreenTouchBlocker, EmptyWindow, WindowsStorage,
// WindowsController, UiElementsAttacher and its sorting controller, and IUiController
// to UiController. Needs the project's TemplateLibrary and IWindowsOpenSettingsDatabase;
// uses the scene's ICanvasUIProvider when one is bound.
void CommonWindowsInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

// The pieces of the scene's window bindings, shared by CommonWindowsInstaller and the
// interface blueprint installer (ui/ui_installers.h), each in the order given above.
// The blockers' settings that do not read are logged under `installerName`.
void BindScreenBlockers(engine::di::Scope& scope, engine::TemplateLibrary& templates, engine::GameObject& root,
                        const std::string& contentDir, std::string_view installerName);
void BindScreenTouchBlocker(engine::di::Scope& scope, engine::TemplateLibrary& templates, engine::GameObject& root);
void BindEmptyWindow(engine::di::Scope& scope);
// WindowsStorage over the scope's own windows and WindowsController.
void BindWindowStack(engine::di::Scope& scope);
// UiElementsAttacher and UiElementsAttacherSortingController.
void BindElementsAttacher(engine::di::Scope& scope);
void BindUiFacade(engine::di::Scope& scope);

// Every scene scope, with the frame's bindings: WindowEventsMediator over every
// before- and after-switch listener the scope sees, created at once. Needs the
// scene's window stack (CommonWindowsInstaller).
void WindowEventsInstaller(engine::di::Scope& scope);

class WindowsFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterWindowComponents, with the templates' texts in the project's ILocalization.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // GlobalWindowSettingsInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonWindowsInstaller" (the window events, WindowEventsInstaller, are a part of
  // every scene's SharedInstaller).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;

 private:
  LocalizedTextSource _localizedTexts;
};

}  // namespace ui
