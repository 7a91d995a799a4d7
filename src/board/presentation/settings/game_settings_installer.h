#pragma once
// The level scene's settings button and window: their entry.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

// "SettingsWindowView" and "SettingsPanelView".
void RegisterGameSettingsComponents(engine::TemplateLibrary& templates);

// SettingsWindowView and SettingsPanelView from their templates under `root`;
// SettingsWindow (IWindow, ISettingsWindow), SettingsPanel (IPanel, ISettingsPanel,
// IClickablePanel), SettingsPanelInteractionController (ICommonInitializable) and
// SettingsPanelVisibilityController (ISettingsPanelVisibilityController, ILevelLoadingEnd).
// Needs storage::IGameSettingsStorage, contracts::ICommonAudioController, ui::IUiController,
// ui::IPanelAttachSettingsProvider, ILevelContextProvider and IWaitCurtainsLauncher; takes
// IAddBoostsOnFieldController, IToolController and every ISettingsPanelInteractionBlocker
// where the scene has them.
void CoreGameSettingsInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string settingsWindowView,
                               std::string settingsPanelView);

class GameSettingsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreGameSettingsInstaller", for the level scene, with the templates
  // "board/settings_window" and "board/settings_panel".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
