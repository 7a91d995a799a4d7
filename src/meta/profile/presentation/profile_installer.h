#pragma once
// The player profile's entry: the rules over the rate-the-game request and the rename
// window.

#include "app/feature_installer.h"

namespace meta {

class ProfileFeatureInstaller : public app::FeatureInstaller {
 public:
  // The rate-the-game rules in "MetaConditionInstaller"; "MetaRenameInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
