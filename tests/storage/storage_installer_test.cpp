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
  EXPECT_EQ(dynamic_cast<storage::IDataStorage*>(&progress), scope.ResolveAll<storage::IDataStorage>()[2]);
  EXPECT_FALSE(scope.Resolve<storage::IQuitCoreContextStorage>().QuittedCore());
  std::int32_t level = 0;
  EXPECT_TRUE(scope.Resolve<storage::IPlayerLevelParser>().TryGetLevel("QZ_3", level));
  EXPECT_EQ(&scope.Resolve<storage::RunCoreData>(), &scope.Resolve<storage::RunCoreData>());
  scope.Dispose();
}

}  // namespace
