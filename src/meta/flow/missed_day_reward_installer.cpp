/*
 * Wires the missed-day reward into two scopes. The home scene gets the controllers, the cutscene
 * database and a data provider; the project scope gets a data provider of its own beside the
 * notification collector. One provider class serves both, and the interface it is bound under
 * decides which initialisation phase calls its Initialize.
 */
#include "meta/flow/missed_day_reward_installer.h"

#include <memory>
#include <utility>

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "contracts/characters/characters.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/localization/localization.h"
#include "economy/reward_state/reward_memory.h"
#include "engine/di/container.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/missed_day_reward_controller.h"
#include "storage/change_scope.h"
#include "storage/cohort_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"

namespace meta {

using engine::di::Optional;
using engine::di::Scope;

void MetaMissDayRewardInstaller(Scope& scope, contracts::CutsceneGraphDatabaseAsset cutsceneMissDayDatabase) {
  scope.Bind<MissDayRewardsDataProvider>().As<IMissDayRewardsDataProvider, app::IDataInitializable>();
  scope.Bind<MissDayRewardController>().As<IMissedDayRewardController>();
  scope.Bind<MissDayCutsceneController>().As<IMissDayCutsceneController>();
  scope.Bind<GameInfoController>().As<IGameInfoController, app::IOrderedInitializable>();
  // The lambda owns the asset. Not being mutable, it hands the asset on as const, so the capture
  // stays whole after the factory has run.
  scope.Bind<MissDayCutsceneDatabase>().As<IMissDayCutsceneDatabase>().FromFactory(
      [asset = std::move(cutsceneMissDayDatabase)](Scope&) {
        return std::make_unique<MissDayCutsceneDatabase>(asset);
      });
}

void GlobalMissDayRewardInstaller(Scope& scope) {
  scope.Bind<MissDayRewardsDataProvider>().As<IMissDayRewardsDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<MissDayRewardNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

}  // namespace meta
