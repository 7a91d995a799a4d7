#pragma once
// Bindings of the home scene's tutorials: their saved state.

namespace engine::di {
class Scope;
}

namespace meta {

// Project scope, at its place in the storage list: MetaHardTutorialStateStorage
// ("MetaHardTutorialStateStorageData") as IHardTutorialStateStorage and IDataStorage,
// and its field of the saved-state view.
void BindMetaHardTutorialStateStorage(engine::di::Scope& scope);

}  // namespace meta
