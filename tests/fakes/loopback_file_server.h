#pragma once
// A cpp-httplib server on 127.0.0.1 that serves the bytes set per path and answers 404
// otherwise; it records every path asked for.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakes {

class LoopbackFileServer {
 public:
  LoopbackFileServer() {
    _server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(_mutex);
      _asked.push_back(request.path);
      const auto it = _files.find(request.path);
      if (it == _files.end()) {
        response.status = 404;
        return;
      }
      response.set_content(it->second, "application/octet-stream");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackFileServer() {
    _server.stop();
    _thread.join();
  }
  LoopbackFileServer(const LoopbackFileServer&) = delete;
  LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

  bool Running() const { return _port > 0 && _server.is_running(); }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
  // `path` begins with '/'.
  void Serve(const std::string& path, std::string bytes) {
    std::lock_guard lock(_mutex);
    _files[path] = std::move(bytes);
  }
  std::vector<std::string> Asked() {
    std::lock_guard lock(_mutex);
    return _asked;
  }

 private:
  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, std::string> _files;
  std::vector<std::string> _asked;
};

}  // namespace fakes
