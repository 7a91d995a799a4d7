/*
 * Runs the libcurl request back end against small servers on the loopback interface. Send hands a
 * request to a worker, the worker posts the outcome to a MainThreadQueue, and only draining that
 * queue marks the request done and calls its callback. The tests therefore play the main thread
 * and drain by hand. They cover answers and network errors, aborting, shutdown with a transfer or
 * name lookup still running, and the limit on body size.
 */
#include "engine/web/web_requests.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "fakes/loopback_http.h"

namespace {

using namespace std::chrono_literals;

// A loopback HTTP server on a free port, served from its own thread.
class LoopbackServer : public fakes::LoopbackHttpServer {
 public:
  // The routes are registered before Start, so the serving thread finds them complete.
  LoopbackServer() {
    Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Test", "yes");
      res.set_content("hello", "text/plain");
    });
    Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    // Sends back method, body and token in one line, such as `POST {"a":1} abc`, so one comparison
    // shows that all three arrived.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + " " + req.body + " " + req.get_header_value("X-Token"), "text/plain");
    };
    Routes().Post("/echo", echo);
    Routes().Put("/echo", echo);
    Routes().Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    // Redirects to itself without end.
    Routes().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    Start();
  }
};

using fakes::SilentServer;

// A loopback port nobody listens on: connecting is refused.
std::string ClosedPortUrl() {
  // Binding to port 0 makes the system pick a free port and getsockname reads back which one.
  // Closing the socket leaves the number known but without a listener.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Goes in as the size of the buffer and comes back as the size of the address written.
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order, hence ntohs.
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

// Drains like the frame loop until the request is done; the bound only keeps a
// broken back end from hanging the test run.
bool DrainUntilDone(engine::MainThreadQueue& queue, const engine::IWebRequest& request) {
  // 2000 rounds of 5 ms bound the wait at about ten seconds, more than the default timeout of 5 s
  // in Get.
  for (int i = 0; i < 2000; ++i) {
    queue.Drain();
    if (request.IsDone()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// Waits without draining, which stops the test in the gap where a result has been posted but not
// yet delivered.
bool WaitUntilPosted(engine::MainThreadQueue& queue) {
  for (int i = 0; i < 2000 && queue.Empty(); ++i) std::this_thread::sleep_for(5ms);
  return !queue.Empty();
}

// The method is left at its default; callers change the returned options for other cases.
engine::WebRequestOptions Get(std::string url, float timeout = 5.0f) {
  engine::WebRequestOptions o;
  o.url = std::move(url);
  o.timeoutSeconds = timeout;
  return o;
}

class CurlWebRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Running()); }
  // The order of these three matters: `web` is destroyed first, while the queue it posts to and
  // the server it talks to still exist.
  LoopbackServer server;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web{queue};
};

TEST_F(CurlWebRequestsTest, HttpStatusesAreAnswersNotNetworkErrors) {
  struct Case {
    const char* path;
    long status;
    const char* body;
  };
  for (const Case& c :
       {Case{"/ok", 200, "hello"}, Case{"/missing", 404, "no such page"}, Case{"/fail", 500, "broken"}}) {
    SCOPED_TRACE(c.path);
    auto request = web.Send(Get(server.Url(c.path)));
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    // A 404 or 500 is an answer from the server, so it comes with status and body and is no
    // network error.
    EXPECT_FALSE(request->Result().networkError) << request->Result().error;
    EXPECT_EQ(request->Result().statusCode, c.status);
    EXPECT_EQ(request->Result().body, c.body);
  }
}

TEST_F(CurlWebRequestsTest, ResponseHeadersAreReadCaseInsensitively) {
  auto request = web.Send(Get(server.Url("/ok")));
  ASSERT_TRUE(DrainUntilDone(queue, *request));
  // The server sent the name as "X-Test".
  const std::string* value = request->Result().Header("x-test");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, "yes");
}

TEST_F(CurlWebRequestsTest, PostAndPutSendBodyAndHeaders) {
  for (auto [method, name] :
       {std::pair{engine::EHttpMethod::Post, "POST"}, std::pair{engine::EHttpMethod::Put, "PUT"}}) {
    SCOPED_TRACE(name);
    auto options = Get(server.Url("/echo"));
    options.method = method;
    options.body = "{\"a\":1}";
    options.headers = {{"X-Token", "abc"}, {"Content-Type", "application/json"}};
    auto request = web.Send(std::move(options));
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_EQ(request->Result().statusCode, 200);
    EXPECT_EQ(request->Result().body, std::string(name) + " {\"a\":1} abc");
  }
}

TEST_F(CurlWebRequestsTest, FollowsARedirectButNotAnEndlessChain) {
  // Both are sent before either is waited for; draining for the first may already finish the
  // second.
  auto redirected = web.Send(Get(server.Url("/redirect")));
  auto endless = web.Send(Get(server.Url("/loop")));
  ASSERT_TRUE(DrainUntilDone(queue, *redirected));
  ASSERT_TRUE(DrainUntilDone(queue, *endless));
  EXPECT_EQ(redirected->Result().statusCode, 200);
  EXPECT_EQ(redirected->Result().body, "hello");
  // The chain has no final answer to deliver, so giving up on it counts as a network error.
  EXPECT_TRUE(endless->Result().networkError);
}

