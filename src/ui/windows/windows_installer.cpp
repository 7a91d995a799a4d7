/*
 * Connects the window system to the dependency container and the template library.
 * WindowsFeatureInstaller registers component factories by name, binds the project-wide settings,
 * and registers the installer that is run with a scene's scope and root. That installer binds the
 * blockers, the empty main window, the stack, the attacher and the facade into the one scope.
 * Components must be registered before a template that uses them is instantiated, and the game's
 * localized text before the other components.
 */
#include "ui/windows/windows_installer.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scene_switching.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/elements_attacher.h"
#include "ui/windows/localized_text.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/view_animation.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_open_settings.h"
#include "ui/windows/windows_controller.h"

namespace ui {

using engine::di::All;
using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

namespace {

// Maps channels from 0 to 255 onto 0 to 1: 255 gives 1 and 51 gives 0.2.
BlockerColor ToBlockerColor(engine::Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// "1:Open_FromMain, 19:Open_FromLives": window type, colon, clip name.
std::vector<WindowAnimationInfo> ReadAnimationTable(const engine::TemplateProperties& p, std::string_view key) {
  // Entries keep the order of the text, and a repeated type stays as a separate entry. In the
  // second item above, the leading space makes start 1; in the trimmed text the colon is at 2,
  // from_chars reads 19 (Health), and the rest is the clip name. Since commas split the list, a
  // clip name cannot hold one.
  std::vector<WindowAnimationInfo> infos;
  std::stringstream list(p.GetString(key));
  std::string item;
  while (std::getline(list, item, ',')) {
    const auto start = item.find_first_not_of(' ');
    // Blank items are skipped, so an empty list or a trailing comma is no error.
    if (start == std::string::npos) continue;
    item = item.substr(start, item.find_last_not_of(' ') - start + 1);
    const auto colon = item.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == item.size())
      p.Fail(key, "entry '" + item + "' is not \"<window type>:<clip name>\"");
    int type = 0;
    const auto [end, status] = std::from_chars(item.data(), item.data() + colon, type);
    // from_chars stops at the first character that does not belong to the number, so end must land
    // on the colon: "1x:Open" and "1 :Open" are refused, as is a number too big for int.
    if (status != std::errc() || end != item.data() + colon)
      p.Fail(key, "entry '" + item + "' does not start with a window type number");
    // 12 is refused, being a gap in the enum, while 0 passes because None counts as a window type.
    if (!IsWindowType(type)) p.Fail(key, "entry '" + item + "': " + std::to_string(type) + " names no window");
    infos.push_back({static_cast<EWindowType>(type), item.substr(colon + 1)});
  }
  return infos;
}

// A colour the template leaves out keeps the value the view already has.
void ReadFadeColors(BlockerFadeView& view, const engine::TemplateProperties& p) {
  if (auto c = p.GetOptionalColor("invisibleColor")) view.InvisibleColor = ToBlockerColor(*c);
  if (auto c = p.GetOptionalColor("appearColor")) view.AppearColor = ToBlockerColor(*c);
}

}  // namespace

// Each factory adds its component to the object, applies the template's properties where it reads
// them, and returns it. Templates refer to these names, so renaming one here means changing the
// templates too.
void RegisterWindowComponents(engine::TemplateLibrary& library) {
  // Views built without the game keep their templates' texts; the game registers its own.
  if (!library.HasComponentType("LocalizedText")) RegisterLocalizedText(library, nullptr);
  library.RegisterComponent("WindowAnimation",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& animation = object.AddComponent<WindowAnimation>();
                              animation.SetAnimationNames(p.GetString("openName", WindowAnimation::kDefaultOpenName),
                                                          p.GetString("closeName", WindowAnimation::kDefaultCloseName));
                              animation.SetOpenAnimations(ReadAnimationTable(p, "openAnimations"));
                              animation.SetCloseAnimations(ReadAnimationTable(p, "closeAnimations"));
                              return animation;
                            });
  library.RegisterComponent("TweenViewAnimation",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<TweenViewAnimation>();
                            });
  library.RegisterComponent("ClipViewAnimation",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<ClipViewAnimation>();
                            });
  library.RegisterComponent("ImmediateViewAnimation",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<ImmediateViewAnimation>();
                            });
  library.RegisterComponent("ScreenBlockerView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<ScreenBlockerView>();
                              ReadFadeColors(view, p);
                              return view;
                            });
  library.RegisterComponent("ScreenFrontBlockerView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<ScreenFrontBlockerView>();
                              // The view's present time is the fallback, so a template without
                              // animateTime changes nothing.
                              view.SetAnimateTime(p.GetFloat("animateTime", view.AnimateTime()));
                              ReadFadeColors(view, p);
                              return view;
                            });
  library.RegisterComponent("ScreenTouchBlockerView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<ScreenTouchBlockerView>();
                              view.SetInitialState(p.GetBool("interactable"), p.GetBool("raycaster"));
                              return view;
                            });
}

