#pragma once
// The entry of the home scene's tutorials: their saved state.

#include "app/feature_installer.h"

namespace meta {

// Project scope, at its place in the storage list: MetaHardTutorialStateStorage
// ("MetaHardTutorialStateStorageData") as IHardTutorialStateStorage and IDataStorage,
// and its field of the saved-state view.
void BindMetaHardTutorialStateStorage(engine::di::Scope& scope);

class TutorialsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The tutorials' state at its place ("MetaHardTutorialStateStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
};

}  // namespace meta
