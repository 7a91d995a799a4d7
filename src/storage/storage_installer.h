#pragma once
// The save layer's entry: the storage list's order, the save layer itself over every
// feature's storages (project scope), and the core player records. The list
// interleaves these records with other features' storages, so each is bindable on its
// own at its place; every storage is bound under its interfaces and IDataStorage.

#include <string>
#include <vector>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace storage {

// The places of the storage list, in the order the save layer loads, saves, exports and
// hands them to cloud sync: each storage's key (the in-memory quit flag under its class
// name). A feature adds its storages under their keys (app::StorageList).
const std::vector<std::string>& StorageListOrder();

void BindGameSettingsStorage(engine::di::Scope& scope);
void BindPlayerInfoStorage(engine::di::Scope& scope);
// PlayerProgressStorage and, right after it, PlayerLevelParser.
void BindPlayerProgressStorage(engine::di::Scope& scope);
void BindPlayerPurchaseHistoryStorage(engine::di::Scope& scope);
void BindCohortStorage(engine::di::Scope& scope);
// The debug console's switches, saved in every build.
void BindDebugConsoleStorage(engine::di::Scope& scope);
void BindGameInfoStorage(engine::di::Scope& scope);
// The in-memory quit flag.
void BindQuitCoreContextStorage(engine::di::Scope& scope);

// All of the above in their relative order: settings, info, progress (+ parser),
// purchase history, cohort, game info, quit flag.
void BindCoreStorages(engine::di::Scope& scope);

// The run record a home scene fills before it starts a level scene, bound as itself.
void BindRunCoreData(engine::di::Scope& scope);

// The in-memory records GlobalVirtualStoragesInstaller binds, by class name, in its order.
const std::vector<std::string>& VirtualStorageOrder();
// Project scope: the features' in-memory records (the take-a-booster offer's counters, the
// frame counters, the conditions' session count, the season's record) in
// VirtualStorageOrder(), each a single instance under its interfaces, then RunCoreData.
void GlobalVirtualStoragesInstaller(engine::di::Scope& scope, const app::StorageList& virtualStorages);

// Project scope: the game clock's saved offset (storage/game_time_storage.h) as
// IDateTimeProviderStorage and IDataStorage.
void BindDateTimeProviderStorage(engine::di::Scope& scope);

// The save layer's steps, in the order the project's data services bind them (each
// needs the engine's key-value store bound in the scope):
// the default records of a fresh player, read from "<contentDir>/defaults" over every
// default record source the list binds (StorageDefaultValueAssets);
void BindStorageDefaultValueAssets(engine::di::Scope& scope, const std::string& contentDir);
// the text serializer and the preference-store save behaviour over it;
void BindSaveBehaviour(engine::di::Scope& scope);
// (the storage list in StorageListOrder(); then) cloud sync's change tracker wrapped
// around the save behaviour for every component that asks for it;
void BindSaveDecorator(engine::di::Scope& scope);
// the storage transactions (IStorageTransactions: the change scopes) and the mediator,
// created at once: it loads every storage as the scope is built.
void BindDataStorageMediator(engine::di::Scope& scope);
// Project scope: the plugin storages' mediator as IPluginStorageMediator, created at once
// (it reads their records as the scope is built).
void BindPluginStorageMediator(engine::di::Scope& scope);

class SaveLayerFeatureInstaller : public app::FeatureInstaller {
 public:
  // The core records at their places (the default records of the settings, info,
  // progress and purchase history with the first of them), the quit flag, the clock
  // offset, and the list's own bindings: the defaults database and cloud sync's
  // storage provider.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // Project scope: the run's in-memory records (GlobalVirtualStoragesInstaller).
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
};

}  // namespace storage
