#pragma once
// The entry of the double-coins event: its saved record and configuration for the whole
// game; its controller, shop modifier and analytics in every scene that holds the shop;
// its launch step, window and panel at home.

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace events {

// Project scope, at its place in the storage list: "EventDoubleCoinsStorageData".
void BindEventDoubleCoinsStorage(engine::di::Scope& scope);
// Project scope: the configuration.
void GlobalDoubleCoinsInstaller(engine::di::Scope& scope);
// Every scene scope with the shop, listed before the shop's installer: the controller,
// the panel beside the shop, the shop's completed-purchase modifier and the analytics.
void CommonDoubleCoinsInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Home scene: the window, the panel, the launch step and the rules' reporter.
void MetaEventDoubleCoinsInstaller(engine::di::Scope& scope, engine::GameObject& root);

class EventDoubleCoinsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonDoubleCoinsInstaller" and "MetaEventDoubleCoinsInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
