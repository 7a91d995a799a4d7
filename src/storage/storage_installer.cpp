/*
 * Wires the save layer into the dependency container. The small Bind functions each tie a class to
 * its interfaces; SaveLayerFeatureInstaller hands them to a StorageList under the names that
 * StorageListOrder arranges. The later functions bind the chain a write takes: the mediator passes
 * changed storages to the transactions, which call the save behaviour, wrapped by the sync
 * decorator, down to the key-value store. Default records travel the other way, from bound sources
 * through StorageDefaultValueAssets into the database.
 */
#include "storage/storage_installer.h"

#include <memory>

#include "app/event_kinds.h"
#include "app/game_time.h"
#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "storage/cloud_sync.h"
#include "storage/cohort_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/game_time_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"

namespace storage {

using engine::di::All;
using engine::di::Scope;

// Entries such as "QuitCoreContextStorage" and "DataStorageProvider" are the same strings
// AddStorages registers under, so renaming one means changing both places. The returned reference
// is to a static vector that a later call may fill anew, so iterators into it should not be kept
// across calls.
const std::vector<std::string>& StorageListOrder() {
  // The events' storages stand between these at their kinds' slots; the places named by
  // a class are further bindings the list carries between its storages.
  static const std::vector<std::string> fixed = {
      "QuestStorageData",
      "DayStateData",
      "GameSettingsData",
      "PlayerInfoData",
      "PlayerProgressData",
      "PlayerPurchaseHistoryData",
      "SpeciaOffersStateData",
      "CohortStorageData",
      "GameInfoData",
      "BuildingsStateStorageData",
      "ProbsStateStorageData",
      "FeedbackStateData",
      "DailyRewardStorageData",
      "QuitCoreContextStorage",
      "CoreHardTutorialStateStorage",
      "SoftHardTutorialStateStorage",
      "CharacterJobData",
      "NotificationsStorageData",
      "MetaHardTutorialStateStorageData",
      "TriggeredRewardStateStorageData",
      "ConditionsStorage",
      "RewardMemoryStorageData",
      "PetsStorage",
      "DecorsStorage",
      "RewardedVideoStorageData",
      "MetaShowOfferStorageData",
      "PatchStorageData",
      "DailyRewardDataProvider",
      "TakePreBoostDataProvider",
      "FeedbackConfigProvider",
      "StorageDefaultValueDatabase",
      "ABTestStorageData",
      "DataSyncStorageData",
      "AvatarStorageData",
      "InfinitePreBoostStorageData",
      "HealthStateStorageData",
      "SaveRewardData",
      "RemoteConfigFetchStorageData",
      "DebugConsoleStorageData",
      "DataStorageProvider",
      "ExtraMovesTokenStorageData",
      "ExtendOffersStateData",
      "CombineOffersStorage",
      "SandboxStoreData",
      // The storages the features' own installers bind, in the order those installers run.
      "DateTimeProviderStorageData",
      "CurrencyData",
      "RemoteLevelsStorage",
      "RemoteABXLevelsStorage",
      "ArchiveKeysStorage",
  };

  // The events' keys are their kinds' (app::EventKind::storages), each in its slot; made
  // again once the kinds are registered, should a reader come before them.
  static std::vector<std::string> order;
  static std::size_t kinds = 0;
  // The number of kinds tells whether the kept order is current: 3 at one call and 5 at the next
  // makes it again, 5 at both returns it as it is. The empty check covers a first call with no
  // kinds registered, where both counts are 0 and the fixed names would otherwise be left out.
  if (order.empty() || kinds != app::EventKinds().size()) {
    kinds = app::EventKinds().size();
    order = app::WithEventEntries(fixed, &app::EventKind::storages);
  }
  return order;
}

void BindGameSettingsStorage(Scope& scope) {
  scope.Bind<GameSettingsStorage>().As<IGameSettingsStorage, IDataStorage>();
}

void BindPlayerInfoStorage(Scope& scope) { scope.Bind<PlayerInfoStorage>().As<IPlayerInfoStorage, IDataStorage>(); }

// The level parser is bound together with the storage, so every scope that takes this storage has
// both.
void BindPlayerProgressStorage(Scope& scope) {
  scope.Bind<PlayerProgressStorage>().As<IPlayerProgressStorage, IDataStorage>();
  scope.Bind<PlayerLevelParser>().As<IPlayerLevelParser>();
}

void BindPlayerPurchaseHistoryStorage(Scope& scope) {
  scope.Bind<PlayerPurchaseHistoryStorage>().As<IPlayerPurchaseHistoryStorage, IDataStorage>();
}

void BindCohortStorage(Scope& scope) { scope.Bind<CohortStorage>().As<ICohortStorage, IDataStorage>(); }

void BindDebugConsoleStorage(Scope& scope) {
  scope.Bind<DebugConsoleStorage>().As<IDebugConsoleStorage, IDataStorage>();
}

void BindGameInfoStorage(Scope& scope) { scope.Bind<GameInfoStorage>().As<IGameInfoStorage, IDataStorage>(); }

// Bound without IDataStorage, unlike the storages around it, so this binding does not offer it to
// the mediator's list of saved storages.
void BindQuitCoreContextStorage(Scope& scope) { scope.Bind<QuitCoreContextStorage>().As<IQuitCoreContextStorage>(); }

// Binds straight into the scope, with no StorageList and no default record sources. The debug
// console and date-time storages are not part of it; a caller that needs them binds them
// separately.
void BindCoreStorages(Scope& scope) {
  BindGameSettingsStorage(scope);
  BindPlayerInfoStorage(scope);
  BindPlayerProgressStorage(scope);
  BindPlayerPurchaseHistoryStorage(scope);
  BindCohortStorage(scope);
  BindGameInfoStorage(scope);
  BindQuitCoreContextStorage(scope);
}

void BindRunCoreData(Scope& scope) { scope.Bind<RunCoreData>(); }

const std::vector<std::string>& VirtualStorageOrder() {
  static const std::vector<std::string> order = {"TakePreboostVirtualStorage", "FrameCounterVirtualStorage",
                                                 "FrameCounterMemoryVirtualStorage", "ConditionsVirtualStorage",
                                                 "BattlePassVirtualStorage"};
  return order;
}

void GlobalVirtualStoragesInstaller(Scope& scope, const app::StorageList& virtualStorages) {
  virtualStorages.BindInOrder(VirtualStorageOrder(), scope);
  BindRunCoreData(scope);
}

void BindDateTimeProviderStorage(Scope& scope) {
  scope.Bind<DateTimeProviderStorage>().As<app::IDateTimeProviderStorage, IDataStorage>();
}

// Nothing is bound here: each entry is a function that takes the scope later, when the list is
// bound.
void SaveLayerFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(GameSettingsStorage::StorageKey, [](Scope& scope) {
    BindGameSettingsStorage(scope);
    // The four core default sources go in with the first storage's entry. Their place here does
    // not decide the reading order, since LoadStorageDefaults sorts by file name.
    for (auto& source : CoreDefaultRecordSources()) BindDefaultRecordSource(scope, std::move(source));
  });
  storages.Add(PlayerInfoStorage::StorageKey, BindPlayerInfoStorage);
  storages.Add(PlayerProgressStorage::StorageKey, BindPlayerProgressStorage);
  storages.Add(PlayerPurchaseHistoryStorage::StorageKey, BindPlayerPurchaseHistoryStorage);
  storages.Add(CohortStorage::StorageKey, BindCohortStorage);
  storages.Add(GameInfoStorage::StorageKey, BindGameInfoStorage);
  storages.Add("QuitCoreContextStorage", BindQuitCoreContextStorage);
  // GlobalDateTimeInstaller binds it between the provider and the formatter.
  storages.AddBoundByInstaller(DateTimeProviderStorage::StorageKey, BindDateTimeProviderStorage);
  storages.Add(DebugConsoleStorage::StorageKey, BindDebugConsoleStorage);
  storages.Add("StorageDefaultValueDatabase", [](Scope& scope) {
    // Records() is passed to a by-value parameter, so the database owns copies and the assets keep
    // theirs. StorageDefaultValueAssets has to be bound by the time this factory runs.
    scope.Bind<StorageDefaultValueDatabase>().As<IStorageDefaultValueDatabase>().FromFactory([](Scope& s) {
      return std::make_unique<StorageDefaultValueDatabase>(s.Resolve<StorageDefaultValueAssets>().Records());
    });
  });
  storages.Add("DataStorageProvider", [](Scope& scope) {
    scope.Bind<SyncModelFactory>().As<ISyncModelFactory>();
    scope.Bind<DataStorageProvider>().As<IDataStorageProvider, ILocalSyncStorage>();
  });
}

