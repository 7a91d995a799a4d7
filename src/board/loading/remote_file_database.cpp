/*
 * Starts downloads from a file store, keeps a list of those still running and passes each result
 * to the caller's callback. The list owns the entries while the store's callback holds a weak
 * reference, so a late answer for a finished or dropped entry is ignored. Initialize sets the root
 * that later paths begin with.
 */
#include "board/loading/remote_file_database.h"

#include <utility>

#include "config/remote_config_fetch.h"
#include "engine/core/log.h"
#include "engine/file_store/file_store.h"

namespace board {

CloudRemoteFileDatabase::CloudRemoteFileDatabase(engine::IFileStore& fileStore, config::IRemoteConfigs& remoteConfigs)
    : _fileStore(fileStore) {
  _fetchSubscription =
      remoteConfigs.OnResultFinishFetch.Subscribe([this](bool success) { _lastFetchSucceeded = success; });
}

CloudRemoteFileDatabase::~CloudRemoteFileDatabase() { Dispose(); }

void CloudRemoteFileDatabase::Initialize(const std::string& storageUrl) {
  _storageUrl = storageUrl;
  while (!_storageUrl.empty() && _storageUrl.back() == '/') _storageUrl.pop_back();
}

// Root store, directory levels and file a.zip give store/levels/a.zip; with an empty directory it
// is store/a.zip.
std::string CloudRemoteFileDatabase::PathOf(const std::string& directory, const std::string& fileName) const {
  std::string path = _storageUrl;
  for (const std::string* part : {&directory, &fileName}) {
    if (part->empty()) continue;
    if (!path.empty()) path += '/';
    path += *part;
  }
  return path;
}

void CloudRemoteFileDatabase::StartDownload(const std::string& directory, const std::string& fileName,
                                            DownloadCallback onFinish) {
  if (!_lastFetchSucceeded) {
    if (onFinish) onFinish(std::nullopt);
    return;
  }
  auto running = std::make_shared<Running>();
  running->onFinish = std::move(onFinish);
  std::weak_ptr<Running> weak = running;
  // Listed before the store is called, so an answer that comes during that call finds its entry to
  // remove.
  _running.push_back(running);
  const std::string path = PathOf(directory, fileName);
  running->download = _fileStore.Download(path, [this, weak](const engine::FileStoreResult& result) {
    const auto self = weak.lock();
    if (!self || self->finished) return;
    // Marked and unlisted before the callback runs, so a ForceStopDownload from inside it does not
    // answer this entry again.
    self->finished = true;
    std::erase(_running, self);
    // The level download gives up on the file at its own time-out.
    if (self->onFinish) self->onFinish(result.ok ? std::optional<std::string>(result.bytes) : std::nullopt);
  });
}

void CloudRemoteFileDatabase::ForceStopDownload() {
  // The list is emptied and its entries cancelled before the callbacks below run, so a callback
  // may start a new download that this stop does not touch.
  auto running = std::move(_running);
  _running.clear();
  for (auto& entry : running) {
    if (entry->finished) continue;
    entry->finished = true;
    if (entry->download) entry->download->Cancel();
  }
  for (auto& entry : running)
    if (entry->onFinish) entry->onFinish(std::nullopt);
}

// Unlike ForceStopDownload, this does not itself answer the callbacks. The destructor calls it
// too, and after an earlier Dispose finds an empty list.
void CloudRemoteFileDatabase::Dispose() {
  _fetchSubscription.Reset();
  for (auto& entry : _running)
    if (entry->download) entry->download->Cancel();
  _running.clear();
}

}  // namespace board
