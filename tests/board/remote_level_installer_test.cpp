/*
 * Builds a container from the level installers together with test doubles, then checks what it
 * resolves. The outside services are bound first, the installers add theirs, and Build closes the
 * setup before anything is resolved. The first test then plays a start without a fetched
 * configuration: it initializes the configuration consumers, launches the loader and expects it to
 * become ready with nothing to load. The second checks which kind of file store an address leads
 * to.
 */
#include "board/loading/remote_level_installer.h"

#include <gtest/gtest.h>

#include "app/global_settings.h"
#include "app/resource_provider.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/remote_level_storages.h"
#include "board/loading/remote_levels_loader.h"
#include "config/remote_config_fetch.h"
#include "engine/app/main_thread_queue.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "fakes/fake_web_requests.h"
#include "remote_levels_support.h"
#include "storage/player_records.h"
#include "storage/storage_installer.h"

namespace {

using namespace remote_levels_test;

// Ignores the request and never calls back, so no fetch ever succeeds in this test.
struct NoFetch : config::IRemoteConfigs {
  void StartFetchConfigs(config::RemoteConfigTable, config::RemoteConfigsCallback) override {}
};

TEST(RemoteLevelInstaller, BindsOneInstanceOfEachUnderAllItsInterfaces) {
  TempFolders folders;
  app::testing::FiberTestDouble fibers;
  DoubleTime time(fibers);
  FakeConfigDatabase configDatabase;
  FakeAnalytics analytics;
  contracts::IDataStorageSyncController sync;
  app::GlobalSettingsData settingsData;
  NoFetch remoteConfigs;
  engine::MainThreadQueue queue;
  fakes::FakeWebRequests web;
  app::AmbitResourceProvider resources(folders.content, fibers);
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer(checked);

  // The scope is declared after the objects bound into it by reference, so it is destroyed before
  // them.
  engine::di::Scope scope("project");
  scope.BindInstance(fibers).As<app::IFiberProjectManager>();
  scope.BindInstance(time).As<engine::ITimeSource>();
  scope.BindInstance(configDatabase).As<config::IConfigDatabase>();
  scope.BindInstance(analytics).As<contracts::IAnalyticsMediator>();
  scope.BindInstance(sync);
  scope.BindInstance(settingsData);
  scope.BindInstance(remoteConfigs).As<config::IRemoteConfigs>();
  scope.BindInstance(resources).As<app::IAmbitResourceProvider>();
  scope.BindInstance(serializer).As<board::ILevelDataSerializer>();
  storage::BindCoreStorages(scope);
  board::BindLevelABXController(scope);

  const auto read = board::LoadLevelInstallersData(std::string(DINER_CONTENT_DIR) + "/settings/level_installers.json");
  ASSERT_TRUE(read) << read.Error().Text();
  const board::LevelInstallersData& data = *read;
  // With an empty address the store is a folder, here inside the temporary root, so the test needs
  // no network. The cast after Build confirms the kind.
  board::RemoteFileDatabaseInstaller(scope, board::MakeFileStore(web, queue, "", (folders.root / "store").string()));
  board::RemoteLevelInstaller(scope, data._levelDataConfig, folders.data.string());
  board::GlobalLevelInstaller(scope, data._levelNamePrefix);
  board::LevelDataProviderInstaller(scope, folders.data.string());
  scope.Build();

  EXPECT_NE(dynamic_cast<engine::FolderFileStore*>(&scope.Resolve<engine::IFileStore>()), nullptr);
  auto& loader = scope.Resolve<board::IRemoteLevelsLoader>();
  // Compares addresses across two interfaces: the loader and the launcher must be one object, or
  // Launch would start a different instance from the one whose level count is read below.
  EXPECT_EQ(dynamic_cast<app::INotOrderedLauncher*>(&loader), &scope.Resolve<app::INotOrderedLauncher>());
  EXPECT_EQ(scope.ResolveAll<config::IAfterConfigDatabaseInitializable>().size(), 1u);
  // The core storages are bound under the same interface, so the list holds more than the remote
  // ones; the checks look for single keys and do not compare the whole list.
  std::vector<std::string> keys;
  for (auto* s : scope.ResolveAll<storage::IDataStorage>()) keys.push_back(s->Key());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "RemoteLevelsStorage"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "RemoteABXLevelsStorage"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "ArchiveKeysStorage"), keys.end());
  EXPECT_EQ(scope.Resolve<board::LevelDataConfigProviderSettings>().LocalPath(), "levels");
  // The name is the prefix from the shipped settings followed by the number, and both name
  // providers must agree on it.
  EXPECT_EQ(scope.Resolve<board::IStoryLevelNameProvider>().GetLevelName(4), "QZ_4");
  EXPECT_EQ(scope.Resolve<board::IMainStoryLevelNameProvider>().GetLevelNameByLevel(4), "QZ_4");
  // A level that no source has comes back as null.
  EXPECT_EQ(scope.Resolve<board::ILevelDataProvider>().LoadData("QZ_404"), nullptr);

  // Offline: no configuration fetch has succeeded, so nothing is downloaded.
  configDatabase.texts[config::EConfigType::RemoteLevels] =
      R"({"_archives":[{"_zipName":"pack1","_remoteLevel":{"QZ_1":"00"}}]})";
  // Consumers read the configuration text here, so it must be in place before this loop, and the
  // loop must run before Launch.
  for (auto* consumer : scope.ResolveAll<config::IAfterConfigDatabaseInitializable>()) consumer->Initialize();
  scope.Resolve<app::INotOrderedLauncher>().Launch();
  EXPECT_EQ(loader.TotalLevelsToLoad(), 0);
  fibers.Frame(11, 1.0f);
  // The launcher has to report ready even though nothing was loaded, otherwise a start without a
  // connection would wait for ever.
  EXPECT_TRUE(scope.Resolve<app::INotOrderedLauncher>().IsReady());
  // Disposed by hand while every bound double is still alive.
  scope.Dispose();
}

TEST(RemoteLevelInstaller, FileStoreFollowsTheAddress) {
  engine::MainThreadQueue queue;
  fakes::FakeWebRequests web;
  // The store is a temporary that lives until the end of this statement, long enough for the cast.
  // No request is made; only the type matters.
  EXPECT_NE(dynamic_cast<engine::HttpFileStore*>(board::MakeFileStore(web, queue, "https://x.example", "f").get()),
            nullptr);
  // Without an address the last argument becomes the store's folder, and it is kept exactly as
  // given.
  const auto folder = board::MakeFileStore(web, queue, "", "/data/RemoteStore");
  ASSERT_NE(dynamic_cast<engine::FolderFileStore*>(folder.get()), nullptr);
  EXPECT_EQ(dynamic_cast<engine::FolderFileStore*>(folder.get())->Folder(), "/data/RemoteStore");
}

}  // namespace
