#pragma once
// The platform's remote content packs. A content service serves the packs of its
// manifest by key (a label or an asset address, content_manifest.h): it tells how many
// bytes a key still needs, downloads the packs a key depends on, checks each archive
// against the manifest before use, unpacks it into its cache folder, and then loads
// assets of the unpacked packs by address. A pack in the cache is served from there on
// the next start, also offline.
//
// Where the packs come from is the file store's business: the HTTP store below an
// address from settings, or a local folder (the offline default). Completions come on
// the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_manifest.h"

namespace engine {

class IFileDownload;
class IFileStore;
class MainThreadQueue;
class WorkerThreads;

// One operation of the service. It ends once, as done or failed; the service (or a
// test's stand-in) completes it on the main thread.
class ContentOperation {
 public:
  using Completed = std::function<void(const ContentOperation&)>;
  virtual ~ContentOperation() = default;

  bool IsDone() const { return _done; }
  bool IsFailed() const { return _done && !_error.empty(); }
  bool Succeeded() const { return _done && _error.empty(); }
  // Why it failed; empty otherwise.
  const std::string& Error() const { return _error; }
  // Runs once when the operation ends, at once when it has already ended.
  void OnCompleted(Completed callback);

  void Succeed();
  void Fail(std::string error);

 private:
  void Finish();
  bool _done = false;
  std::string _error;
  std::vector<Completed> _completed;
};

class ContentSizeOperation : public ContentOperation {
 public:
  // Bytes still to download for the key; meaningful once it succeeded.
  std::uint64_t Bytes() const { return _bytes; }
  void SetBytes(std::uint64_t bytes) { _bytes = bytes; }

 private:
  std::uint64_t _bytes = 0;
};

class ContentDownloadOperation : public ContentOperation {
 public:
  // The bytes received of all the key needed, 0..1; 1 once done.
  float DownloadedFraction() const;
  // The whole operation, receiving, checking and unpacking, 0..1; reaches 1 only when
  // the operation has ended.
  float PercentComplete() const;
  void SetProgress(std::function<float()> downloadedFraction) { _progress = std::move(downloadedFraction); }

 private:
  std::function<float()> _progress;
};

class ContentAssetOperation : public ContentOperation {
 public:
  // The asset's file in the cache, and its name below the cache's asset root without
  // the extension (what the renderer and audio take as a sprite or clip name).
  const std::string& Path() const { return _path; }
  const std::string& AssetName() const { return _assetName; }
  void SetAsset(std::string path, std::string assetName) {
    _path = std::move(path);
    _assetName = std::move(assetName);
  }

 private:
  std::string _path;
  std::string _assetName;
};

class IContentService {
 public:
  // Every failed operation of the service is handed here, with its message.
  using ExceptionHandler = std::function<void(const std::string& message)>;

  virtual ~IContentService() = default;
  // Bytes still to download for a label or an address; fails for a key the manifest
  // does not know. Ends within the call once the manifest is known.
  virtual std::shared_ptr<ContentSizeOperation> GetDownloadSizeAsync(const std::string& key) = 0;
  // Downloads, checks and unpacks every pack of the key not yet in the cache, one after
  // another; packs finished before a failure stay in the cache.
  virtual std::shared_ptr<ContentDownloadOperation> DownloadDependenciesAsync(const std::string& key) = 0;
  // The asset of that address from the cache; fails when its pack is not there. Ends
  // on the main thread, never within the call.
  virtual std::shared_ptr<ContentAssetOperation> LoadAssetAsync(const std::string& address) = 0;
  // The key names a label or an address of the manifest.
  virtual bool IsValidKey(const std::string& key) const = 0;
  // Replaces the handler (the default one logs each failure as an error).
  virtual void SetExceptionHandler(ExceptionHandler handler) = 0;
};

struct ContentServiceSettings {
  // The manifest's path in the file store.
  std::string manifestPath = "manifest.json";
  // A pack larger than this is refused by its declared size before it is fetched; at
  // most the file store's ceiling of 64 MB.
  std::uint64_t maxPackBytes = 48u << 20;
  std::uint64_t maxManifestBytes = 1u << 20;
};

// Checks a downloaded pack against its manifest record: the size cap, the byte count (a
// short pack is reported as truncated), the MD5 digest, that it opens as a zip archive,
// and that its files are exactly the manifest's entries with their sizes and with safe
// names. The opened archive, or the reason it is refused.
class ZipArchive;
Result<std::unique_ptr<ZipArchive>> CheckContentPack(const ContentPackInfo& pack, std::string bytes,
                                                     std::uint64_t maxPackBytes);

// The service over a file store. The cache folder holds the manifest the packs are
// served by ("manifest.json"), the digests of the packs unpacked ("packs.json") and each
// pack's files under "packs/<stem>/"; "packs" is the asset root of the cached assets. A
// pack is checked and unpacked on a worker thread; the destructor waits for a running one.
//
// A fetched manifest is read and checked before it replaces the cached one. Where it
// gives a pack in the cache another digest, that pack is an update: the cached copy
// stays in use until the new archive has been fetched and checked, and stays when that
// fails (logged; tried again on the next start).
class ContentService : public IContentService {
 public:
  // `store` and `mainThread` must outlive this object.
  ContentService(IFileStore& store, MainThreadQueue& mainThread, std::string cacheFolder,
                 ContentServiceSettings settings = {});
  ~ContentService() override;
  ContentService(const ContentService&) = delete;
  ContentService& operator=(const ContentService&) = delete;

