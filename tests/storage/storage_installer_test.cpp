/*
 * Binds the core storages, the run data and the virtual storages that features supply into a
 * dependency injection scope, then checks the order they come out in and that one object answers
 * for several interfaces. Bindings go in before Build, resolving comes after it, and Dispose ends
 * the scope.
 */
#include "storage/storage_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace {

TEST(StorageInstaller, BindsTheCoreStoragesOnceInTheSaveLayersOrder) {
  engine::di::Scope scope("project");
  storage::BindCoreStorages(scope);
  storage::BindRunCoreData(scope);
  scope.Build();

  std::vector<std::string> keys;
  for (auto* s : scope.ResolveAll<storage::IDataStorage>()) keys.push_back(s->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"GameSettingsData", "PlayerInfoData", "PlayerProgressData",
                                            "PlayerPurchaseHistoryData", "CohortStorageData", "GameInfoData"}));

  // One instance under all its interfaces.
  auto& progress = scope.Resolve<storage::IPlayerProgressStorage>();
  // Index 2 is PlayerProgressData in the key list above. The dynamic_cast goes from one interface
  // of the object to another, so equal addresses mean one shared instance.
  EXPECT_EQ(dynamic_cast<storage::IDataStorage*>(&progress), scope.ResolveAll<storage::IDataStorage>()[2]);
  EXPECT_FALSE(scope.Resolve<storage::IQuitCoreContextStorage>().QuittedCore());
  std::int32_t level = 0;
  EXPECT_TRUE(scope.Resolve<storage::IPlayerLevelParser>().TryGetLevel("QZ_3", level));
  EXPECT_EQ(&scope.Resolve<storage::RunCoreData>(), &scope.Resolve<storage::RunCoreData>());
  scope.Dispose();
}

TEST(StorageInstaller, TheVirtualStoragesInstallerBindsTheFeaturesRecordsInItsOrderThenTheRunRecord) {
  std::vector<std::string> bound;
  app::StorageList records;
  // Added as the features come, bound in the installer's order.
  const auto& order = storage::VirtualStorageOrder();
  // The records are added back to front, so the expected order can only come from the installer's
  // own list.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    records.Add(*it, [&bound, name = *it](engine::di::Scope&) { bound.push_back(name); });
  engine::di::Scope scope("project");
  storage::GlobalVirtualStoragesInstaller(scope, records);
  scope.Build();
  EXPECT_EQ(bound, (std::vector<std::string>{"TakePreboostVirtualStorage", "FrameCounterVirtualStorage",
                                             "FrameCounterMemoryVirtualStorage", "ConditionsVirtualStorage",
                                             "BattlePassVirtualStorage"}));
  EXPECT_NE(scope.TryResolve<storage::RunCoreData>(), nullptr);
  scope.Dispose();
}

}  // namespace
