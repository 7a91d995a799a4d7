/*
 * Registers the reward services with the container in three steps: the pending reward's storage,
 * the project-wide controller that works on it, and the services of scenes that show rewards. The
 * feature installer hands each step to the matching app hook, and the free functions hold the
 * actual bindings.
 */
#include "economy/rewards/rewards_installer.h"

#include "app/initialization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_granting.h"
#include "economy/rewards/pending_reward.h"
#include "economy/rewards/reward_generator.h"
#include "economy/rewards/rewards.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using engine::di::All;
using engine::di::Scope;

void BindSaveRewardStorage(Scope& scope) {
  scope.Bind<SaveRewardStorage>().As<ISaveRewardStorage, storage::IDataStorage>();
}

void SaveRewardInstaller(Scope& scope) {
  scope.Bind<SaveRewardController>().As<app::IOrderedInitializable, app::IInitializable>();
}

void RewardsInstaller(Scope& scope) {
  // One binding serves both interfaces, so code that credits currency and code that handles the
  // pending reward reach the same handler type.
  scope.Bind<CurrencyObtainHandler>().As<ICurrencyObtainHandler, IPendingRewardObtainHandler>();
  scope.Bind<RewardsController>().As<IRewardsController>();
  scope.Bind<RewardGenerator>().As<IRewardGenerator>();
}

void RewardsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The binding function is passed along with the storage key, not called here.
  storages.Add(SaveRewardStorage::StorageKey, BindSaveRewardStorage);
}

void RewardsFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) { SaveRewardInstaller(scope); }

void RewardsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The installer is found by this text, so the name must stay in step with whoever looks it up;
  // the scene object is not needed.
  registry.Register("RewardsInstaller", [](Scope& s, engine::GameObject&) { RewardsInstaller(s); });
}

}  // namespace economy
