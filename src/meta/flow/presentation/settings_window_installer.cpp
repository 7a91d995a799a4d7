/*
 * Wires the settings button, the settings window and the profile window into the home scene. The
 * feature installer first names the three view components to the template library and registers a
 * scene installer; when that runs, it binds the views under the scene's root and then the panel
 * and windows as factories. A factory resolves its dependencies from the scope it is given, so
 * what it needs must be bound by the time it runs, not by the time it is registered.
 */
#include "meta/flow/presentation/settings_window_installer.h"

#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/platform/system_language.h"
#include "engine/scene/template_library.h"
#include "meta/flow/presentation/profile_window.h"
#include "meta/flow/presentation/settings_window.h"
#include "meta/profile/avatar.h"
#include "meta/profile/names.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Scope;

namespace {

template <typename View>
void RegisterView(engine::TemplateLibrary& templates, const char* name) {
  // The template argument alone decides which component is added, so the template's properties go
  // unused here.
  templates.RegisterComponent(name, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

}  // namespace

void MetaGameSettingsInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  // The profile's names: the rename window's controller and data, and the name provider
  // over the lists of the rename installer.
  meta::RenameBindings(scope);
  ui::BindSingleElement<SettingsPanelView>(scope, root, "ui/panels/settings_panel");
  ui::BindSingleElement<SettingsWindowView>(scope, root, "ui/windows/meta_settings_window");
  ui::BindSingleElement<ProfileEditWindowView>(scope, root, "ui/windows/profile_window");
  scope.Bind<SettingsPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel>()
      .FromFactory([](Scope& s) {
        // The panel takes its view by reference, hence Get() here; the two windows below receive
        // the LazyView itself.
        return std::make_unique<SettingsPanel>(s.Resolve<ui::LazyView<SettingsPanelView>>().Get(),
                                               s.Resolve<ui::IUiController>(),
                                               s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  scope.Bind<SettingsWindow>().As<ui::IWindow, ui::IAttachableUiElement, ISettingsWindow>().FromFactory([](Scope& s) {
    // The three TryResolve arguments are optional services, held by the window as pointers. The
    // device language is read when the factory runs and kept as a string, so the window does not
    // follow a later change.
    return std::make_unique<SettingsWindow>(
        s.Resolve<ui::LazyView<SettingsWindowView>>(), s.Resolve<storage::IGameSettingsStorage>(),
        s.Resolve<ui::IUiController>(), s.Resolve<contracts::ICommonAudioController>(),
        s.TryResolve<contracts::ISettingsConnectController>(), s.TryResolve<IAvatarController>(),
        s.TryResolve<IAvatarAccount>(), engine::SystemLanguage());
  });
  // Read once during installation, not in the factory: with contentDir "content" the path is
  // "content/meta/game_settings.json".
  const GameSettingsConfig config = engine::LoadOrDefault(
      "MetaGameSettingsInstaller", contentDir + "/meta/game_settings.json", ReadGameSettingsConfig);
  // The configuration is captured by value because the local variable is gone when the factory
  // runs.
  scope.Bind<ProfileEditWindow>().As<ui::IWindow, ui::IAttachableUiElement, app::ICommonInitializable>().FromFactory(
      [config](Scope& s) {
        return std::make_unique<ProfileEditWindow>(
            s.Resolve<ui::LazyView<ProfileEditWindowView>>(), s.Resolve<storage::IPlayerInfoStorage>(),
            s.Resolve<storage::IPlayerProgressStorage>(), s.TryResolve<IQuestComplitedProvider>(), config,
            s.TryResolve<IRenameController>(), s.TryResolve<IAvatarController>());
      });
}

void GameSettingsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterView<SettingsPanelView>(templates, "MetaSettingsPanelView");
  RegisterView<SettingsWindowView>(templates, "MetaSettingsWindowView");
  RegisterView<ProfileEditWindowView>(templates, "ProfileEditWindowView");
}

void GameSettingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext& context) {
  // The directory is copied into the closure, which may outlive the context passed by reference.
  registry.Register("MetaGameSettingsInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject& root) {
    MetaGameSettingsInstaller(s, root, contentDir);
  });
}

}  // namespace meta
