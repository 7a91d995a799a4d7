/*
 * Registers the saved state of the hard tutorials in the storage list, with the function that
 * binds it to a scope.
 */
#include "meta/tutorials/tutorials_installer.h"

#include <typeinfo>

#include "config/patches/patch_installer.h"
#include "engine/di/container.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/data_storage.h"

namespace meta {

using engine::di::Scope;

void BindMetaHardTutorialStateStorage(Scope& scope) {
  scope.Bind<MetaHardTutorialStateStorage>().As<IHardTutorialStateStorage, storage::IDataStorage>();
  // The key must be the one given to the storage list, so that the record and its data type stay
  // matched.
  config::BindGameDataFieldType(scope, MetaHardTutorialStateStorage::StorageKey, typeid(HardTutorialStateStorageData));
}

void TutorialsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(MetaHardTutorialStateStorage::StorageKey, BindMetaHardTutorialStateStorage);
}

}  // namespace meta