void BindStorageDefaultValueAssets(Scope& scope, const std::string& contentDir) {
  // Its records are read once every feature's default record source is bound.
  const std::string folder = contentDir + "/defaults";
  // The folder is captured by value because the factory runs after this function has returned;
  // "content" gives "content/defaults".
  scope.Bind<StorageDefaultValueAssets>().FromFactory([folder](Scope& s) {
    std::vector<DefaultRecordSource> sources;
    // The bound sources are passed on explicitly, so the default argument of LoadStorageDefaults,
    // the core sources alone, is not used here.
    for (const auto* source : s.ResolveAll<DefaultRecordSource>()) sources.push_back(*source);
    return std::make_unique<StorageDefaultValueAssets>(LoadStorageDefaults(folder, sources));
  });
}

void BindSaveBehaviour(Scope& scope) {
  scope.Bind<JsonUtilitySerializer>().As<IObjectStringSerializer>();
  // The factory passes the bound serializer, so another IObjectStringSerializer binding takes
  // effect; the constructor's own default would be the shared JSON one.
  scope.Bind<PrefsStorageBehaviour>().As<IDataSaveBehaviour>().FromFactory([](Scope& s) {
    return std::make_unique<PrefsStorageBehaviour>(s.Resolve<engine::IKeyValueStore>(),
                                                   s.Resolve<IObjectStringSerializer>());
  });
}