void GlobalWindowSettingsInstaller(Scope& scope, const std::string& contentDir) {
  auto read = ReadWindowSettingsDatabaseAsset(contentDir + "/ui/window_settings");
  // A failed read is logged and replaced by a default value below, so the binding exists either
  // way. The error text has to be taken here, before read is moved from.
  if (!read) engine::Log::Error("GlobalWindowSettingsInstaller: " + read.Error().Text());
  scope.BindInstance(std::make_unique<WindowSettingsDatabaseAsset>(std::move(read).ValueOr({})));
  // Each scene is learnt at its switch; a scene started directly answers from the
  // entry for None until the first switch.
  scope.Bind<WindowsOpenSettingsDatabase>().As<IWindowsOpenSettingsDatabase>();
}

// The two blockers have separate views and templates, yet both are bound as IScreenBlocker and as
// before-switch listeners, so code that takes IScreenBlocker must expect more than one.
void BindScreenBlockers(Scope& scope, engine::TemplateLibrary& templates, engine::GameObject& root,
                        const std::string& contentDir, std::string_view installerName) {
  scope.BindInstance(InstantiateTemplateView<ScreenBlockerView>(templates, "ui/screen_blocker", root));
  scope.BindInstance(std::make_unique<ScreenBlockerSettingsDatabase>(engine::LoadOrDefault(
      installerName, contentDir + "/ui/screen_blocker_settings.json", ReadScreenBlockerSettingsDatabase)));
  scope.Bind<ScreenBlocker>().As<IScreenBlocker, IAttachableUiElement, IBeforeWindowSwitchListener>();
  scope.BindInstance(InstantiateTemplateView<ScreenFrontBlockerView>(templates, "ui/screen_front_blocker", root));
  scope.Bind<ScreenFrontBlocker>().As<IScreenBlocker, IAttachableUiElement, IBeforeWindowSwitchListener>();
}

// Unlike the other two blockers, this one is bound under its own class as well, and not as a
// before-switch listener.
void BindScreenTouchBlocker(Scope& scope, engine::TemplateLibrary& templates, engine::GameObject& root) {
  scope.BindInstance(InstantiateTemplateView<ScreenTouchBlockerView>(templates, "ui/screen_touch_blocker", root));
  scope.Bind<ScreenTouchBlocker>().As<ScreenTouchBlocker, IScreenTouchBlocker, IAttachableUiElement>();
}

// Supplies the MainWindow that WindowsController::Initialize looks up; without one the scene's
// initialisation throws.
void BindEmptyWindow(Scope& scope) { scope.Bind<EmptyWindow>().As<IWindow>(); }

// The storage's constructor throws when two of the windows it is given share a type, so a scene
// must not bind a second window of one type, nor another MainWindow beside EmptyWindow.
void BindWindowStack(Scope& scope) {
  scope.Bind<WindowsStorage>().As<IWindowsStorage>().With<Own<IWindow>>();
  scope.Bind<WindowsController>()
      .As<WindowsController, IWindowsController, IWindowActionListener, IWindowEventsPublisher,
          app::IOrderedInitializable>();
}

// The canvas provider is marked optional, so a scene may go without one. The sorting controller is
// also a before-switch listener, while the attacher is bound for initialisation only.
void BindElementsAttacher(Scope& scope) {
  scope.Bind<UiElementsAttacher>()
      .As<app::IOrderedInitializable>()
      .With<Own<IAttachableUiElement>, Optional<ICanvasUIProvider>>();
  scope.Bind<UiElementsAttacherSortingController>()
      .As<app::IOrderedInitializable, IBeforeWindowSwitchListener>()
      .With<Own<ISetSortAttachableUiElement>>();
}

void BindUiFacade(Scope& scope) { scope.Bind<UiController>().As<IUiController>(); }

void CommonWindowsInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // One name stands for the whole group, since these components are registered together. This must
  // come before the blockers, whose templates are instantiated straight away.
  if (!templates.HasComponentType("ScreenBlockerView")) RegisterWindowComponents(templates);
  BindScreenBlockers(scope, templates, root, contentDir, "CommonWindowsInstaller");
  BindScreenTouchBlocker(scope, templates, root);
  BindEmptyWindow(scope);
  BindWindowStack(scope);
  BindElementsAttacher(scope);
  BindUiFacade(scope);
}

// No interface is given and NonLazy is set, so the mediator does not wait for another class to ask
// for it.
void WindowEventsInstaller(Scope& scope) { scope.Bind<WindowEventsMediator>().NonLazy(); }

void WindowsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // Must come first: RegisterWindowComponents registers LocalizedText with a null source when the
  // name is still free.
  RegisterLocalizedText(templates, &_localizedTexts);
  RegisterWindowComponents(templates);
}

void WindowsFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  // The scope is captured by reference and asked at each call, so localization may be bound after
  // this line, but the scope must outlive the resolver's use.
  _localizedTexts.SetResolver([&scope] { return scope.TryResolve<contracts::ILocalization>(); });
  GlobalWindowSettingsInstaller(scope, context.contentDir);
}

void WindowsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                      const app::FeatureContext& context) {
  // Copied here and captured by value below, so the installer does not depend on the context still
  // existing when it runs.
  const std::string contentDir = context.contentDir;
  registry.Register("CommonWindowsInstaller",
                    [contentDir](Scope& s, engine::GameObject& root) { CommonWindowsInstaller(s, root, contentDir); });
}

}  // namespace ui
