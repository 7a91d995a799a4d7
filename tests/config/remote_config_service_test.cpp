#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "config_test_support.h"
#include "engine/app/main_thread_queue.h"
#include "engine/files/files.h"
#include "engine/remote_config/remote_config.h"
#include "engine/web/web_requests.h"

namespace config::testing {
namespace {

using namespace std::chrono_literals;

// Serves remote-configuration documents over loopback.
class DocumentServer {
 public:
  DocumentServer() {
    _server.Get("/good", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"Health_12_andr": "{\"_lives\": 9}", "ABTest_12_andr": ""})", "application/json");
    });
    _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{}", "application/json");
    });
    _server.Get("/array", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("[\"Health_12_andr\"]", "application/json");
    });
    _server.Get("/numbers", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"Health_12_andr": 9})", "application/json");
    });
    _server.Get("/html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~DocumentServer() {
    _server.stop();
    _thread.join();
  }
  bool Running() const { return _port > 0 && _server.is_running(); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  httplib::Server _server;
  int _port = -1;
  std::thread _thread;
};

// Accepts connections (the kernel completes them) and never answers.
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
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

 private:
  int _fd = -1;
  int _port = 0;
};

// Drains the main-thread queue until the fetch has completed (or a generous bound).
std::optional<engine::RemoteConfigFetchResult> FetchAndWait(engine::IRemoteConfigService& service,
                                                            engine::MainThreadQueue& queue, float timeout) {
  std::optional<engine::RemoteConfigFetchResult> got;
  bool insideCall = true;
  bool completedInsideCall = false;
  service.Fetch(timeout, [&](const engine::RemoteConfigFetchResult& result) {
    completedInsideCall = insideCall;
    got = result;
  });
  insideCall = false;
  EXPECT_FALSE(completedInsideCall);
  for (int i = 0; i < 3000 && !got; ++i) {
    queue.Drain();
    if (!got) std::this_thread::sleep_for(5ms);
  }
  return got;
}

struct HttpService : ::testing::Test {
  DocumentServer server;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web{queue};
  LogCapture log;
};

TEST_F(HttpService, GoodDocumentGivesEveryKeyWithItsText) {
  ASSERT_TRUE(server.Running());
  engine::HttpRemoteConfigService service(web, server.Url("/good"));
  const auto result = FetchAndWait(service, queue, 5.0f);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success) << result->error;
  EXPECT_EQ(result->values,
            (std::map<std::string, std::string>{{"ABTest_12_andr", ""}, {"Health_12_andr", "{\"_lives\": 9}"}}));
}

TEST_F(HttpService, AnythingButAnObjectOfTextsIsAFailedFetchWithALogLine) {
  ASSERT_TRUE(server.Running());
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"/broken", "HTTP status 500"},
      {"/array", "not a JSON object but array"},
      {"/numbers", "'Health_12_andr' is not a text but number"},
      {"/html", "not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    engine::HttpRemoteConfigService service(web, server.Url(c.path));
    const auto result = FetchAndWait(service, queue, 5.0f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_TRUE(result->values.empty());
    EXPECT_TRUE(log.Contains("HttpRemoteConfigService: fetch of " + server.Url(c.path) + " failed")) << log.All();
    EXPECT_TRUE(log.Contains(c.logged)) << log.All();
  }
}

TEST_F(HttpService, ServerThatNeverAnswersEndsInATimeOut) {
  SilentServer silent;
  engine::HttpRemoteConfigService service(web, silent.Url());
  const auto result = FetchAndWait(service, queue, 0.3f);
  ASSERT_TRUE(result) << "the time-out must end the fetch";
  EXPECT_FALSE(result->success);
  EXPECT_TRUE(log.Contains("no answer")) << log.All();
}

TEST(FileService, ReadsTheDocumentOffTheMainThreadAndCompletesAtTheDrain) {
  TempFolder folder;
  engine::MainThreadQueue queue;
  ASSERT_TRUE(engine::Files::WriteText(folder.File("remote.json"), R"({"Health_12_andr": "{}"})"));
  engine::FileRemoteConfigService service(queue, folder.File("remote.json"));
  const auto result = FetchAndWait(service, queue, 1.0f);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->values, (std::map<std::string, std::string>{{"Health_12_andr", "{}"}}));

  LogCapture log;
  engine::FileRemoteConfigService missing(queue, folder.File("absent.json"));
  const auto failed = FetchAndWait(missing, queue, 1.0f);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->success);
  EXPECT_TRUE(log.Contains("FileRemoteConfigService: reading")) << log.All();
}

TEST(FileService, TheShippedDocumentIsAnObjectOfTexts) {
  const auto text = engine::Files::ReadText(std::string(DINER_CONTENT_DIR) + "/config/remote_config.json");
  ASSERT_TRUE(text);
  std::map<std::string, std::string> values;
  std::string error;
  EXPECT_TRUE(engine::ParseRemoteConfigDocument(*text, values, error)) << error;
}

}  // namespace
}  // namespace config::testing
