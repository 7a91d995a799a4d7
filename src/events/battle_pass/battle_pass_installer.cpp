#include "events/battle_pass/battle_pass_installer.h"

#include <typeinfo>

#include "app/game_time.h"
#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "events/battle_pass/battle_pass_patches.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "storage/data_storage.h"

namespace events {

using engine::di::Scope;

void BindBattlePassStorage(Scope& scope) {
  scope.Bind<BattlePassStorage>().As<IBattlePassStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, BattlePassStorage::StorageKey, typeid(BattlePassStorageData));
}

void BattlePassPatchesInstaller(Scope& scope) { scope.Bind<Patch20361>().As<config::IPatch>(); }

void BattlePassFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(BattlePassStorage::StorageKey, BindBattlePassStorage);
}

void BattlePassFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { BattlePassPatchesInstaller(s); });
}

}  // namespace events
