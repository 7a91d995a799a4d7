#pragma once
// The entry of the chest event: its saved record, configuration, level naming and
// pre-level context for the whole game; its rules at home; its level hooks in the chest
// level scene.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: "SandboxEventStorageData".
void BindEventChestStorage(engine::di::Scope& scope);
// Project scope: configuration, level naming, the pre-level context of a chain level.
void GlobalEventChestInstaller(engine::di::Scope& scope);
// The home scene's chest rules: the controller, the rules' reporter and where a run of
// chain levels stops.
void MetaEventChestRulesInstaller(engine::di::Scope& scope);
// The home scene's chest window and the lives check before it.
void MetaEventChestWindowInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The room scene, in this order: the panel's and the window's views, the chest's opening
// timings (EventChestRewardAnimationConfig), the room's chest panel, the chest window,
// the controller, the launch step (bound, though the room's launch sequence does not run
// it), the lives check before the window, the rules' reporter and where a run of chain
// levels stops.
void EventRoomChestInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Home scene: the rules, the HUD panel and the launch step.
void MetaEventChestInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Chest level scene: which level is played and the next one.
void CoreEventChestLevelLoadingInstaller(engine::di::Scope& scope);
void CoreEventChestLevelRewardProviderInstaller(engine::di::Scope& scope);
void CoreChestProgressLauncherInstaller(engine::di::Scope& scope);

class EventChestFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
