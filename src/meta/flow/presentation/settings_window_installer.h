#pragma once
// The home scene's settings entry, scene installer "MetaGameSettingsInstaller": the
// settings button, the settings window and the profile window. The information window
// it leads to is the scene's "SettingsInfoWindowInstaller".

#include <string>

#include "app/feature_installer.h"

namespace meta {

// SettingsPanel as IPanel, IClickablePanel, IAttachableUiElement and IAppearablePanel;
// SettingsWindow as IWindow, IAttachableUiElement and ISettingsWindow;
// ProfileEditWindow as IWindow, IAttachableUiElement and ICommonInitializable, with
// content/meta/game_settings.json; the profile's names (meta::RenameBindings). Needs
// TemplateLibrary, IUiController,
// IPanelAttachSettingsProvider, IGameSettingsStorage, IPlayerInfoStorage,
// IPlayerProgressStorage and ICommonAudioController; takes IQuestComplitedProvider
// where the scene has one.
void MetaGameSettingsInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

class GameSettingsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
