#pragma once
// The entry of the battle pass: its saved season and its save patch.

#include "app/feature_installer.h"

namespace events {

// Project scope, at its place in the storage list: BattlePassStorage
// ("BattlePassStorageData") as IBattlePassStorage and IDataStorage, and its field of
// the saved-state view.
void BindBattlePassStorage(engine::di::Scope& scope);
// Home scene: Patch20361. Needs IBattlePassStorage and IDateTimeProvider.
void BattlePassPatchesInstaller(engine::di::Scope& scope);

class BattlePassFeatureInstaller : public app::FeatureInstaller {
 public:
  // The season at its place ("BattlePassStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "PatchInstaller": Patch20361.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace events