void BindSaveDecorator(Scope& scope) {
  // Cloud sync hears of every write before it happens.
  scope.Bind<DecoratorSaveHandler>().As<IDecoratorSaveHandler>();
  // `inner` is the behaviour bound for the interface, PrefsStorageBehaviour after
  // BindSaveBehaviour. Users ask for IDataSaveBehaviour and so need no knowledge of the decorator.
  scope.Decorate<IDataSaveBehaviour>([](IDataSaveBehaviour& inner, Scope& s) {
    return std::make_unique<DataStorageSaveDecorator>(inner, s.Resolve<IDecoratorSaveHandler>());
  });
}

void BindDataStorageMediator(Scope& scope) {
  // Every storage write goes through the transactions; features open change scopes on them.
  scope.Bind<StorageTransactions>().As<IStorageTransactions, app::ISavedChangeRunner>();
  // The mediator's constructor loads every storage and subscribes to its changes. NonLazy has it
  // built without anyone asking for it; otherwise storages would hold their constructors' records,
  // and changes would go unsaved, until its first use.
  scope.Bind<DataStorageMediator>().As<IDataStorageMediator>().NonLazy();
}

void SaveLayerFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  GlobalVirtualStoragesInstaller(scope, context.virtualStorages);
}

// Also NonLazy because loading and subscribing happen in the constructor. It takes
// StorageTransactions too, so it relies on the binding made in BindDataStorageMediator.
void BindPluginStorageMediator(Scope& scope) {
  scope.Bind<PluginStorageMediator>().As<IPluginStorageMediator>().NonLazy();
}

}  // namespace storage
