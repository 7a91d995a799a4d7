#pragma once
// Wiring of the rules. Every scene scope whose components check rules installs the
// common installer beside the kind installers of that scene (the meta kinds in the
// home scenes, the pre-boost kinds in the level scene); each such scope has its own
// registry, which knows only the kinds bound in that scope and its parents. The
// counters that rules read live in the project scope. The meta kinds over later
// features' facts are bound by those features, each beside this one's meta kinds.

namespace engine::di {
class Scope;
}

namespace config {

// The Level kind, the comparer, the registry, the checker and the BuyToPushOfferAmount
// kind.
void CommonConditionInstaller(engine::di::Scope& scope);
// The other kinds over configuration's facts and the player's records (the meta kinds
// of the home scenes).
void MetaConditionInstaller(engine::di::Scope& scope);

// Project scope: the saved counters (with the data storages) and the in-memory count
// of levels won since the application started (with the virtual storages).
void ConditionsDataStorageInstaller(engine::di::Scope& scope);
void ConditionsVirtualStorageInstaller(engine::di::Scope& scope);

}  // namespace config
