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
// Every scene with the chest event's rules (home, the room): the controller, the rules'
// reporter and where a run of chain levels stops.
void MetaEventChestRulesInstaller(engine::di::Scope& scope);
// The chest window and the lives check before it (home and the room).
void MetaEventChestWindowInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The room scene: the rules, the chest window and the room's chest panel (its launch
// sequence has no step of the chest event).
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
