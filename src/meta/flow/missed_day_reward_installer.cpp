#include "meta/flow/missed_day_reward_installer.h"

#include <memory>
#include <utility>

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "contracts/characters/characters.h"
#include "contracts/fetchables/asset_reference.h"
#include "economy/reward_state/reward_memory.h"
#include "engine/di/container.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/missed_day_reward_controller.h"
#include "storage/change_scope.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Optional;
using engine::di::Scope;

void MetaMissDayRewardInstaller(Scope& scope, contracts::CutsceneGraphDatabaseAsset cutsceneMissDayDatabase) {
  scope.Bind<MissDayRewardsDataProvider>()
      .As<IMissDayRewardsDataProvider, app::IDataInitializable>()
      .With<config::IConfigDatabase>();
  scope.Bind<MissDayRewardController>()
      .As<IMissedDayRewardController>()
      .With<IMissDayRewardsDataProvider, IMissDayCutsceneDatabase, IGameInfoController, IMissDayCutsceneController,
            config::ICohortController, config::IConditionsChecker, economy::IRewardMemoryStorage,
            Optional<contracts::ICharactersManager>, IEventsLaunchDataProvider,
            Optional<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>>();
  scope.Bind<MissDayCutsceneController>()
      .As<IMissDayCutsceneController>()
      .With<Optional<contracts::ICutscenesController>>();
  scope.Bind<GameInfoController>()
      .As<IGameInfoController, app::IOrderedInitializable>()
      .With<storage::IGameInfoStorage, app::IDateTimeProvider, storage::IStorageTransactions>();
  scope.Bind<MissDayCutsceneDatabase>().As<IMissDayCutsceneDatabase>().FromFactory(
      [asset = std::move(cutsceneMissDayDatabase)](Scope&) {
        return std::make_unique<MissDayCutsceneDatabase>(asset);
      });
}

void GlobalMissDayRewardInstaller(Scope& scope) {
  scope.Bind<MissDayRewardsDataProvider>()
      .As<IMissDayRewardsDataProvider, config::IAfterConfigDatabaseInitializable>()
      .With<config::IConfigDatabase>();
  scope.Bind<MissDayRewardNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>()
      .With<IMissDayRewardsDataProvider, app::IDateTimeProvider, storage::ICohortStorage>();
}

}  // namespace meta
