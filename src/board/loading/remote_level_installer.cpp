#include "board/loading/remote_level_installer.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/resource_provider.h"
#include "board/loading/level_abx.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/remote_file_database.h"
#include "board/loading/remote_level_storages.h"
#include "board/loading/remote_levels_loader.h"
#include "config/config_database.h"
#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "engine/app/application.h"
#include "engine/app/main_thread_queue.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "engine/web/web_requests.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace board {

using engine::di::Scope;

engine::Result<LevelInstallersData> ReadLevelInstallersData(const std::string& text) {
  using engine::LoadError;
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return LoadError::At({}, "no JSON object");
  LevelInstallersData data;
  std::optional<LoadError> error;
  const auto text_of = [&](const nlohmann::json& object, const std::string& field, const char* key,
                           const std::string& fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) {
      if (!error) error = LoadError::At(field.empty() ? key : field + "." + key, "no text");
      return fallback;
    }
    return it->get<std::string>();
  };
  if (const auto it = json.find("_levelDataConfig"); it != json.end()) {
    if (!it->is_object()) return LoadError::At("_levelDataConfig", "no object");
    const auto& old = data._levelDataConfig;
    const std::string field = "_levelDataConfig";
    data._levelDataConfig = LevelDataConfigProviderSettings(
        text_of(*it, field, "_localPath", old.LocalPath()), text_of(*it, field, "_localPathToZip", old.ZipPath()),
        text_of(*it, field, "_remoteStorageUrl", old.RemoteStorageUrl()),
        text_of(*it, field, "_remoteDirectoryName", old.RemoteDirectoryName()));
  }
  data._levelNamePrefix = text_of(json, "", "_levelNamePrefix", data._levelNamePrefix);
  if (error) return std::move(*error);
  return data;
}

engine::Result<LevelInstallersData> LoadLevelInstallersData(const std::string& path) {
  return engine::LoadFile(path, ReadLevelInstallersData);
}

std::unique_ptr<engine::IFileStore> MakeFileStore(engine::IWebRequests& web, engine::MainThreadQueue& mainThread,
                                                  const std::string& baseAddress, const std::string& localFolder) {
  if (baseAddress.rfind("http://", 0) == 0 || baseAddress.rfind("https://", 0) == 0)
    return std::make_unique<engine::HttpFileStore>(web, mainThread, baseAddress);
  return std::make_unique<engine::FolderFileStore>(mainThread, baseAddress.empty() ? localFolder : baseAddress);
}

void RemoteFileDatabaseInstaller(Scope& scope, std::unique_ptr<engine::IFileStore> fileStore) {
  scope.BindInstance(std::move(fileStore)).As<engine::IFileStore>();
  scope.Bind<RemoteFileDatabase>().As<board::IRemoteFileDatabase>();
}

void RemoteLevelInstaller(Scope& scope, const LevelDataConfigProviderSettings& levelDataConfig,
                          const std::string& persistentDataPath) {
  scope.BindInstance(std::make_unique<LevelDataConfigProviderSettings>(levelDataConfig));
  scope.Bind<RemoteLevelsLoader>()
      .As<app::INotOrderedLauncher, app::IPreloaderLauncher, IRemoteLevelsLoader,
          config::IAfterConfigDatabaseInitializable>()
      .FromFactory([persistentDataPath](Scope& s) {
        return std::make_unique<RemoteLevelsLoader>(
            s.Resolve<LevelDataConfigProviderSettings>(), s.Resolve<IRemoteLevelsHashStorage>(),
            s.Resolve<IRemoteABXLevelsStorage>(), s.Resolve<IArchiveKeysStorage>(),
            s.Resolve<board::IRemoteFileDatabase>(), s.Resolve<config::IConfigDatabase>(),
            s.Resolve<contracts::IAnalyticsMediator>(), s.Resolve<contracts::IDataStorageSyncController>(),
            s.Resolve<app::GlobalSettingsData>(), s.Resolve<app::IFiberProjectManager>(),
            s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<storage::IPlayerLevelParser>(),
            s.Resolve<engine::ITimeSource>(), persistentDataPath);
      });
}

void BindRemoteLevelsHashStorage(Scope& scope) {
  scope.Bind<RemoteLevelsHashStorage>().As<IRemoteLevelsHashStorage, storage::IDataStorage>();
}

void BindRemoteABXLevelsStorage(Scope& scope) {
  scope.Bind<RemoteABXLevelsStorage>().As<IRemoteABXLevelsStorage, storage::IDataStorage>();
}

void BindArchiveKeysStorage(Scope& scope) {
  scope.Bind<ArchiveKeysStorage>().As<IArchiveKeysStorage, storage::IDataStorage>();
}

void BindLevelABXController(Scope& scope) { scope.Bind<LevelABXController>().As<ILevelABXController>(); }

void GlobalLevelInstaller(Scope& scope, const std::string& levelNamePrefix) {
  scope.Bind<StoryLevelNameProvider>().As<IStoryLevelNameProvider>().FromFactory(
      [levelNamePrefix](Scope&) { return std::make_unique<StoryLevelNameProvider>(levelNamePrefix); });
  scope.Bind<MainStoryLevelNameProvider>().As<IMainStoryLevelNameProvider, ILevelNameProvider>();
}

void LevelDataProviderInstaller(Scope& scope, const std::string& persistentDataPath) {
  scope.Bind<LevelDataProvider>().As<ILevelDataProvider>().FromFactory([persistentDataPath](Scope& s) {
    return std::make_unique<LevelDataProvider>(s.Resolve<ILevelDataSerializer>(), s.Resolve<IRemoteLevelsHashStorage>(),
                                               s.Resolve<app::IAmbitResourceProvider>(),
                                               s.Resolve<LevelDataConfigProviderSettings>(), persistentDataPath);
  });
}

}  // namespace board
