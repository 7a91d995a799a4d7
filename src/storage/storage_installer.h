#pragma once
// Bindings of the core player records in the project scope. The save layer's storage
// list interleaves these with other features' storages, so each is also bindable on its
// own at its place; every storage is bound under its interfaces and IDataStorage.

namespace engine::di {
class Scope;
}

namespace storage {

void BindGameSettingsStorage(engine::di::Scope& scope);
void BindPlayerInfoStorage(engine::di::Scope& scope);
// PlayerProgressStorage and, right after it, PlayerLevelParser.
void BindPlayerProgressStorage(engine::di::Scope& scope);
void BindPlayerPurchaseHistoryStorage(engine::di::Scope& scope);
void BindCohortStorage(engine::di::Scope& scope);
void BindGameInfoStorage(engine::di::Scope& scope);
// The in-memory quit flag.
void BindQuitCoreContextStorage(engine::di::Scope& scope);

// All of the above in their relative order: settings, info, progress (+ parser),
// purchase history, cohort, game info, quit flag.
void BindCoreStorages(engine::di::Scope& scope);

// The run record a home scene fills before it starts a level scene, bound as itself.
void BindRunCoreData(engine::di::Scope& scope);

}  // namespace storage
