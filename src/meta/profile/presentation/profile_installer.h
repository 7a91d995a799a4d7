#pragma once
// The player profile's entry: the rate-the-game request's saved state and rules, and
// the rename window.

#include "app/feature_installer.h"

namespace meta {

class ProfileFeatureInstaller : public app::FeatureInstaller {
 public:
  // "FeedbackStateData", the rate-the-game request's saved state.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // The rate-the-game rules in "MetaConditionInstaller"; "MetaRenameInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
