#pragma once
// The entry of the duck event: its saved record, configuration reader, controller,
// analytics helper and notifications for the whole game; its controller, launch step,
// window, tray and briefing panels at home; its controller, outcome hooks, window,
// briefing panel and bonus spawn in the story level.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

struct EventDuckBoostersDatabaseAsset;

void BindEventDuckStateStorage(engine::di::Scope& scope);
void GlobalEventDuckInstaller(engine::di::Scope& scope);
void MetaEventDuckInstaller(engine::di::Scope& scope, engine::GameObject& root,
                            const EventDuckBoostersDatabaseAsset& boosters);
void CoreEventDuckInstaller(engine::di::Scope& scope, engine::GameObject& root,
                            const EventDuckBoostersDatabaseAsset& boosters);
// The level's begin step with its window, and the level briefing panel with its controller.
void EventDuckBonusSpawnLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventDuckFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaEventDuckInstaller", "CoreEventDuckInstaller", "EventDuckBonusSpawnLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
