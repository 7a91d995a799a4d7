#pragma once
// Bindings of where level texts come from (project scope): the level data provider,
// the story level name providers, the remote level download with its three saved
// storages, and the hosted file store behind it.

#include <memory>
#include <string>

#include "board/loading/remote_levels.h"
#include "engine/core/load_result.h"

namespace engine {
class IFileStore;
class IWebRequests;
class MainThreadQueue;
}  // namespace engine
namespace engine::di {
class Scope;
}

namespace board {

// The installers' data of the content (content/settings/level_installers.json).
struct LevelInstallersData {
  LevelDataConfigProviderSettings _levelDataConfig{"levels", "LevelArchives", "", "levels"};
  std::string _levelNamePrefix = "QZ_";
};

// Reads the file; a missing or malformed file is an error naming it.
engine::Result<LevelInstallersData> LoadLevelInstallersData(const std::string& path);

// The hosted file store: HTTP below `baseAddress` when it is an "http://" or
// "https://" address, otherwise files of the folder `baseAddress` names, or of
// `localFolder` when it names none (the offline default).
std::unique_ptr<engine::IFileStore> MakeFileStore(engine::IWebRequests& web, engine::MainThreadQueue& mainThread,
                                                  const std::string& baseAddress, const std::string& localFolder);

// Project scope: the file store (as given) and CloudRemoteFileDatabase as
// board::IRemoteFileDatabase. Needs config::IRemoteConfigs bound.
void RemoteFileDatabaseInstaller(engine::di::Scope& scope, std::unique_ptr<engine::IFileStore> fileStore);

// RemoteLevelsHashStorage, RemoteABXLevelsStorage and ArchiveKeysStorage, each to all its
// interfaces and storage::IDataStorage: RemoteLevelInstaller binds them in the project
// scope; the saved-data view binds them from the storage list.
void BindRemoteLevelsHashStorage(engine::di::Scope& scope);
void BindRemoteABXLevelsStorage(engine::di::Scope& scope);
void BindArchiveKeysStorage(engine::di::Scope& scope);

// Project scope: the settings record, then RemoteLevelsLoader to all its interfaces, then
// the three storages above. Needs
// board::IRemoteFileDatabase, config::IConfigDatabase, contracts::IAnalyticsMediator,
// contracts::IDataStorageSyncController, app::GlobalSettingsData, app::IFiberProjectManager,
// engine::ITimeSource and the player progress storage with the level parser.
void RemoteLevelInstaller(engine::di::Scope& scope, const LevelDataConfigProviderSettings& levelDataConfig,
                          const std::string& persistentDataPath);

// Project scope: the level variant chooser LevelABXController as ILevelABXController.
// Needs IRemoteABXLevelsStorage, IRemoteLevelsHashStorage and the settings record.
void BindLevelABXController(engine::di::Scope& scope);

// Project scope: StoryLevelNameProvider (with the prefix) and MainStoryLevelNameProvider.
// Needs board::ILevelABXController and the player progress storage.
void GlobalLevelInstaller(engine::di::Scope& scope, const std::string& levelNamePrefix);

// Project scope: LevelDataProvider as ILevelDataProvider. Needs ILevelDataSerializer,
// app::IAmbitResourceProvider and the settings record (RemoteLevelInstaller).
void LevelDataProviderInstaller(engine::di::Scope& scope, const std::string& persistentDataPath);

}  // namespace board
