/*
 * Brings the level files named by the remote configuration onto the device and keeps the saved
 * hashes, variant lists and level folder in step with it. Launch either requests the archives not
 * yet recorded or goes straight to the records. Each arrived archive is written to the archive
 * folder, and the one that completes the count triggers unpacking, digest matching and cleanup.
 * EndLoad closes a run and raises OnDone; the time-out routine calls it when a run stays
 * unfinished. Initialize has to fetch the configuration before Launch can consider its archives.
 */
#include "board/loading/remote_levels_loader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/global_settings.h"
#include "board/loading/remote_file_database.h"
#include "board/loading/remote_level_storages.h"
#include "contracts/analytics/analytics.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/digest/md5.h"
#include "engine/file_store/file_store.h"
#include "engine/zip/zip_archive.h"
#include "storage/player_records.h"

namespace board {

namespace fs = std::filesystem;
using ordered = nlohmann::ordered_json;

// --- configuration ---

// Read by hand rather than by a field table: the digests keep the file's key order,
// which the download follows.
namespace {

engine::LoadError Failure(const std::string& where, const std::string& what) {
  return engine::LoadError::At({}, where + ": " + what);
}

// Null gives an empty text, while a number or object is an error that names its place in the
// configuration.
engine::Result<std::string> ReadText(const ordered& value, const std::string& where) {
  if (value.is_null()) return std::string();
  if (!value.is_string()) return Failure(where, std::string("expected a text, found ") + value.type_name());
  return value.get<std::string>();
}

// An object of level name to digest; null reads as empty.
engine::Result<LevelDigests> ReadDigests(const ordered& value, const std::string& where) {
  LevelDigests digests;
  if (value.is_null()) return digests;
  if (!value.is_object()) return Failure(where, std::string("expected an object, found ") + value.type_name());
  for (auto it = value.begin(); it != value.end(); ++it) {
    // The place grows with the nesting, so a bad digest of level L1 in the first archive is
    // reported at "_archives[0]._remoteLevel.L1".
    auto digest = ReadText(it.value(), where + "." + it.key());
    if (!digest) return std::move(digest.Error());
    digests.emplace_back(it.key(), std::move(*digest));
  }
  return digests;
}

engine::Result<RemoteLevelsZipData> ReadArchive(const ordered& value, const std::string& where) {
  if (!value.is_object()) return Failure(where, std::string("expected an object, found ") + value.type_name());
  RemoteLevelsZipData archive;
  for (auto [key, member] : {std::pair{"_zipName", &archive._zipName}, std::pair{"_zipHash", &archive._zipHash}}) {
    const auto it = value.find(key);
    // A missing name or hash is no error; the member keeps its default.
    if (it == value.end()) continue;
    auto text = ReadText(*it, where + "." + key);
    if (!text) return std::move(text.Error());
    *member = std::move(*text);
  }
  if (const auto it = value.find("_abxLevel"); it != value.end() && !it->is_null()) {
    if (!it->is_object())
      return Failure(where + "._abxLevel", std::string("expected an object, found ") + it->type_name());
    for (auto level = it->begin(); level != it->end(); ++level) {
      auto digests = ReadDigests(level.value(), where + "._abxLevel." + level.key());
      if (!digests) return std::move(digests.Error());
      archive._abxLevel.emplace_back(level.key(), std::move(*digests));
    }
  }
  // Null needs no test here, unlike for _abxLevel above, because ReadDigests turns it into an
  // empty list.
  if (const auto it = value.find("_remoteLevel"); it != value.end()) {
    auto digests = ReadDigests(*it, where + "._remoteLevel");
    if (!digests) return std::move(digests.Error());
    archive._remoteLevel = std::move(*digests);
  }
  return archive;
}

// An archive name is one plain file name: it becomes a path in the data folder.
bool IsPlainName(const std::string& name) {
  // The slash test refuses a name such as "a/b.zip", which would otherwise point into a subfolder
  // of the archive folder.
  return engine::IsSafeFileStorePath(name) && name.find('/') == std::string::npos;
}

}  // namespace

// Fills a local record and moves it to `out` only after every step has passed, so a failed read
// leaves the caller's configuration as it was.
engine::Result<void> ReadConfig(const std::string& text, RemoteLevelsConfig& out) {
  // With exceptions off, a malformed text comes back as a discarded value, which has to be tested
  // before any other use.
  const ordered value = ordered::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return engine::LoadError::At({}, "not a JSON text");
  if (!value.is_object())
    return engine::LoadError::At({}, std::string("expected an object, found ") + value.type_name());
  RemoteLevelsConfig record;
  if (const auto it = value.find("_archives"); it != value.end() && !it->is_null()) {
    if (!it->is_array()) return Failure("_archives", std::string("expected an array, found ") + it->type_name());
    std::size_t index = 0;
    for (const auto& entry : *it) {
      auto archive = ReadArchive(entry, "_archives[" + std::to_string(index++) + "]");
      if (!archive) return std::move(archive.Error());
      record._archives.push_back(std::move(*archive));
    }
  }
  if (const auto it = value.find("_countLineLevel"); it != value.end()) {
    // Null and fractions are refused here, even 2.0; only a missing key keeps the default.
    if (!it->is_number_integer()) return Failure("_countLineLevel", "expected a whole number");
    // Read in 64 bits first so that the range test sees the real number: 3000000000 is reported as
    // out of range instead of wrapping to a negative count.
    const auto number = it->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return Failure("_countLineLevel", "number out of range");
    record._countLineLevel = static_cast<std::int32_t>(number);
  }
  out = std::move(record);
  return {};
}

// --- loader ---

RemoteLevelsLoader::RemoteLevelsLoader(
    const LevelDataConfigProviderSettings& settings, IRemoteLevelsHashStorage& hashStorage,
    IRemoteABXLevelsStorage& abxStorage, IArchiveKeysStorage& archiveKeysStorage,
    board::IRemoteFileDatabase& remoteFileDatabase, config::IConfigDatabase& configDatabase,
    contracts::IAnalyticsMediator& analyticsMediator, contracts::IDataStorageSyncController& dataStorageSyncController,
    const app::GlobalSettingsData& globalSettings, app::IFiberProjectManager& fiberProjectManager,
    storage::IPlayerProgressStorage& playerProgressStorage, storage::IPlayerLevelParser& levelParser,
    const engine::ITimeSource& timeSource, std::string persistentDataPath)
    : _settings(settings),
      _hashStorage(hashStorage),
      _abxStorage(abxStorage),
      _archiveKeysStorage(archiveKeysStorage),
      _remoteFileDatabase(remoteFileDatabase),
      _configDatabase(configDatabase),
      _analyticsMediator(analyticsMediator),
      _globalSettings(globalSettings),
      _fiberProjectManager(fiberProjectManager),
      _playerProgressStorage(playerProgressStorage),
      _levelParser(levelParser),
      _timeSource(timeSource),
      _persistentDataPath(std::move(persistentDataPath)) {
  // Data saved from remote to local starts a new run, so the configuration is compared with the
  // records again. The callback captures this, which is why Dispose resets the subscription.
  _syncSubscription = dataStorageSyncController.OnDataSaved.Subscribe([this](contracts::ESaveType saveType) {
    if (saveType == contracts::ESaveType::RemoteToLocal) Launch();
  });
}

RemoteLevelsLoader::~RemoteLevelsLoader() { Dispose(); }

// Joining with `/` drops the data path if the setting is an absolute path, so the setting has to
// be relative to stay under it.
std::string RemoteLevelsLoader::ArchiveFolder() const {
  return (fs::path(_persistentDataPath) / _settings.ZipPath()).string();
}

std::string RemoteLevelsLoader::LevelFolder() const {
  return (fs::path(_persistentDataPath) / _settings.LocalPath()).string();
}

void RemoteLevelsLoader::Initialize() {
  _data = _configDatabase.GetConfig<RemoteLevelsConfig>(config::EConfigType::RemoteLevels);
}

// The subscription goes first so that no sync can start another Launch. Ending _alive makes
// download callbacks that arrive later return before they touch this object.
void RemoteLevelsLoader::Dispose() {
  _syncSubscription.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
  for (const auto& handle : _timeouts) _fiberProjectManager.StopFiber(handle);
  _timeouts.clear();
  _alive.End();
}

void RemoteLevelsLoader::Reset() { _remoteFileDatabase.ForceStopDownload(); }

void RemoteLevelsLoader::Launch() {
  if (_globalSettings.IsDebug() && _isLoadingProcess)
    engine::Log::Info("Starting: Start next launch before previous is over");
  // Must be cleared before the fiber starts, because TimeoutRoutine leaves its loop as soon as it
  // sees _isReady set.
  _isReady = false;
  _isLoadingProcess = true;
  // Handles of finished routines are dropped here, so the list does not grow with each launch.
  std::erase_if(_timeouts, [](const app::RoutineHandle& handle) { return !handle.IsRunning(); });
  _timeouts.push_back(_fiberProjectManager.StartFiber(TimeoutRoutine()));

  // This path returns without EndLoad: the run is closed later, by DownloadComplete or by the
  // time-out.
  if (IsDownloadNeeded()) {
    StartDownload();
    return;
  }
  // Nothing has to be fetched, so the digests are recorded straight from the configuration without
  // reading the files. A level with no entry compares unequal to its digest and is therefore
  // written too.
  if (const auto changed = ProcessConfiguration()) {
    for (const auto& [level, digest] : *changed)
      if (_hashStorage.ReadHash(level) != digest) _hashStorage.WriteHash(level, digest);
  }
  CleanLevelFolder();
  EndLoad();
}

// Worked out anew from the configuration and the saved archive names on each call, so the result
// shrinks as archives are recorded. Names that are no plain file name are left out silently;
// StartDownload logs them.
std::vector<std::string> RemoteLevelsLoader::ArchivesToDownload() const {
  std::vector<std::string> names;
  if (!_data) return names;
  for (const auto& archive : _data->Archives()) {
    const std::string fileName = archive.ZipName() + ".zip";
    if (!IsPlainName(fileName)) continue;
    if (!_archiveKeysStorage.IsDownloadedArchive(fileName)) names.push_back(fileName);
  }
  return names;
}

bool RemoteLevelsLoader::IsDownloadNeeded() const {
  if (!_data || _data->Archives().empty()) return false;
  std::error_code ec;
  // A missing archive folder counts as a needed download even when all archives are recorded.
  if (!fs::is_directory(ArchiveFolder(), ec)) return true;
  return !ArchivesToDownload().empty();
}

void RemoteLevelsLoader::StartDownload() {
  std::error_code ec;
  fs::create_directories(ArchiveFolder(), ec);
  if (_data)
    for (const auto& archive : _data->Archives())
      if (!IsPlainName(archive.ZipName() + ".zip"))
        engine::Log::Error("RemoteLevelsLoader: archive name '" + archive.ZipName() + "' is no plain file name");
  const auto archives = ArchivesToDownload();
  // Reset before the first request, since OnArchiveDownloaded compares this count with the number
  // of archives wanted.
  _downloadedArchivesCount = 0;
  // Each callback holds its own copy of this watch, because a download may finish after the loader
  // is disposed.
  auto alive = _alive.Watch();
  for (const auto& archiveName : archives) {
    // The try block sits inside the loop so that one failing request is logged and the remaining
    // archives are still requested.
    try {
      _remoteFileDatabase.Initialize(_settings.RemoteStorageUrl());
      _remoteFileDatabase.StartDownload(_settings.RemoteDirectoryName(), archiveName,
                                        [this, alive, archiveName](const std::optional<std::string>& bytes) {
                                          if (!alive.Alive()) return;
                                          OnArchiveDownloaded(archiveName, bytes);
                                        });
    } catch (const std::exception& error) {
      engine::Log::Exception(std::string("RemoteLevelsLoader: ") + error.what());
    }
  }
}

void RemoteLevelsLoader::OnArchiveDownloaded(const std::string& archiveName, const std::optional<std::string>& bytes) {
  if (!bytes) return;  // the load ends at the time-out
  const fs::path file = fs::path(ArchiveFolder()) / archiveName;
  {
    std::error_code ec;
    fs::create_directories(ArchiveFolder(), ec);
    // Truncating replaces whatever an earlier attempt left under the same name.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails only
    // at the end, for example on a full disk.
    out.close();
    if (!out) {
      engine::Log::Error("RemoteLevelsLoader: cannot write " + file.string());
      return;
    }
  }
  ++_downloadedArchivesCount;
  // No archive is recorded before DownloadComplete, so the list still has its full length here:
  // with three archives wanted, the third successful write starts the unpacking. A failed download
  // or write is not counted, and the number is then not reached.
  if (_downloadedArchivesCount == static_cast<std::int32_t>(ArchivesToDownload().size())) DownloadComplete();
}

void RemoteLevelsLoader::DownloadComplete() {
  // Taken once before the loop, because each AddArchiveName below removes a name from what
  // ArchivesToDownload would return.
  const auto archives = ArchivesToDownload();
  const std::string levelFolder = LevelFolder();
  std::vector<std::string> files;
  for (const auto& archiveName : archives) {
    const std::string path = (fs::path(ArchiveFolder()) / archiveName).string();
    const auto archive = engine::ZipArchive::OpenFile(path);
    const auto result = archive ? (*archive)->UnpackFlat(levelFolder, 1024) : engine::ZipUnpackResult{};
    if (!archive || !result.ok) {
      // Not recorded, so the next launch asks for it again; the load ends at the time-out.
      engine::Log::Error("RemoteLevelsLoader: cannot unpack " + archiveName + ": " +
                         (archive ? result.error : archive.Error().Text()));
      return;
    }
    // Recorded only after a successful unpack; from then on the archive is not requested again
    // because of its name.
    _archiveKeysStorage.AddArchiveName(archiveName);
    files.insert(files.end(), result.files.begin(), result.files.end());
  }

  // Yields the levels whose configured digest differs from the recorded one. Nothing means no
  // archives or a failed pass; the files are then still digested, but no hash is written.
  const auto changed = ProcessConfiguration();
  for (const auto& fileName : files) {
    const auto digest = engine::Md5::HexDigestOfFile((fs::path(levelFolder) / fileName).string());
    if (!digest) {
      engine::Log::Error("RemoteLevelsLoader: cannot digest " + fileName);
      return;
    }
    if (!changed) continue;
    // Files are matched by content, not by name: a file whose digest equals the one configured for
    // L7 marks L7 as usable, whatever the file is called. A file that matches no changed level
    // leaves the hash records alone.
    const auto pair = std::find_if(changed->begin(), changed->end(),
                                   [&digest](const auto& entry) { return entry.second == *digest; });
    if (pair == changed->end()) continue;
    if (_hashStorage.ReadHash(pair->first) != pair->second) {
      _hashStorage.WriteHash(pair->first, pair->second);
      ++_totalLevelsToLoad;
    }
  }
  // The archives can go now that their files are unpacked and their names recorded. The folder
  // itself stays, which matters because IsDownloadNeeded asks for it.
  DeleteArchives();
  CleanLevelFolder();
  EndLoad();
}

// The comparison is strict: with a saved level of 12, level 11 is passed and level 12 is not. A
// name the parser cannot turn into a number counts as not passed, and so does every level before
// the core has been played.
bool RemoteLevelsLoader::IsPassed(const std::string& levelName) const {
  if (!_playerProgressStorage.IsPlayedCore()) return false;
  std::int32_t level = 0;
  if (!_levelParser.TryGetLevel(levelName, level)) return false;
  return level < _playerProgressStorage.Level();
}

// Turns an exception into the same empty result as a configuration without archives, so the
// callers skip the hash writes and still reach EndLoad. Changes made before the exception are not
// undone.
std::optional<LevelDigests> RemoteLevelsLoader::ProcessConfiguration() {
  try {
    return ProcessConfigurationSteps();
  } catch (const std::exception& error) {
    engine::Log::Exception(std::string("RemoteLevelsLoader: ") + error.what());
    return std::nullopt;
  }
}

std::optional<LevelDigests> RemoteLevelsLoader::ProcessConfigurationSteps() {
  // Starts with every recorded name and strikes out what is still wanted; what remains is removed
  // at the end. Chosen variants are struck out at once, so their hashes survive even when the
  // configuration no longer lists them.
  std::set<std::string> stale = _hashStorage.AllLevelName();
  for (const auto& active : _abxStorage.AllActiveLevel()) stale.erase(active);

  if (!_data || _data->Archives().empty()) {
    _hashStorage.RemoveLevels(stale);
    return std::nullopt;
  }

  LevelDigests changed;
  const auto visit = [&](const std::string& level, const std::string& digest) {
    // Returning before the erase leaves a passed level in the stale set, so its hash entry is
    // dropped unless it is a chosen variant.
    if (IsPassed(level)) return;
    stale.erase(level);
    if (_hashStorage.ReadHash(level) == digest) return;
    // A level listed in several archives gets one entry. If both digests differ from the recorded
    // one, the later replaces the earlier and the entry keeps its first place.
    const auto it = std::find_if(changed.begin(), changed.end(), [&level](const auto& e) { return e.first == level; });
    if (it != changed.end())
      it->second = digest;
    else
      changed.emplace_back(level, digest);
  };
  for (const auto& archive : _data->Archives()) {
    for (const auto& [baseLevel, variants] : archive.ABXLevels()) {
      std::vector<std::string> names;
      for (const auto& [variant, digest] : variants) names.push_back(variant);
      // The variant list is stored even when its levels are already passed, since only visit
      // applies that test.
      _abxStorage.UpdateABXLevel(baseLevel, names, archive.ZipName());
      for (const auto& [variant, digest] : variants) visit(variant, digest);
    }
    for (const auto& [level, digest] : archive.RemoteLevels()) visit(level, digest);
  }
  _abxStorage.SetCountLineLevel(_data->CountLineLevel());
  // Must follow the loop over all archives: a level missing from the first may still be struck out
  // by a later one.
  _hashStorage.RemoveLevels(stale);
  _analyticsMediator.ReportEvent("UpdateConfigLvl", {{"CountLvl", static_cast<std::int64_t>(changed.size())}});
  return changed;
}

// Keeps the files whose level the configuration names, passed levels included, since the hash
// records are not consulted. With no configuration the keep set is empty and every plain file in
// the folder is removed.
void RemoteLevelsLoader::CleanLevelFolder() {
  std::set<std::string> keep;
  if (_data)
    for (const auto& archive : _data->Archives()) {
      for (const auto& [baseLevel, variants] : archive.ABXLevels())
        for (const auto& [variant, digest] : variants) keep.insert(variant);
      for (const auto& [level, digest] : archive.RemoteLevels()) keep.insert(level);
    }
  const std::string folder = LevelFolder();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  try {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_directory()) continue;
      const std::string name = entry.path().filename().string();
      // The level name is the part before the first dot: "L7.json" is checked as "L7", and a name
      // without a dot is checked whole.
      if (keep.count(name.substr(0, name.find('.'))) > 0) continue;
      fs::remove(entry.path());
    }
  } catch (const std::exception& error) {
    engine::Log::Exception(std::string("RemoteLevelsLoader: cleaning the level folder: ") + error.what());
  }
}