TEST_F(CurlWebRequestsTest, ServerThatNeverAnswersTimesOutAsNetworkError) {
  SilentServer silent;
  ASSERT_GT(silent.Port(), 0);
  // The server accepts no conversation, so the half second here is what ends the request, far
  // inside the drain bound.
  auto request = web.Send(Get(silent.Url(), 0.5f));
  ASSERT_TRUE(DrainUntilDone(queue, *request));
  EXPECT_TRUE(request->Result().networkError);
  // Zero means that no HTTP status was received.
  EXPECT_EQ(request->Result().statusCode, 0);
  EXPECT_FALSE(request->Result().error.empty());
}

TEST_F(CurlWebRequestsTest, RefusedConnectionIsNetworkError) {
  auto request = web.Send(Get(ClosedPortUrl()));
  ASSERT_TRUE(DrainUntilDone(queue, *request));
  EXPECT_TRUE(request->Result().networkError);
  EXPECT_FALSE(request->Result().error.empty());
}

TEST_F(CurlWebRequestsTest, CompletesOnlyWhenTheMainThreadQueueDrains) {
  // A plain int is enough, because the callback runs inside Drain on this thread and not on the
  // worker.
  int calls = 0;
  auto options = Get(server.Url("/ok"));
  options.onComplete = [&](const engine::WebRequestResult& r) {
    ++calls;
    EXPECT_EQ(r.statusCode, 200);
  };
  auto request = web.Send(std::move(options));
  ASSERT_TRUE(WaitUntilPosted(queue));
  // The result is already in the queue, yet the request must not look finished before the drain.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(calls, 0);
  queue.Drain();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(calls, 1);
}

TEST_F(CurlWebRequestsTest, AbortSuppressesAnAlreadyPostedCompletion) {
  int calls = 0;
  auto options = Get(server.Url("/ok"));
  options.onComplete = [&](const engine::WebRequestResult&) { ++calls; };
  auto request = web.Send(std::move(options));
  // Makes sure the completion is queued, so the abort has to stop one that is already on its way.
  ASSERT_TRUE(WaitUntilPosted(queue));
  request->Abort();
  queue.Drain();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(request->IsAborted());
  // An aborted request still has a readable result, marked as a network error.
  EXPECT_TRUE(request->Result().networkError);
}

TEST_F(CurlWebRequestsTest, AbortInFlightDeliversNothing) {
  SilentServer silent;
  int calls = 0;
  // With 30 s here against a drain bound of about ten, a worker held up by the aborted request
  // would fail the test at the next one.
  auto options = Get(silent.Url(), 30.0f);
  options.onComplete = [&](const engine::WebRequestResult&) { ++calls; };
  auto request = web.Send(std::move(options));
  request->Abort();
  // A later request still completes, so the worker went past the aborted one.
  auto next = web.Send(Get(server.Url("/ok")));
  ASSERT_TRUE(DrainUntilDone(queue, *next));
  // Once more, to deliver anything the aborted request might have posted late.
  queue.Drain();
  EXPECT_EQ(calls, 0);
}

TEST(CurlWebRequestsShutdown, RequestsInFlightEndWithNetworkErrorWithoutWaitingForTimeout) {
  SilentServer silent;
  // Queue, results and request are declared outside the block, because the outcome is delivered
  // after the engine is gone.
  engine::MainThreadQueue queue;
  std::vector<engine::WebRequestResult> results;
  std::shared_ptr<engine::IWebRequest> request;
  {
    engine::CurlWebRequests web(queue);
    // The timeout of 60 s is far longer than the test should take; leaving the block has to end
    // the transfer instead.
    auto options = Get(silent.Url(), 60.0f);
    options.onComplete = [&](const engine::WebRequestResult& r) { results.push_back(r); };
    request = web.Send(std::move(options));
    std::this_thread::sleep_for(50ms);  // let the transfer connect
  }
  // The engine's shutdown left its result in the queue, and this drain delivers it exactly once.
  queue.Drain();
  ASSERT_TRUE(request->IsDone());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].networkError);
}

// A server whose bodies pass the callers' limits: one that says so in Content-Length,
// and one that streams without it and counts what it managed to send.
class BigBodyServer : public fakes::LoopbackHttpServer {
 public:
  // 32 MiB, 33554432 bytes, far above the limit used with it, so stopping early is plain to see.
  static constexpr std::size_t kStreamBytes = 32u << 20;
  BigBodyServer() {
    Routes().Get("/declared", [](const httplib::Request&, httplib::Response& res) {
      // A body set as a whole goes out with its Content-Length, so the client can refuse it from
      // the headers.
      res.set_content(std::string(2048, 'x'), "text/plain");
    });
    Routes().Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
      // A chunked body announces no size; the client finds out only by counting what arrives.
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(16384, 'y');
        while (sent < kStreamBytes) {
          // The write fails once the client has hung up, and returning false ends the response.
          // Only chunks written in full are counted.
          if (!sink.write(chunk.data(), chunk.size())) return false;
          sent += chunk.size();
        }
        sink.done();
        return true;
      });
    });
    Start();
  }
  // Stops serving before `sent` is destroyed, since the stream handler uses it from the server's
  // thread. The base class destructor would run too late for that.
  ~BigBodyServer() { Stop(); }
  // Atomic because the server's thread adds to it while the test's thread reads it.
  std::atomic<std::size_t> sent{0};
};

