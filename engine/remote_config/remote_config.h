#pragma once
// The hosted remote-configuration service: one document, a JSON object from key to
// text, fetched with a time-out. Fetching runs off the main thread; the completion
// always runs on the main thread (at a frame's drain), never inside Fetch.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/load_result.h"

namespace engine {

class IWebRequests;
class MainThreadQueue;

struct RemoteConfigFetchResult {
  bool success = false;
  // Why the fetch failed, for the log.
  std::string error;
  // Every key the service holds, with its text.
  std::map<std::string, std::string> values;
};

using RemoteConfigFetchCallback = std::function<void(const RemoteConfigFetchResult&)>;

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;
  // `onComplete` runs exactly once, on the main thread.
  virtual void Fetch(float timeoutSeconds, RemoteConfigFetchCallback onComplete) = 0;
};

// Reads a document: a JSON object whose values are all texts; the error names the key of
// a value that is no text.
Result<std::map<std::string, std::string>> ParseRemoteConfigDocument(const std::string& text);

// The service over HTTP: GET of `url`, the body being the document.
class HttpRemoteConfigService : public IRemoteConfigService {
 public:
  HttpRemoteConfigService(IWebRequests& web, std::string url) : _web(web), _url(std::move(url)) {}
  void Fetch(float timeoutSeconds, RemoteConfigFetchCallback onComplete) override;

 private:
  IWebRequests& _web;
  std::string _url;
};

// The offline default: the same document read from a local file (at once: it is
// small), completed at the next frame like a real fetch.
class FileRemoteConfigService : public IRemoteConfigService {
 public:
  // `mainThread` must outlive this object.
  FileRemoteConfigService(MainThreadQueue& mainThread, std::string path)
      : _mainThread(mainThread), _path(std::move(path)) {}
  ~FileRemoteConfigService() override;
  FileRemoteConfigService(const FileRemoteConfigService&) = delete;
  FileRemoteConfigService& operator=(const FileRemoteConfigService&) = delete;

  void Fetch(float timeoutSeconds, RemoteConfigFetchCallback onComplete) override;

 private:
  MainThreadQueue& _mainThread;
  std::string _path;
};

}  // namespace engine
