#pragma once
// The game's side of the hosted file store: downloads of whole files under a root
// address, answered on the main thread.

#include <functional>
#include <optional>
#include <string>

namespace services {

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

}  // namespace services
