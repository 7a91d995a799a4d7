#pragma once
// The hosted file store: files addressed by a '/'-separated path under the store's
// root, downloaded whole as bytes. Downloads run off the main thread; the completion
// runs on the main thread (at a frame's drain of the MainThreadQueue), exactly once,
// and never after Cancel.
//
// Two back ends: HTTP below a base address from settings, and a folder on this
// machine, the offline default (and what tests and a loopback server stand in for).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class IWebRequests;
class MainThreadQueue;
class WorkerThreads;

struct FileStoreResult {
  bool ok = false;
  std::string error;  // why it failed, for the log
  std::string bytes;  // the whole file (binary)
};

using FileStoreCallback = std::function<void(const FileStoreResult&)>;

class IFileDownload {
 public:
  virtual ~IFileDownload() = default;
  virtual bool IsDone() const = 0;
  // Stops the download; its completion is not delivered. Nothing after completion.
  virtual void Cancel() = 0;
  virtual bool IsCancelled() const = 0;
  // 0..1 of the file received so far; 1 once done. A back end that cannot tell stays
  // at 0 until done.
  virtual float DownloadedFraction() const { return IsDone() ? 1.0f : 0.0f; }
};

class IFileStore {
 public:
  virtual ~IFileStore() = default;
  // `path` is relative to the store's root ("levels/pack_1.zip"). A path with "..",
  // "." or empty components, a backslash or a leading '/' fails.
  virtual std::shared_ptr<IFileDownload> Download(const std::string& path, FileStoreCallback onComplete) = 0;
};

// A relative path of non-empty components other than "." and "..", no backslash, no ':'.
bool IsSafeFileStorePath(std::string_view path);

// GET of base address + "/" + path, each component percent-encoded. A path that is
// itself an "http://" or "https://" address is fetched as it stands.
class HttpFileStore : public IFileStore {
 public:
  // `web` and `mainThread` must outlive this object. A file over `maxFileBytes` (at most
  // the web requests' ceiling) fails without its bytes.
  HttpFileStore(IWebRequests& web, MainThreadQueue& mainThread, std::string baseAddress, float timeoutSeconds = 60.0f,
                std::uint64_t maxFileBytes = 64u << 20);
  std::shared_ptr<IFileDownload> Download(const std::string& path, FileStoreCallback onComplete) override;

  // The address a path is fetched from; empty for a path that fails.
  std::string AddressOf(const std::string& path) const;

 private:
  IWebRequests& _web;
  MainThreadQueue& _mainThread;
  std::string _baseAddress;
  float _timeoutSeconds;
  std::uint64_t _maxFileBytes;
};

// Files read from a folder of this machine, on a worker thread.
class FolderFileStore : public IFileStore {
 public:
  // `mainThread` must outlive this object.
  FolderFileStore(MainThreadQueue& mainThread, std::string folder);
  // Cancels what is still running and waits for the readers.
  ~FolderFileStore() override;
  FolderFileStore(const FolderFileStore&) = delete;
  FolderFileStore& operator=(const FolderFileStore&) = delete;

  std::shared_ptr<IFileDownload> Download(const std::string& path, FileStoreCallback onComplete) override;
  const std::string& Folder() const { return _folder; }

 private:
  MainThreadQueue& _mainThread;
  std::string _folder;
  std::unique_ptr<WorkerThreads> _readers;
};

}  // namespace engine