// Empties the folder of all files, not just those of the current run; subfolders stay. A failure
// is logged and does not stop the load.
void RemoteLevelsLoader::DeleteArchives() {
  std::error_code ec;
  if (!fs::is_directory(ArchiveFolder(), ec)) return;
  try {
    for (const auto& entry : fs::directory_iterator(ArchiveFolder()))
      if (!entry.is_directory()) fs::remove(entry.path());
  } catch (const std::exception& error) {
    engine::Log::Exception(std::string("RemoteLevelsLoader: deleting the archives: ") + error.what());
  }
}

// Both flags are set before OnDone is raised, so a listener sees a finished load. If one calls
// Launch from its handler, the flags of that new run are not overwritten afterwards.
void RemoteLevelsLoader::EndLoad() {
  _isReady = true;
  _isLoadingProcess = false;
  if (_globalSettings.IsDebug()) engine::Log::Info("Starting: remote levels is ready");
  OnDone.Raise();
}

engine::Routine RemoteLevelsLoader::TimeoutRoutine() {
  double last = _timeSource.TimeSinceStart();
  while (!_isReady) {
    co_await engine::NextFrame{};
    // The load may have ended while the routine was suspended. Without this second test the added
    // frame could still pass the limit and raise OnDone again.
    if (_isReady) break;
    const double now = _timeSource.TimeSinceStart();
    // Adds the time since the previous pass, so the wait follows the time source rather than a
    // count of frames.
    _currentWaitTime += static_cast<float>(now - last);
    last = now;
    if (_currentWaitTime > LoadingTimeout) {
      if (_globalSettings.IsDebug()) engine::Log::Info("Starting: level loader stopped by timeout");
      // EndLoad sets _isReady, which also ends this loop.
      EndLoad();
    }
  }
}

}  // namespace board
