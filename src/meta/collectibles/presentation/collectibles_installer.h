#pragma once
// The collectibles' entry: the saved ownership of decor and pets (project scope), the
// catalogues, behaviour models and trackers ("UniqueDecorInstaller", "PetsInstaller"),
// the home scene's buy controllers with their cutscene filters ("MetaDecorInstaller",
// "MetaPetsInstaller") and the level scene's ("CoreDecorIntaller", "CorePetsInstaller").

#include "app/feature_installer.h"

namespace meta {

class CollectiblesFeatureInstaller : public app::FeatureInstaller {
 public:
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