  std::shared_ptr<ContentSizeOperation> GetDownloadSizeAsync(const std::string& key) override;
  std::shared_ptr<ContentDownloadOperation> DownloadDependenciesAsync(const std::string& key) override;
  std::shared_ptr<ContentAssetOperation> LoadAssetAsync(const std::string& address) override;
  bool IsValidKey(const std::string& key) const override;
  void SetExceptionHandler(ExceptionHandler handler) override;

  // The folder cached assets are named below (an asset root of the renderer).
  static std::string AssetRootOf(const std::string& cacheFolder);
  // The manifest in use: the one fetched in this run (with the cached records of packs
  // whose update is not in yet), else the cached one; nothing before the fetch ended
  // without a cached one.
  const ContentManifest* Manifest() const { return _manifest ? &*_manifest : nullptr; }
  // Packs are in the cache with the manifest's digest.
  bool IsCached(const ContentPackInfo& pack) const;

 private:
  struct PackJob;
  struct Alive;

  // Runs `then` once a manifest that may know the key is in hand: within the call after
  // this run's fetch, else when a fetch (started on first use, or again after a failed
  // one for a key the cached manifest lacks) has ended.
  void WhenManifestReady(const std::string& key, std::function<void()> then);
  void OnManifestFetched(bool ok, const std::string& bytesOrError);
  // The fetched manifest in use, the cached copies of changed packs kept until their
  // updates are in.
  void UseFetchedManifest(ContentManifest fetched);
  // What a pack of the manifest in use needs in the cache: its update, or itself.
  const ContentPackInfo& Wanted(const ContentPackInfo& pack) const;
  // `wanted` is an update of a pack whose cached copy serves meanwhile.
  bool ServesCachedCopy(const ContentPackInfo& wanted) const;
  void WriteManifest() const;
  // Packs that serve the key, in manifest order; empty for an unknown key.
  std::vector<const ContentPackInfo*> PacksOf(const std::string& key) const;
  // Fetches, checks and unpacks one pack, shared by every operation that needs it.
  void RequirePack(const ContentPackInfo& pack, std::function<void(const std::string& error)> done);
  void StartUnpack(const ContentPackInfo& pack, std::string bytes);
  // Moves the unpacked files into the cache and records the pack; the error, or empty.
  std::string CommitPack(const ContentPackInfo& pack, const std::string& staging);
  // Hands the error (empty: done) to every operation waiting for the pack.
  void FinishPack(const std::string& packName, const std::string& error);
  void ReadCache();
  void WriteIndex() const;
  void Report(ContentOperation& operation, std::string error);

  IFileStore& _store;
  MainThreadQueue& _mainThread;
  std::string _cacheFolder;
  ContentServiceSettings _settings;
  ExceptionHandler _exceptionHandler;

  std::optional<ContentManifest> _manifest;
  std::string _manifestError;  // why this run has no manifest
  enum class EManifestState { NotFetched, Fetching, Fetched, Failed } _manifestState = EManifestState::NotFetched;
  std::shared_ptr<IFileDownload> _manifestDownload;
  std::vector<std::function<void()>> _manifestWaiters;

  std::map<std::string, std::string> _cachedDigests;  // pack name -> digest of its unpacked files
  // pack name -> the fetched record of a pack whose cached copy serves until it is in
  std::map<std::string, ContentPackInfo> _updates;
  std::map<std::string, std::shared_ptr<PackJob>> _jobs;
  std::unique_ptr<WorkerThreads> _unpackers;
  std::shared_ptr<Alive> _alive;
};

}  // namespace engine
