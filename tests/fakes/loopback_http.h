#pragma once
// Loopback test peers: a cpp-httplib server started on a free 127.0.0.1 port (routes
// are added before Start), and a socket that accepts connections and never answers.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace fakes {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() = default;
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Add routes here before Start.
  httplib::Server& Routes() { return _server; }
  // cpp-httplib 0.11 has no wait-until-ready: poll is_running for up to 2 s.
  void Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A subclass whose handlers use its own members stops the server in its destructor.
  void Stop() {
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
  }
  bool Running() const { return _port > 0 && _server.is_running(); }
  int Port() const { return _port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string Url(const std::string& path) const { return BaseUrl() + path; }

 private:
  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
};

// Accepts connections (the kernel completes them) but never answers.
class SilentServer {
 public:
  SilentServer() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(_fd, 16) == 0 &&
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      _port = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(_fd); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
  int Port() const { return _port; }

 private:
  int _fd = -1;
  int _port = 0;
};

}  // namespace fakes
