/*
 * Binds the cohort configuration reader and the cohort controller, naming in With the types each
 * one depends on. The reader is also bound as IAfterConfigDatabaseInitializable, the interface
 * through which it is initialized.
 */
#include "config/cohort_installer.h"

#include "config/cohorts.h"
#include "engine/di/container.h"

namespace config {

void GlobalCohortInstaller(engine::di::Scope& scope) {
  scope.Bind<CohortConfigDataProvider>()
      .As<ICohortConfigDataProvider, IAfterConfigDatabaseInitializable>()
      .With<IConfigDatabase>();
}

void CommonCohortInstaller(engine::di::Scope& scope) {
  scope.Bind<CohortController>()
      .As<ICohortController, app::ICommonInitializable>()
      .With<ICohortConfigDataProvider, app::IDateTimeProvider, storage::IPlayerPurchaseHistoryStorage,
            storage::ICohortStorage, app::IFiberManager>();
}

}  // namespace config
