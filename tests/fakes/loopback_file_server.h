#pragma once
// A cpp-httplib server on 127.0.0.1 that serves the bytes set per path and answers 404
// otherwise; it records every path asked for. A stalled path answers only after its
// delay, for a client's timeout.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fakes/loopback_http.h"

namespace fakes {

class LoopbackFileServer : public LoopbackHttpServer {
 public:
  LoopbackFileServer() {
    Routes().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(_mutex);
      _asked.push_back(request.path);
      if (const auto stall = _stalls.find(request.path); stall != _stalls.end()) {
        const auto delay = stall->second;
        lock.unlock();
        std::this_thread::sleep_for(delay);
        lock.lock();
      }
      const auto it = _files.find(request.path);
      if (it == _files.end()) {
        response.status = 404;
        return;
      }
      response.set_content(it->second, "application/octet-stream");
    });
    Start();
  }
  ~LoopbackFileServer() { Stop(); }  // the handler uses the members below
  LoopbackFileServer(const LoopbackFileServer&) = delete;
  LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;
  // `path` begins with '/'.
  void Serve(const std::string& path, std::string bytes) {
    std::lock_guard lock(_mutex);
    _files[path] = std::move(bytes);
  }
  // Nothing served at `path` any more: 404.
  void Forget(const std::string& path) {
    std::lock_guard lock(_mutex);
    _files.erase(path);
  }
  // `path` answers after `delay` (zero: at once again).
  void Stall(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    if (delay.count() > 0)
      _stalls[path] = delay;
    else
      _stalls.erase(path);
  }
  std::vector<std::string> Asked() {
    std::lock_guard lock(_mutex);
    return _asked;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, std::string> _files;
  std::map<std::string, std::chrono::milliseconds> _stalls;
  std::vector<std::string> _asked;
};

}  // namespace fakes
