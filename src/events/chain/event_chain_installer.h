#pragma once
// The entry of the chain event: its saved run and configuration for the whole game, its
// start in the story home scene, its own home scene (MetaChain) and its level scene
// (CoreChain).

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: EventChainStorage ("EventChainStorageData").
void BindEventChainStorage(engine::di::Scope& scope);
// Project scope: the configuration, the level naming and the analytics parameters.
void CommonEventChainInstaller(engine::di::Scope& scope);
// The story home scene: the launch step, the panel, the window and the condition reporter.
void MetaEventChainInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventChainFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
