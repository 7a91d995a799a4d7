#pragma once
// The entry of the train event: its saved run, configuration and notifications for the
// whole game, and its start in the story home scene (launch step, start window, panel,
// run end, the debug start and end, the state report).

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: EventTrainStorage ("EventTrainStorageData").
void BindEventTrainStorage(engine::di::Scope& scope);
// Project scope: the configuration and the notifications.
void GlobalEventTrainInstaller(engine::di::Scope& scope);
// The story home scene.
void MetaEventTrainInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventTrainFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaEventTrainInstaller" (story home scene).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
