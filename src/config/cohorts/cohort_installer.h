#pragma once
// The payer cohorts' entry. The cohort storage itself is one of the save layer's core
// records (storage/storage_installer.h).

#include "app/feature_installer.h"

namespace config {

// Project scope: the cohort configuration reader. Needs IConfigDatabase.
void GlobalCohortInstaller(engine::di::Scope& scope);
// Every scene scope: the cohort controller, which checks once per scene start.
void CommonCohortInstaller(engine::di::Scope& scope);

class CohortsFeatureInstaller : public app::FeatureInstaller {
 public:
  // GlobalCohortInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonCohortInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace config
