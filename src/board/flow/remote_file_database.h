#pragma once
// The game's file-store wrapper over the engine's hosted file store. It answers at once
// with nothing while the last remote configuration fetch has not succeeded: without a
// connection no download is tried.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "services/remote_file_database.h"

namespace engine {
class IFileDownload;
class IFileStore;
}  // namespace engine
namespace config {
class IRemoteConfigs;
}

namespace board {

class RemoteFileDatabase : public services::IRemoteFileDatabase, public engine::IDisposable {
 public:
  RemoteFileDatabase(engine::IFileStore& fileStore, config::IRemoteConfigs& remoteConfigs);
  ~RemoteFileDatabase() override;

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
