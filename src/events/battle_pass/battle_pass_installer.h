#pragma once
// Bindings of the battle pass: its saved season and its save patch.

namespace engine::di {
class Scope;
}

namespace events {

// Project scope, at its place in the storage list: BattlePassStorage
// ("BattlePassStorageData") as IBattlePassStorage and IDataStorage, and its field of
// the saved-state view.
void BindBattlePassStorage(engine::di::Scope& scope);
// Home scene: Patch20361. Needs IBattlePassStorage and IDateTimeProvider.
void BattlePassPatchesInstaller(engine::di::Scope& scope);

}  // namespace events
