#pragma once
// The entry of the story-progress event: its saved record, configuration reader,
// analytics helper and notifications for the whole game; its run controllers, launch
// step, window and panel in the home scene; its counting and paying steps, panel, window
// and reward window in the story level.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: EventStoryProgressStorage.
void BindEventStoryProgressStorage(engine::di::Scope& scope);
void GlobalEventStoryProgressInstaller(engine::di::Scope& scope);
// Home scene: the run controllers, the launch step, the window, the rules' reporter,
// the tracker; and the panel.
void MetaEventStoryProgressInstaller(engine::di::Scope& scope, engine::GameObject& root);
void MetaEventStoryProgressPanelInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Story level: the controller, the reward memory, the tracker and the window; the reward
// window and the panel; the two end steps.
void CoreEventStoryProgressInstaller(engine::di::Scope& scope, engine::GameObject& root);
void CoreEventStoryRewardWindowInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventStoryProgressFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaEventStoryProgressInstaller", "MetaEventStoryProgressPanelInstaller",
  // "CoreEventStoryProgressInstaller", "CoreEventStoryRewardWindowInstaller",
  // "CoreStoryEventLauncherInstaller" (binds nothing), "DuckEventLauncherInstaller",
  // "DuckEventRewardingLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
