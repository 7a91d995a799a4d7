#pragma once
// The game's side of the hosted file store, and its wrapper over the engine's file
// store. The wrapper answers at once with nothing while the last remote configuration
// fetch has not succeeded: without a connection no download is tried.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {
class IFileDownload;
class IFileStore;
}  // namespace engine
namespace config {
class IRemoteConfigs;
}

namespace board {

// Downloads of whole files under a root address, answered on the main thread.
class IRemoteFileDatabase {
 public:
  // The bytes of the file, or nothing when the download failed or was cancelled.
  using DownloadCallback = std::function<void(const std::optional<std::string>& bytes)>;

  virtual ~IRemoteFileDatabase() = default;
  // Sets the root address for later downloads.
  virtual void Initialize(const std::string& storageUrl) = 0;
  // Downloads root / directory / fileName; `onFinish` runs once on the main thread, at
  // once with nothing when the last remote configuration fetch did not succeed.
  virtual void StartDownload(const std::string& directory, const std::string& fileName, DownloadCallback onFinish) = 0;
  // Cancels every running download; each of them is answered with nothing.
  virtual void ForceStopDownload() = 0;
};

class CloudRemoteFileDatabase : public IRemoteFileDatabase, public engine::IDisposable {
 public:
  CloudRemoteFileDatabase(engine::IFileStore& fileStore, config::IRemoteConfigs& remoteConfigs);
  ~CloudRemoteFileDatabase() override;

  void Initialize(const std::string& storageUrl) override;
  void StartDownload(const std::string& directory, const std::string& fileName, DownloadCallback onFinish) override;
  void ForceStopDownload() override;
  void Dispose() override;

  bool IsConnected() const { return _lastFetchSucceeded; }
  // root / directory / fileName, empty parts left out.
  std::string PathOf(const std::string& directory, const std::string& fileName) const;

 private:
  struct Running {
    std::shared_ptr<engine::IFileDownload> download;
    DownloadCallback onFinish;
    bool finished = false;
  };

  engine::IFileStore& _fileStore;
  engine::Subscription _fetchSubscription;
  bool _lastFetchSucceeded = false;
  std::string _storageUrl;
  std::vector<std::shared_ptr<Running>> _running;
};

}  // namespace board
