/*
 * Wires the settings window, its button panel and their two controllers into a level scene. It
 * works in two stages: RegisterComponents gives the template library the view components by name,
 * and the scene installer later binds the views from their templates and the objects that drive
 * them. The bindings only describe how to build each object; the factories resolve the
 * dependencies when they run.
 */
#include "board/presentation/settings/game_settings_installer.h"

#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/presentation/settings/game_settings.h"
#include "board/sequences/level_finish.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/player_records.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

// The names are the keys by which the library finds these factories, so they must stay equal to
// the ones the templates use.
void RegisterGameSettingsComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("SettingsWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<SettingsWindowView>();
                              });
  templates.RegisterComponent("SettingsPanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<SettingsPanelView>();
                              });
}

void CoreGameSettingsInstaller(Scope& scope, engine::GameObject& root, std::string settingsWindowView,
                               std::string settingsPanelView) {
  ui::BindSingleElement<SettingsWindowView>(scope, root, std::move(settingsWindowView));
  ui::BindSingleElement<SettingsPanelView>(scope, root, std::move(settingsPanelView));
  scope.Bind<SettingsWindow>().As<ui::IWindow, ui::IAttachableUiElement, ISettingsWindow>().FromFactory([](Scope& s) {
    // The window receives the lazy wrapper itself and calls Get when it needs the view, as in
    // OnBeforeOpen.
    return std::make_unique<SettingsWindow>(s.Resolve<ui::LazyView<SettingsWindowView>>(),
                                            s.Resolve<storage::IGameSettingsStorage>(),
                                            s.Resolve<contracts::ICommonAudioController>());
  });
  scope.Bind<SettingsPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, ISettingsPanel>()
      .FromFactory([](Scope& s) {
        // The panel takes a plain view reference, so Get is called here and the view has to be
        // available as soon as the panel is built.
        return std::make_unique<SettingsPanel>(
            s.Resolve<ui::LazyView<SettingsPanelView>>().Get(), s.Resolve<ISettingsPanelVisibilityController>(),
            s.Resolve<ui::IUiController>(), s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  scope.Bind<SettingsPanelInteractionController>().As<app::ICommonInitializable>();
  // Both interfaces must lead to one object: OnLevelLoadingEnd writes the flag that
  // CheckCanShowSettingsPanel reads for the panel.
  scope.Bind<SettingsPanelVisibilityController>().As<ISettingsPanelVisibilityController, ILevelLoadingEnd>();
}

void GameSettingsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterGameSettingsComponents(templates);
}

void GameSettingsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext&) {
  // The lambda captures nothing, so the registry can keep it beyond this call; the scope and root
  // arrive when it is run.
  registry.Register("CoreGameSettingsInstaller", [](Scope& s, engine::GameObject& root) {
    CoreGameSettingsInstaller(s, root, "board/settings_window", "board/settings_panel");
  });
}

}  // namespace board