TEST(CurlWebRequestsLimits, ABodyOverTheCallersLimitIsRefusedEarlyOrCutOffWithAClearError) {
  BigBodyServer server;
  ASSERT_TRUE(server.Running());
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  struct Case {
    const char* path;
    // 1024 is half of the declared body; 64u << 10 is 65536 bytes of the stream.
    std::uint64_t limit;
  } const cases[] = {{"/declared", 1024}, {"/stream", 64u << 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto options = Get(server.Url(c.path));
    options.maxBodyBytes = c.limit;
    auto request = web.Send(std::move(options));
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    const auto& result = request->Result();
    EXPECT_TRUE(result.networkError);
    // What had arrived before the cut is not handed over as if it were a body.
    EXPECT_TRUE(result.body.empty());
    EXPECT_EQ(result.error,
              server.Url(c.path) + ": body: larger than the limit of " + std::to_string(c.limit) + " bytes");
  }
  // The count may pass 65536, since buffers on the way take in more than the client reads, so it
  // is compared with the full size only.
  EXPECT_LT(server.sent.load(), BigBodyServer::kStreamBytes) << "the stream was stopped, not read to its end";
  // Within the limit the same body arrives whole.
  auto options = Get(server.Url("/declared"));
  // Exactly the size of the body: the limit itself is still allowed.
  options.maxBodyBytes = 2048;
  auto request = web.Send(std::move(options));
  ASSERT_TRUE(DrainUntilDone(queue, *request));
  EXPECT_EQ(request->Result().body.size(), 2048u);
}

// A name server that does not answer, played by the name lookup itself: the lookup of
// this one name blocks until the test lets it go (or ten seconds pass).
constexpr std::string_view kSlowName = "slow-lookup.test";
// Shared between the test and the resolver's thread; the mutex guards both values, and `changed`
// is signalled whenever one of them changes.
struct SlowLookup {
  std::mutex mutex;
  std::condition_variable changed;
  // How many lookups of the slow name are blocked right now.
  int inside = 0;
  bool released = false;
};
// Built on first use, which C++ makes safe even when two threads arrive together.
SlowLookup& Slow() {
  static SlowLookup slow;
  return slow;
}

}  // namespace

// The process's own getaddrinfo comes first, so libcurl's resolver thread calls this one.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
  using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  // RTLD_NEXT finds the definition after this one, the system's own. It is looked up once and
  // kept.
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
  // The null test comes first because a string_view cannot be made from null. Every other name
  // goes to the real lookup, so the other tests are unaffected.
  if (node == nullptr || std::string_view(node) != kSlowName) return real(node, service, hints, res);
  auto& slow = Slow();
  std::unique_lock lock(slow.mutex);
  ++slow.inside;
  // Tells the test that the lookup has begun.
  slow.changed.notify_all();
  // Waiting gives up the mutex, so the test can inspect the counter and set `released` meanwhile.
  slow.changed.wait_for(lock, std::chrono::seconds(10), [&] { return slow.released; });
  --slow.inside;
  slow.changed.notify_all();
  // Released or timed out, the name is never resolved.
  return EAI_NONAME;
}

namespace {

TEST(CurlWebRequestsShutdown, ARunningNameLookupIsNotWaitedFor) {
  auto& slow = Slow();
  engine::MainThreadQueue queue;
  std::shared_ptr<engine::IWebRequest> request;
  {
    engine::CurlWebRequests web(queue);
    request = web.Send(Get("http://" + std::string(kSlowName) + "/", 60.0f));
    // Declared after `web`, so the lock is let go before the engine's destructor runs and shutdown
    // does not happen with the mutex held.
    std::unique_lock lock(slow.mutex);
    ASSERT_TRUE(slow.changed.wait_for(lock, std::chrono::seconds(10), [&] { return slow.inside == 1; }));
  }
  {
    // The engine is gone while the lookup still hangs: shutting down did not join it.
    std::lock_guard lock(slow.mutex);
    // Still 1 means the lookup did not return while the engine was being destroyed. A destructor
    // that joined the thread would have waited out the ten seconds and left 0.
    EXPECT_EQ(slow.inside, 1);
  }
  queue.Drain();
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->Result().networkError);
  // The message tells a shutdown from a failed lookup or a timeout.
  EXPECT_NE(request->Result().error.find("cancelled"), std::string::npos) << request->Result().error;
  // Let the abandoned lookup end, so its thread is gone before the process.
  std::unique_lock lock(slow.mutex);
  slow.released = true;
  slow.changed.notify_all();
  // The wait frees the mutex, which the blocked lookup needs to wake up and count itself out.
  slow.changed.wait_for(lock, std::chrono::seconds(10), [&] { return slow.inside == 0; });
}

}  // namespace
