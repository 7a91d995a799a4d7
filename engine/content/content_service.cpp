// Downloadable content: packs named by a manifest, fetched, checked, unpacked into the
// cache folder and served from there.
//
// Sections:
//   operations         the handles a caller waits on: size, download, asset
//   the archive check  a pack is refused unless its size, digest and entries hold up
//   the service        manifest, cache index, downloads and unpacking of packs

#include "engine/content/content_service.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/app/main_thread_queue.h"
#include "engine/app/worker_threads.h"
#include "engine/core/log.h"
#include "engine/digest/md5.h"
#include "engine/file_store/file_store.h"
#include "engine/files/files.h"
#include "engine/zip/zip_archive.h"

namespace engine {

namespace fs = std::filesystem;

// ---- operations ----

void ContentOperation::OnCompleted(Completed callback) {
  // Calling an empty std::function throws, so an empty callback is dropped here and Finish can
  // call each stored one without a check.
  if (!callback) return;
  if (_done) {
    callback(*this);
    return;
  }
  _completed.push_back(std::move(callback));
}

void ContentOperation::Succeed() {
  // The first outcome stands: a later Succeed or Fail returns here, so the stored error and the
  // callbacks already run are not disturbed.
  if (_done) return;
  Finish();
}

void ContentOperation::Fail(std::string error) {
  if (_done) return;
  // Success is told from failure by an empty _error alone. A failure without text would read as
  // Succeeded, hence the substitute word.
  _error = error.empty() ? std::string("failed") : std::move(error);
  Finish();
}

void ContentOperation::Finish() {
  // Set before the callbacks run, so each of them sees the operation as ended, and a callback
  // registered from inside another takes the immediate path of OnCompleted.
  _done = true;
  // The list is moved out first: a callback may touch this operation again without changing the
  // vector being walked.
  auto callbacks = std::move(_completed);
  _completed.clear();
  for (auto& callback : callbacks) callback(*this);
}

float ContentDownloadOperation::DownloadedFraction() const {
  if (Succeeded()) return 1.0f;
  // The clamp covers a source that overshoots, and an operation without a source reads 0.
  return _progress ? std::clamp(_progress(), 0.0f, 1.0f) : 0.0f;
}

float ContentDownloadOperation::PercentComplete() const {
  // A failed operation gives 1 here too, because it has ended; callers tell the outcome by
  // Succeeded or IsFailed. While running, half of the bytes gives 0.495 and all of them 0.99.
  if (IsDone()) return 1.0f;
  // Checking and unpacking follow the last byte: only the end says 1.
  return 0.99f * DownloadedFraction();
}

// ---- the archive check ----

Result<std::unique_ptr<ZipArchive>> CheckContentPack(const ContentPackInfo& pack, std::string bytes,
                                                     std::uint64_t maxPackBytes) {
  // Refusals of the pack as a whole leave the middle field of LoadError empty; refusals of a
  // single entry put the entry's name there.
  const auto refuse = [&pack](std::string reason) { return LoadError{pack.name, {}, std::move(reason)}; };
  // The cheap size checks come before the digest and the opening of the archive. Both the declared
  // and the real size are held to the cap, since at this point they may still differ.
  if (pack.size > maxPackBytes)
    return refuse("declares " + std::to_string(pack.size) + " bytes, over the cap of " + std::to_string(maxPackBytes));
  if (bytes.size() > maxPackBytes)
    return refuse("is " + std::to_string(bytes.size()) + " bytes, over the cap of " + std::to_string(maxPackBytes));
  if (bytes.size() < pack.size)
    return refuse("truncated: " + std::to_string(bytes.size()) + " of the " + std::to_string(pack.size) +
                  " bytes the manifest gives");
  // Shorter packs have returned above, so only a pack longer than declared ends here.
  if (bytes.size() != pack.size)
    return refuse("is " + std::to_string(bytes.size()) + " bytes, the manifest gives " + std::to_string(pack.size));
  // Must come before OpenMemory, which takes the bytes by move. The comparison below is of plain
  // text, so the record has to hold the digest in the same letter case that HexDigest writes.
  const std::string digest = Md5::HexDigest(bytes);
  if (digest != pack.md5) return refuse("digest " + digest + " does not match the manifest's " + pack.md5);
  auto archive = ZipArchive::OpenMemory(std::move(bytes));
  if (!archive) return refuse("not a zip archive: " + archive.Error().reason);
  std::size_t files = 0;
  for (const ZipEntry& entry : (*archive)->Entries()) {
    // Tested ahead of the directory skip, so a directory with an unsafe name refuses the pack as
    // well.
    if (!IsSafeZipEntryName(entry.name))
      return LoadError{pack.name, entry.name, "unsafe entry name (it would leave the pack's folder)"};
    // Directories need no record in the manifest and are not counted as files.
    if (entry.isDirectory) continue;
    const ContentPackEntry* listed = pack.FindEntry(entry.name);
    if (!listed) return LoadError{pack.name, entry.name, "entry not in the manifest"};
    if (listed->size != entry.size)
      return LoadError{
          pack.name, entry.name,
          "entry of " + std::to_string(entry.size) + " bytes, the manifest gives " + std::to_string(listed->size)};
    ++files;
  }
  if (files != pack.entries.size()) {
    for (const auto& listed : pack.entries) {
      const auto& entries = (*archive)->Entries();
      if (std::none_of(entries.begin(), entries.end(), [&](const ZipEntry& e) { return e.name == listed.name; }))
        return LoadError{pack.name, listed.name, "entry of the manifest missing from the archive"};
    }
    return refuse("holds an entry twice");
  }
  return std::move(*archive);
}

// ---- the service ----

struct ContentService::Alive {};

// One pack on its way into the cache, from the request to FinishPack. _jobs holds at most one per
// pack name, and later requests for that name add themselves to waiters.
struct ContentService::PackJob {
  ContentPackInfo pack;
  // Stays null for a pack refused by its declared size, so users of it test it first.
  std::shared_ptr<IFileDownload> download;
  std::vector<std::function<void(const std::string& error)>> waiters;
};

namespace {

// One DownloadDependenciesAsync: its packs one after another.
struct DownloadRun {
  std::shared_ptr<ContentDownloadOperation> operation;
  // Copies, not pointers: committing a pack erases its record from _updates and rewrites the one
  // in _manifest while the run still needs both size and digest.
  std::vector<ContentPackInfo> packs;
  // Index of the pack being fetched. Those before it are in the cache, or their failed update was
  // passed over, and their sizes are in doneBytes.
  std::size_t next = 0;
  std::uint64_t doneBytes = 0;
  std::uint64_t totalBytes = 0;
  std::shared_ptr<IFileDownload> current;
};

}  // namespace

ContentService::ContentService(IFileStore& store, MainThreadQueue& mainThread, std::string cacheFolder,
                               ContentServiceSettings settings)
    : _store(store),
      _mainThread(mainThread),
      _cacheFolder(std::move(cacheFolder)),
      _settings(std::move(settings)),
      _unpackers(std::make_unique<WorkerThreads>()),
      _alive(std::make_shared<Alive>()) {
  // Settings can lower the cap but not raise it over 64 MB: a setting of 100 MB becomes 64 MB, one
  // of 48 MB stays.
  _settings.maxPackBytes = std::min<std::uint64_t>(_settings.maxPackBytes, 64u << 20);
  // Read before any fetch, so Manifest and IsValidKey can already answer from the last run's
  // manifest.
  ReadCache();
}

ContentService::~ContentService() {
  // Must come first. Callbacks hold a weak pointer to this token and return when it has expired,
  // so one that arrives during the cancelling below, or later from the main thread queue, does not
  // touch the service.
  _alive.reset();
  if (_manifestDownload) _manifestDownload->Cancel();
  for (auto& [name, job] : _jobs)
    if (job->download) job->download->Cancel();
  // The workers touch nothing of ours; what they post finds the service gone.
  _unpackers->JoinAll();
}

std::string ContentService::AssetRootOf(const std::string& cacheFolder) {
  return (fs::path(cacheFolder) / "packs").string();
}

void ContentService::SetExceptionHandler(ExceptionHandler handler) { _exceptionHandler = std::move(handler); }

void ContentService::Report(ContentOperation& operation, std::string error) {
  // The handler replaces the log line, it does not add to it. The error is moved into the
  // operation only afterwards, so the handler hears of it before the operation's own callbacks.
  if (_exceptionHandler)
    _exceptionHandler(error);
  else
    Log::Error("ContentService: " + error);
  operation.Fail(std::move(error));
}

void ContentService::ReadCache() {
  const std::string manifestFile = (fs::path(_cacheFolder) / "manifest.json").string();
  if (Files::Exists(manifestFile)) {
    auto cached = LoadFile(manifestFile, ReadContentManifest);
    // A damaged manifest leaves _manifest empty, yet the index below is still read: its digests
    // can match once a manifest has been fetched.
    if (cached)
      _manifest = std::move(*cached);
    else
      Log::Error("ContentService: the cached manifest is damaged and not used: " + cached.Error().Text());
  }
  const std::string indexFile = (fs::path(_cacheFolder) / "packs.json").string();
  if (!Files::Exists(indexFile)) return;
  const auto text = Files::ReadText(indexFile);
  // With exceptions off, text that does not parse gives a discarded value, which is not an object
  // and so ends in the branch below.
  const auto index = nlohmann::json::parse(text.value_or(""), nullptr, /*allow_exceptions=*/false);
  if (!index.is_object()) {
    Log::Error("ContentService: " + indexFile + ": not a JSON object; every pack is downloaded again");
    return;
  }
  // A value that is not a string is skipped, which makes only that pack count as not cached.
  // Digests of packs no longer in the manifest do no harm, since IsCached looks up by the pack
  // asked for.
  for (auto it = index.begin(); it != index.end(); ++it)
    if (it.value().is_string()) _cachedDigests[it.key()] = it.value().get<std::string>();
}

void ContentService::WriteIndex() const {
  nlohmann::json index = nlohmann::json::object();
  for (const auto& [name, digest] : _cachedDigests) index[name] = digest;
  Files::CreateDirectories(_cacheFolder);
  if (!Files::WriteText((fs::path(_cacheFolder) / "packs.json").string(), index.dump(1)))
    Log::Error("ContentService: cannot write the index of cached packs in " + _cacheFolder);
}

bool ContentService::IsCached(const ContentPackInfo& pack) const {
  const auto it = _cachedDigests.find(pack.name);
  // The digest ties the folder to one version of the pack: with A in the index, a record that
  // gives B is not cached even though the folder exists.
  if (it == _cachedDigests.end() || it->second != pack.md5) return false;
  // The cache may have been cleared under us (a save patch, the debug console).
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as not
  // cached.
  return fs::is_directory(fs::path(AssetRootOf(_cacheFolder)) / pack.Stem(), ec);
}

bool ContentService::IsValidKey(const std::string& key) const { return !PacksOf(key).empty(); }

// The pointers lead into _manifest and hold only until it is replaced, so callers use them at once
// or copy the records. A pack that matches both by label and by address is listed once.
std::vector<const ContentPackInfo*> ContentService::PacksOf(const std::string& key) const {
  std::vector<const ContentPackInfo*> packs;
  if (!_manifest || key.empty()) return packs;
  for (const auto& pack : _manifest->packs)
    if (pack.HasLabel(key) || pack.FindEntry(key)) packs.push_back(&pack);
  return packs;
}

void ContentService::WhenManifestReady(const std::string& key, std::function<void()> then) {
  // After a failed fetch the cached manifest serves the keys it knows; any other key
  // fetches again, so a retry once the network is back finds the new packs.
  if (_manifestState == EManifestState::Fetched ||
      (_manifestState == EManifestState::Failed && !PacksOf(key).empty())) {
    then();
    return;
  }
  // The waiter is queued and the state set before the download starts, so further callers join
  // this fetch instead of starting their own.
  _manifestWaiters.push_back(std::move(then));
  if (_manifestState == EManifestState::Fetching) return;
  _manifestState = EManifestState::Fetching;
  std::weak_ptr<Alive> alive = _alive;
  _manifestDownload = _store.Download(_settings.manifestPath, [this, alive](const FileStoreResult& result) {
    if (alive.expired()) return;
    OnManifestFetched(result.ok, result.ok ? result.bytes : result.error);
  });
}

void ContentService::OnManifestFetched(bool ok, const std::string& bytesOrError) {
  _manifestDownload.reset();
  const std::string& path = _settings.manifestPath;
  if (!ok) {
    _manifestError = "the manifest " + path + " was not fetched: " + bytesOrError;
  } else if (bytesOrError.size() > _settings.maxManifestBytes) {
    _manifestError = path + ": " + std::to_string(bytesOrError.size()) + " bytes, over the cap of " +
                     std::to_string(_settings.maxManifestBytes);
  } else if (auto read = ReadContentManifest(bytesOrError); !read) {
    _manifestError = "the manifest is damaged: " + std::move(read.Error()).InFile(path).Text();
  } else {
    UseFetchedManifest(std::move(*read));
    // Clears what an earlier failed fetch left behind; otherwise this good one would be taken for
    // a failure by the tests below.
    _manifestError.clear();
  }
  if (!_manifestError.empty()) {
    // Offline or a bad manifest: the packs of the last good manifest stay in use.
    Log::Error("ContentService: " + _manifestError +
               (_manifest ? "; the cached manifest stays in use" : "; no content pack can be served"));
  }
  // The state is settled before the waiters run, because a waiter may call WhenManifestReady again
  // and must not find Fetching.
  _manifestState = _manifestError.empty() ? EManifestState::Fetched : EManifestState::Failed;
  // Moved out because a waiter that asks for an unknown key after a failure can start a new fetch
  // and queue itself, which would change the list during the loop.
  auto waiters = std::move(_manifestWaiters);
  _manifestWaiters.clear();
  for (auto& waiter : waiters) waiter();
}

// Builds the manifest to serve from the fetched one, putting back the old record of each changed
// pack that is still in the cache. If P is unpacked with digest A and the fetched manifest gives
// B, P is served as A and _updates holds B.
void ContentService::UseFetchedManifest(ContentManifest fetched) {
  _updates.clear();
  ContentManifest served = fetched;
  if (_manifest)
    for (ContentPackInfo& pack : served.packs) {
      const ContentPackInfo* cached = _manifest->FindPack(pack.name);
      // New packs, unchanged packs and packs without a usable copy take the fetched record
      // directly; there is nothing older to keep.
      if (!cached || cached->md5 == pack.md5 || !IsCached(*cached)) continue;
      _updates.emplace(pack.name, pack);
      pack = *cached;
    }
  // A file that moved to another pack would have two homes: the fetched manifest serves
  // as it stands, and its changed packs are downloaded before they serve again.
  if (!_updates.empty() && !CheckContentManifest(served)) {
    Log::Warning("ContentService: the manifest " + _settings.manifestPath +
                 " moves files between packs; the changed packs serve once they are downloaded");
    // With no updates left, Wanted returns the fetched records themselves. Their new digests do
    // not match the index, so those packs count as not cached.
    _updates.clear();
    served = std::move(fetched);
  }
  _manifest = std::move(served);
  WriteManifest();
}

// Requires _manifest to be set. It writes the manifest in use, where a pending update still has
// its old digest, so that after a restart without network the records still match the index.
void ContentService::WriteManifest() const {
  Files::CreateDirectories(_cacheFolder);
  if (!Files::WriteText((fs::path(_cacheFolder) / "manifest.json").string(), WriteContentManifest(*_manifest)))
    Log::Error("ContentService: cannot keep the manifest in " + _cacheFolder);
}

// Returns a reference either to the argument or into _updates, so a caller that keeps the record
// past a commit has to copy it.
const ContentPackInfo& ContentService::Wanted(const ContentPackInfo& pack) const {
  const auto update = _updates.find(pack.name);
  return update == _updates.end() ? pack : update->second;
}

bool ContentService::ServesCachedCopy(const ContentPackInfo& wanted) const {
  const ContentPackInfo* served = _manifest ? _manifest->FindPack(wanted.name) : nullptr;
  return served && served->md5 != wanted.md5 && IsCached(*served);
}

std::shared_ptr<ContentSizeOperation> ContentService::GetDownloadSizeAsync(const std::string& key) {
  auto operation = std::make_shared<ContentSizeOperation>();
  // The capture of `this` needs no Alive check: the closure runs within this call or from
  // _manifestWaiters, which OnManifestFetched reaches only while the service lives.
  WhenManifestReady(key, [this, operation, key] {
    if (!_manifest) return Report(*operation, "no content manifest (" + _manifestError + ")");
    const auto packs = PacksOf(key);
    if (packs.empty()) return Report(*operation, "no content pack holds the key '" + key + "'");
    std::uint64_t bytes = 0;
    // Counts by the wanted record: a pack whose cached copy serves while a 3 MB update is pending
    // adds 3 MB.
    for (const auto* pack : packs)
      if (!IsCached(Wanted(*pack))) bytes += Wanted(*pack).size;
    operation->SetBytes(bytes);
    operation->Succeed();
  });
  return operation;
}

std::shared_ptr<ContentDownloadOperation> ContentService::DownloadDependenciesAsync(const std::string& key) {
  auto run = std::make_shared<DownloadRun>();
  run->operation = std::make_shared<ContentDownloadOperation>();
  // The run owns the operation and the operation owns this closure, so a strong pointer would keep
  // both alive forever.
  std::weak_ptr<DownloadRun> weakRun = run;
  run->operation->SetProgress([weakRun]() -> float {
    const auto r = weakRun.lock();
    // The total stays 0 until the manifest is ready, and also when nothing has to be fetched; this
    // avoids dividing by it.
    if (!r || r->totalBytes == 0) return 0.0f;
    double bytes = static_cast<double>(r->doneBytes);
    // Finished packs count in full and the current one by its fraction. With packs of 10 and 30
    // bytes, the first done and the second half received, this gives (10 + 15) / 40 = 0.625.
    if (r->current && r->next < r->packs.size())
      bytes += static_cast<double>(r->current->DownloadedFraction()) * static_cast<double>(r->packs[r->next].size);
    return static_cast<float>(bytes / static_cast<double>(r->totalBytes));
  });
  WhenManifestReady(key, [this, run, key] {
    if (!_manifest) return Report(*run->operation, "no content manifest (" + _manifestError + ")");
    const auto packs = PacksOf(key);
    if (packs.empty()) return Report(*run->operation, "no content pack holds the key '" + key + "'");
    for (const auto* pack : packs)
      if (const ContentPackInfo& wanted = Wanted(*pack); !IsCached(wanted)) {
        run->packs.push_back(wanted);
        run->totalBytes += wanted.size;
      }
    // One pack after another; each step runs when the pack before is in the cache.
    auto step = std::make_shared<std::function<void()>>();
    // The step refers to itself weakly, or it would never be freed. Between packs it is kept alive
    // by the waiter below, which holds `self`.
    std::weak_ptr<std::function<void()>> weakStep = step;
    std::weak_ptr<Alive> alive = _alive;
    *step = [this, run, weakStep, alive] {
      const auto self = weakStep.lock();
      if (!self || alive.expired()) return;
      // Skips the pack that has just been committed as well as those another operation has brought
      // in meanwhile. If every pack is cached, the loop runs to the end and the operation
      // succeeds.
      while (run->next < run->packs.size() && IsCached(run->packs[run->next])) {
        run->doneBytes += run->packs[run->next].size;
        ++run->next;
      }
      if (run->next == run->packs.size()) {
        run->current.reset();
        run->operation->Succeed();
        return;
      }
      const ContentPackInfo& pack = run->packs[run->next];
      RequirePack(pack, [this, run, self, alive](const std::string& error) {
        if (alive.expired()) return;
        if (!error.empty()) {
          // The error ends the whole run unless an older copy of the pack is still usable; in that
          // case the pack counts as done and the next one follows.
          if (!ServesCachedCopy(run->packs[run->next])) {
            run->current.reset();
            return Report(*run->operation, error);
          }
          // The update failed (logged): the cached copy serves the key.
          run->doneBytes += run->packs[run->next].size;
          ++run->next;
        }
        (*self)();
      });
      // Looked up after RequirePack because the job may be one that another operation started,
      // whose transfer then drives this progress too, or may already have ended and left the map.
      const auto job = _jobs.find(pack.name);
      run->current = job == _jobs.end() ? nullptr : job->second->download;
    };
    (*step)();
  });
  return run->operation;
}

void ContentService::RequirePack(const ContentPackInfo& pack, std::function<void(const std::string& error)> done) {
  if (const auto it = _jobs.find(pack.name); it != _jobs.end()) {
    it->second->waiters.push_back(std::move(done));
    return;
  }
  auto job = std::make_shared<PackJob>();
  job->pack = pack;
  job->waiters.push_back(std::move(done));
  // Registered before the size check and the download, since FinishPack finds the waiters only
  // through _jobs.
  _jobs[pack.name] = job;
  if (pack.size > _settings.maxPackBytes)
    return FinishPack(pack.name, pack.name + ": declares " + std::to_string(pack.size) + " bytes, over the cap of " +
                                     std::to_string(_settings.maxPackBytes) + "; the pack is refused");
  std::weak_ptr<Alive> alive = _alive;
  job->download = _store.Download(pack.name, [this, alive, job](const FileStoreResult& result) {
    if (alive.expired()) return;
    if (!result.ok) return FinishPack(job->pack.name, job->pack.name + ": download failed: " + result.error);
    StartUnpack(job->pack, result.bytes);
  });
}

void ContentService::FinishPack(const std::string& packName, const std::string& error) {
  const auto it = _jobs.find(packName);
  if (it == _jobs.end()) return;
  // The shared pointer keeps the job alive after the erase. The erase precedes the waiters so that
  // one of them asking for the same pack gets a new job instead of joining a finished one.
  const auto job = it->second;
  _jobs.erase(it);
  // Every failed transfer, check or unpacking is an error of the log, whoever waits.
  if (!error.empty()) {
    const bool keeps = ServesCachedCopy(job->pack);
    Log::Error("ContentService: " + error + (keeps ? "; the cached copy stays in use" : ""));
    // Tried again on the next start, not by every key of this run.
    if (keeps) _updates.erase(packName);
  }
  for (auto& waiter : job->waiters) waiter(error);
}

namespace {

// The worker's part: the check and the unpacking into the staging folder; nothing is
// logged here, and nothing of the service is touched.
std::string UnpackToStaging(const ContentPackInfo& pack, std::string bytes, std::uint64_t maxPackBytes,
                            const fs::path& staging) {
  auto archive = CheckContentPack(pack, std::move(bytes), maxPackBytes);
  if (!archive) return archive.Error().Text() + "; the pack is refused";
  std::error_code ec;
  // Clears leftovers of an interrupted run, so that they cannot end up among the files of the new
  // pack.
  fs::remove_all(staging, ec);
  const ZipUnpackResult unpacked = (*archive)->Unpack(staging.string());
  // Unpack can succeed and still have refused single entries; a pack with even one of those is not
  // used.
  if (unpacked.ok && unpacked.refused.empty()) return {};
  fs::remove_all(staging, ec);
  return pack.name +
         ": cannot unpack: " + (unpacked.ok ? "refused entry " + unpacked.refused.front() : unpacked.error) +
         "; the pack is refused";
}

}  // namespace

// Checking and unpacking a pack of megabytes takes longer than a frame: it runs on a
// worker, and the cache folder and index change on the main thread when it is done.
void ContentService::StartUnpack(const ContentPackInfo& pack, std::string bytes) {
  // Staging sits beside the final folder, so the commit is a rename within one parent folder. As
  // _jobs admits one job per pack name, two workers do not unpack the same pack at once.
  const fs::path staging = fs::path(AssetRootOf(_cacheFolder)) / ("." + pack.Stem() + ".staging");
  std::weak_ptr<Alive> alive = _alive;
  // The worker receives copies of all it needs. `this` is only passed on to the posted closure,
  // which checks `alive` on the main thread before using it.
  _unpackers->Start([this, alive, pack, bytes = std::move(bytes), staging, maxPackBytes = _settings.maxPackBytes,
                     queue = &_mainThread]() mutable {
    std::string error = UnpackToStaging(pack, std::move(bytes), maxPackBytes, staging);
    queue->Post([this, alive, name = pack.name, error = std::move(error), staging] {
      if (alive.expired()) return;
      const auto job = _jobs.find(name);
      if (job == _jobs.end()) return;
      FinishPack(name, error.empty() ? CommitPack(job->second->pack, staging) : error);
    });
  });
}

std::string ContentService::CommitPack(const ContentPackInfo& pack, const std::string& staging) {
  const fs::path target = fs::path(AssetRootOf(_cacheFolder)) / pack.Stem();
  std::error_code ec;
  // The index never claims a folder that is being replaced.
  if (_cachedDigests.erase(pack.name) > 0) WriteIndex();
  fs::remove_all(target, ec);
  // Overwrites the code left by remove_all, so the test below is about the rename alone. If it
  // fails the old files are already gone and the index entry erased, so the pack counts as not
  // cached.
  fs::rename(staging, target, ec);
  if (ec) {
    fs::remove_all(staging, ec);
    return pack.name + ": cannot move the unpacked files to " + target.string();
  }
  // The manifest names the new record before the index claims the new files: a kill
  // in between leaves the pack to download again, never old records over new files.
  if (const auto update = _updates.find(pack.name); update != _updates.end()) {
    for (ContentPackInfo& served : _manifest->packs)
      if (served.name == pack.name) served = update->second;
    _updates.erase(update);
    WriteManifest();
  }
  _cachedDigests[pack.name] = pack.md5;
  WriteIndex();
  return {};
}

std::shared_ptr<ContentAssetOperation> ContentService::LoadAssetAsync(const std::string& address) {
  auto operation = std::make_shared<ContentAssetOperation>();
  std::weak_ptr<Alive> alive = _alive;
  WhenManifestReady(address, [this, operation, address, alive] {
    std::string error;
    std::string path;
    std::string assetName;
    const auto packs = PacksOf(address);
    // A key can match packs by label alone, so the first pack that really lists the address is
    // picked, in manifest order.
    const auto holder = std::find_if(packs.begin(), packs.end(),
                                     [&address](const ContentPackInfo* p) { return p->FindEntry(address); });
    if (!_manifest) {
      error = "no content manifest (" + _manifestError + ")";
    } else if (holder == packs.end()) {
      error = "no content pack holds the asset '" + address + "'";
    } else if (!IsCached(**holder)) {
      error = "the asset '" + address + "' is in " + (*holder)->name + ", which is not downloaded";
    } else {
      // For a pack with stem "ui" and the address "icons/a.png", the path ends in
      // packs/ui/icons/a.png and the asset name is "ui/icons/a", with forward slashes on every
      // platform.
      const fs::path relative = fs::path((*holder)->Stem()) / address;
      path = (fs::path(AssetRootOf(_cacheFolder)) / relative).string();
      assetName = relative.parent_path().empty() ? relative.stem().string()
                                                 : (relative.parent_path() / relative.stem()).generic_string();
    }
    // Never within the call, as a load from a pack would not be.
    _mainThread.Post([this, alive, operation, error, path, assetName] {
      // Fails the operation directly, because Report would use the handler of a service that no
      // longer exists.
      if (alive.expired()) return operation->Fail("the content service has ended");
      if (!error.empty()) return Report(*operation, error);
      operation->SetAsset(path, assetName);
      operation->Succeed();
    });
  });
  return operation;
}

}  // namespace engine
