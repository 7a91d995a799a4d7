/*
 * Runs the HTTP and file configuration services against real sources: a loopback server with one
 * route per kind of reply, a server that stays silent, and files on disk. A fetch completes
 * through the main-thread queue, so the tests drain that queue until the result arrives. A good
 * document gives its keys and texts; the other replies must come back as failed results with a log
 * line that tells the reason.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "config_test_support.h"
#include "engine/app/main_thread_queue.h"
#include "engine/files/files.h"
#include "engine/remote_config/remote_config.h"
#include "engine/web/web_requests.h"
#include "fakes/loopback_http.h"

namespace config::testing {
namespace {

using namespace std::chrono_literals;

// Serves remote-configuration documents over loopback.
class DocumentServer : public fakes::LoopbackHttpServer {
 public:
  // The routes are registered before Start, so no request can arrive ahead of them.
  DocumentServer() {
    Routes().Get("/good", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"Health_12_andr": "{\"_lives\": 9}", "ABTest_12_andr": ""})", "application/json");
    });
    // The body is a valid empty object, so the status alone makes this fetch fail.
    Routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{}", "application/json");
    });
    Routes().Get("/array", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("[\"Health_12_andr\"]", "application/json");
    });
    Routes().Get("/numbers", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"Health_12_andr": 9})", "application/json");
    });
    Routes().Get("/html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    Start();
  }
};

using fakes::SilentServer;

// Drains the main-thread queue until the fetch has completed (or a generous bound).
std::optional<engine::RemoteConfigFetchResult> FetchAndWait(engine::IRemoteConfigService& service,
                                                            engine::MainThreadQueue& queue, float timeout) {
  std::optional<engine::RemoteConfigFetchResult> got;
  // Separates a callback made during Fetch from a later one: the flag drops once Fetch has
  // returned, so completing inside the call is caught below.
  bool insideCall = true;
  bool completedInsideCall = false;
  service.Fetch(timeout, [&](const engine::RemoteConfigFetchResult& result) {
    completedInsideCall = insideCall;
    got = result;
  });
  insideCall = false;
  EXPECT_FALSE(completedInsideCall);
  // At least 5 ms for each of 3000 rounds gives about 15 s before giving up, well above the
  // time-outs used here. An empty optional then tells the caller that the fetch never completed.
  for (int i = 0; i < 3000 && !got; ++i) {
    queue.Drain();
    if (!got) std::this_thread::sleep_for(5ms);
  }
  return got;
}

// The queue is declared before the web requests that use it, so it is built first and destroyed
// last.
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
  // The value is the text after one level of JSON unescaping; its content is not parsed, and an
  // empty text is kept as an entry.
  EXPECT_EQ(result->values,
            (std::map<std::string, std::string>{{"ABTest_12_andr", ""}, {"Health_12_andr", "{\"_lives\": 9}"}}));
}

// One value that is not a text fails the whole document, with no values handed out. The log is
// shared by all cases, but each has its own URL and reason, so an earlier line cannot satisfy a
// later case.
TEST_F(HttpService, AnythingButAnObjectOfTextsIsAFailedFetchWithALogLine) {
  ASSERT_TRUE(server.Running());
  struct Case {
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"/broken", "HTTP status 500"},
      {"/array", "not a JSON object but array"},
      {"/numbers", "Health_12_andr: not a text but number"},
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
  // The 0.3 s limit is far shorter than the waiting bound of FetchAndWait, so a result can be told
  // from giving up.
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
  // An absent file ends in a normal completion with success false, through the same queue, so
  // callers need no separate path for it.
  engine::FileRemoteConfigService missing(queue, folder.File("absent.json"));
  const auto failed = FetchAndWait(missing, queue, 1.0f);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->success);
  EXPECT_TRUE(log.Contains("FileRemoteConfigService: reading")) << log.All();
}

TEST(FileService, TheShippedDocumentIsAnObjectOfTexts) {
  // Loads the real content file, so an edit that puts a number or an object where a text belongs
  // fails here.
  const auto values = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/config/remote_config.json",
                                       engine::ParseRemoteConfigDocument);
  EXPECT_TRUE(values) << values.Error().Text();
}

}  // namespace
}  // namespace config::testing
