#pragma once
// The start-up job that keeps the downloaded level folder in step with the remote
// levels configuration: it downloads the archives not unpacked before, unpacks them
// into the level folder, accepts each text whose MD5 the configuration names for a
// level, records the accepted digests and the variant lists, deletes the archives and
// the level files the configuration no longer names, and reports ready. After 10
// seconds of counted waiting it reports ready whatever the downloads are doing. It runs
// again whenever cloud sync has copied the cloud save into the local storages.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "app/not_ordered_launcher.h"
#include "board/loading/remote_levels.h"
#include "config/config_database.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class GlobalSettingsData;
}
namespace engine {
class ITimeSource;
}
namespace contracts {
class IAnalyticsMediator;
class IDataStorageSyncController;
}  // namespace contracts
namespace storage {
class IPlayerLevelParser;
class IPlayerProgressStorage;
}  // namespace storage

namespace board {

class IArchiveKeysStorage;
class IRemoteFileDatabase;

// Level name to MD5 digest, in configuration order.
using LevelDigests = std::vector<std::pair<std::string, std::string>>;

class RemoteLevelsZipData {
 public:
  const std::string& ZipName() const { return _zipName; }
  const std::string& ZipHash() const { return _zipHash; }
  // Base story level to its variants' digests.
  const std::vector<std::pair<std::string, LevelDigests>>& ABXLevels() const { return _abxLevel; }
  const LevelDigests& RemoteLevels() const { return _remoteLevel; }

  std::string _zipName;  // without ".zip"
  std::string _zipHash;  // carried, not used
  std::vector<std::pair<std::string, LevelDigests>> _abxLevel;
  LevelDigests _remoteLevel;
};

// Configuration record RemoteLevels (26).
class RemoteLevelsConfig {
 public:
  const std::vector<RemoteLevelsZipData>& Archives() const { return _archives; }
  std::int32_t CountLineLevel() const { return _countLineLevel; }

  std::vector<RemoteLevelsZipData> _archives;
  std::int32_t _countLineLevel = 0;
};

// Keeps the configuration's object order (variants are listed in it).
engine::Result<void> ReadConfig(const std::string& text, RemoteLevelsConfig& out);

class IRemoteLevelsLoader {
 public:
  virtual ~IRemoteLevelsLoader() = default;
  // Level texts accepted from downloads since start.
  virtual std::int32_t TotalLevelsToLoad() const = 0;
};

class RemoteLevelsLoader : public app::INotOrderedLauncher,
                           public IRemoteLevelsLoader,
                           public config::IAfterConfigDatabaseInitializable,
                           public engine::IDisposable {
 public:
  static constexpr float LoadingTimeout = 10.0f;

  // `persistentDataPath` is the data folder that the settings' folders lie under.
  RemoteLevelsLoader(const LevelDataConfigProviderSettings& settings, IRemoteLevelsHashStorage& hashStorage,
                     IRemoteABXLevelsStorage& abxStorage, IArchiveKeysStorage& archiveKeysStorage,
                     board::IRemoteFileDatabase& remoteFileDatabase, config::IConfigDatabase& configDatabase,
                     contracts::IAnalyticsMediator& analyticsMediator,
                     contracts::IDataStorageSyncController& dataStorageSyncController,
                     const app::GlobalSettingsData& globalSettings, app::IFiberProjectManager& fiberProjectManager,
                     storage::IPlayerProgressStorage& playerProgressStorage, storage::IPlayerLevelParser& levelParser,
                     const engine::ITimeSource& timeSource, std::string persistentDataPath);
  ~RemoteLevelsLoader() override;

  void Launch() override;
  bool IsReady() const override { return _isReady; }
  // Stops every running download.
  void Reset() override;
  std::int32_t TotalLevelsToLoad() const override { return _totalLevelsToLoad; }
  void Initialize() override;
  void Dispose() override;

  std::int32_t DownloadedArchivesCount() const { return _downloadedArchivesCount; }
  float CurrentWaitTime() const { return _currentWaitTime; }
  bool IsLoadingProcess() const { return _isLoadingProcess; }

  std::string ArchiveFolder() const;
  std::string LevelFolder() const;

 private:
  // File names ("<zip name>.zip") of the configured archives not yet unpacked.
  std::vector<std::string> ArchivesToDownload() const;
  bool IsDownloadNeeded() const;
  void StartDownload();
  void OnArchiveDownloaded(const std::string& archiveName, const std::optional<std::string>& bytes);
  void DownloadComplete();
  std::optional<LevelDigests> ProcessConfiguration();
  std::optional<LevelDigests> ProcessConfigurationSteps();
  bool IsPassed(const std::string& levelName) const;
  void CleanLevelFolder();
  void DeleteArchives();
  void EndLoad();
  engine::Routine TimeoutRoutine();

  const LevelDataConfigProviderSettings& _settings;
  IRemoteLevelsHashStorage& _hashStorage;
  IRemoteABXLevelsStorage& _abxStorage;
  IArchiveKeysStorage& _archiveKeysStorage;
  board::IRemoteFileDatabase& _remoteFileDatabase;
  config::IConfigDatabase& _configDatabase;
  contracts::IAnalyticsMediator& _analyticsMediator;
  const app::GlobalSettingsData& _globalSettings;
  app::IFiberProjectManager& _fiberProjectManager;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  storage::IPlayerLevelParser& _levelParser;
  const engine::ITimeSource& _timeSource;
  std::string _persistentDataPath;

  std::optional<RemoteLevelsConfig> _data;
  bool _isReady = false;
  bool _isLoadingProcess = false;
  float _currentWaitTime = 0.0f;
  std::int32_t _downloadedArchivesCount = 0;
  std::int32_t _totalLevelsToLoad = 0;

  engine::Subscription _syncSubscription;
  std::vector<app::RoutineHandle> _timeouts;
  engine::LifetimeToken _alive;
};

}  // namespace board
