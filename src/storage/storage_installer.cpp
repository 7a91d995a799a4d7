#include "storage/storage_installer.h"

#include "engine/di/container.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace storage {

using engine::di::Scope;

void BindGameSettingsStorage(Scope& scope) {
  scope.Bind<GameSettingsStorage>().As<IGameSettingsStorage, IDataStorage>();
}

void BindPlayerInfoStorage(Scope& scope) { scope.Bind<PlayerInfoStorage>().As<IPlayerInfoStorage, IDataStorage>(); }

void BindPlayerProgressStorage(Scope& scope) {
  scope.Bind<PlayerProgressStorage>().As<IPlayerProgressStorage, IDataStorage>();
  scope.Bind<PlayerLevelParser>().As<IPlayerLevelParser>();
}

void BindPlayerPurchaseHistoryStorage(Scope& scope) {
  scope.Bind<PlayerPurchaseHistoryStorage>().As<IPlayerPurchaseHistoryStorage, IDataStorage>();
}

void BindCohortStorage(Scope& scope) { scope.Bind<CohortStorage>().As<ICohortStorage, IDataStorage>(); }

void BindGameInfoStorage(Scope& scope) { scope.Bind<GameInfoStorage>().As<IGameInfoStorage, IDataStorage>(); }

void BindQuitCoreContextStorage(Scope& scope) { scope.Bind<QuitCoreContextStorage>().As<IQuitCoreContextStorage>(); }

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

}  // namespace storage
