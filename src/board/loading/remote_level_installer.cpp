/*
 * Reads the settings that say where level files come from and binds the classes that use them into
 * a dependency injection scope. LoadLevelInstallersData supplies the path settings and the name
 * prefix, which callers pass on to RemoteLevelInstaller and GlobalLevelInstaller.
 * RemoteLevelInstaller binds the settings record that LevelDataProviderInstaller's factory
 * resolves too, so both must work on scopes that can see it. Classes that need a plain string,
 * such as a path or the prefix, are made by factories that carry it.
 */
#include "board/loading/remote_level_installer.h"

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
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "engine/web/web_requests.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace board {

using engine::di::Scope;

namespace {

// Where the level files come from, as the settings name its four texts.
struct LevelDataConfigTexts {
  std::string localPath;
  std::string localPathToZip;
  std::string remoteStorageUrl;
  std::string remoteDirectoryName;
};

// Built on the first call and never freed, so the returned reference stays valid for the whole
// run. The quoted names are the keys of the settings file, so a renamed member must keep its key
// here.
const codec::Record<LevelDataConfigTexts>& LevelDataConfigTextsCodec() {
  using Texts = LevelDataConfigTexts;
  static const auto& codec = *new auto(codec::Record<Texts>(codec::Rules::Content)
                                           .Field("_localPath", &Texts::localPath)
                                           .Field("_localPathToZip", &Texts::localPathToZip)
                                           .Field("_remoteStorageUrl", &Texts::remoteStorageUrl)
                                           .Field("_remoteDirectoryName", &Texts::remoteDirectoryName));
  return codec;
}

}  // namespace

// Starts from the defaults of LevelInstallersData and replaces what the text supplies. A text
// holding just a `_levelNamePrefix` of A_ gives that prefix with the default paths. A
// `_levelDataConfig` that is present but no object is an error, not a reason to fall back to the
// defaults.
engine::Result<LevelInstallersData> ReadLevelInstallersData(const std::string& text) {
  using engine::LoadError;
  const auto root = codec::ParseContentText(text);
  if (!root->is_object()) return LoadError::At({}, "no JSON object");
  LevelInstallersData data;
  if (const auto it = root->find("_levelDataConfig"); it != root->end()) {
    if (!it->is_object()) return LoadError::At("_levelDataConfig", "no object");
    const auto& old = data._levelDataConfig;
    // Filled with the current defaults first, so a text that the codec leaves untouched goes back
    // into the settings unchanged.
    LevelDataConfigTexts texts{old.LocalPath(), old.ZipPath(), old.RemoteStorageUrl(), old.RemoteDirectoryName()};
    if (auto read = LevelDataConfigTextsCodec().ReadMembers(*it, texts); !read)
      return std::move(read.Error()).Under("_levelDataConfig");
    // The settings are rebuilt as a whole from the four texts, in the same order as they were
    // taken out above; swapping two would still compile, as all are strings.
    data._levelDataConfig =
        LevelDataConfigProviderSettings(std::move(texts.localPath), std::move(texts.localPathToZip),
                                        std::move(texts.remoteStorageUrl), std::move(texts.remoteDirectoryName));
  }
  if (auto read =
          codec::ReadMember(*root, "_levelNamePrefix", data._levelNamePrefix, codec::Text{}, codec::Rules::Content);
      !read)
    return std::move(read.Error());
  return data;
}

engine::Result<LevelInstallersData> LoadLevelInstallersData(const std::string& path) {
  // LoadFile is given the path along with the parser, while ReadLevelInstallersData sees the text
  // alone and so reports just the member at fault.
  return engine::LoadFile(path, ReadLevelInstallersData);
}

std::unique_ptr<engine::IFileStore> MakeFileStore(engine::IWebRequests& web, engine::MainThreadQueue& mainThread,
                                                  const std::string& baseAddress, const std::string& localFolder) {
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test. A folder name that merely contains such text further on still gets the folder store.
  if (baseAddress.rfind("http://", 0) == 0 || baseAddress.rfind("https://", 0) == 0)
    return std::make_unique<engine::HttpFileStore>(web, mainThread, baseAddress);
  return std::make_unique<engine::FolderFileStore>(mainThread, baseAddress.empty() ? localFolder : baseAddress);
}

void RemoteFileDatabaseInstaller(Scope& scope, std::unique_ptr<engine::IFileStore> fileStore) {
  // Ownership of the store moves into the scope here, so the caller's pointer is empty afterwards.
  scope.BindInstance(std::move(fileStore)).As<engine::IFileStore>();
  scope.Bind<CloudRemoteFileDatabase>().As<board::IRemoteFileDatabase>();
}

void RemoteLevelInstaller(Scope& scope, const LevelDataConfigProviderSettings& levelDataConfig,
                          const std::string& persistentDataPath) {
  // The scope gets its own copy of the settings, so the caller's object need not outlive this
  // call.
  scope.BindInstance(std::make_unique<LevelDataConfigProviderSettings>(levelDataConfig));
  // One binding serves all four interfaces. The factory captures the path by value because it can
  // run after this function has returned, when the caller's string may be gone. It resolves the
  // three storages that are bound further down, so those bindings belong to this one and have to
  // stay in reach of the scope.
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
  BindRemoteLevelsHashStorage(scope);
  BindRemoteABXLevelsStorage(scope);
  BindArchiveKeysStorage(scope);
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

// The prefix is captured by value for the factory's later use, and the factory resolves nothing
// from the scope. The main story provider is also bound as the general ILevelNameProvider, so code
// asking for that interface in this scope gets the main story's names.
void GlobalLevelInstaller(Scope& scope, const std::string& levelNamePrefix) {
  scope.Bind<StoryLevelNameProvider>().As<IStoryLevelNameProvider>().FromFactory(
      [levelNamePrefix](Scope&) { return std::make_unique<StoryLevelNameProvider>(levelNamePrefix); });
  scope.Bind<MainStoryLevelNameProvider>().As<IMainStoryLevelNameProvider, ILevelNameProvider>();
}

// Besides the serializer, the resource provider and the settings record, the factory resolves
// IRemoteLevelsHashStorage, which BindRemoteLevelsHashStorage binds. The path is a copy held by
// the factory; it should be the one given to RemoteLevelInstaller if both are to work in the same
// folder.
void LevelDataProviderInstaller(Scope& scope, const std::string& persistentDataPath) {
  scope.Bind<LevelDataProvider>().As<ILevelDataProvider>().FromFactory([persistentDataPath](Scope& s) {
    return std::make_unique<LevelDataProvider>(s.Resolve<ILevelDataSerializer>(), s.Resolve<IRemoteLevelsHashStorage>(),
                                               s.Resolve<app::IAmbitResourceProvider>(),
                                               s.Resolve<LevelDataConfigProviderSettings>(), persistentDataPath);
  });
}

}  // namespace board
