#pragma once
// Wiring of the rules. Every scene scope whose components check rules installs the
// common installer beside the kind installers of that scene (the meta kinds in the
// home scenes, the pre-boost kinds in the level scene); each such scope has its own
// registry, which knows only the kinds bound in that scope and its parents. The
// counters that rules read live in the project scope. The meta kinds over later
// features' facts are bound by those features, each beside this one's meta kinds.

#include "app/feature_installer.h"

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

class ConditionsFeatureInstaller : public app::FeatureInstaller {
 public:
  // The saved counters at their place ("ConditionsStorage").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // The in-memory count of levels won (ConditionsVirtualStorageInstaller).
  void AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext& context) override;
  // "CommonConditionInstaller"; "MetaConditionInstaller" with configuration's own meta
  // kinds (the later features add theirs to it).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace config
