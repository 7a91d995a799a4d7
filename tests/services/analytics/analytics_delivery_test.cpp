// Delivery of analytics rows to a loopback collector through kills, collector restarts
// and failed answers, and the queue's cap while the collector is away.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/config_test_support.h"
#include "engine/analytics/collector_sender.h"
#include "engine/analytics/durable_event_queue.h"
#include "fakes/log_capture.h"
#include "services/analytics/analytics_backends.h"

extern char** environ;

namespace {

using config::testing::TempFolder;

// A collector that keeps each batch once by its token, as a column store's insert with
// a deduplication token does. It can answer 500, with or without keeping the batch
// (a failure after the insert, whose answer is lost), and can be stopped and started on
// the same port.
class FlakyCollector {
 public:
  explicit FlakyCollector(double failShare = 0.0, double lostAnswerShare = 0.0, unsigned seed = 7)
      : _fail(failShare), _lost(lostAnswerShare), _random(seed) {}
  ~FlakyCollector() { Stop(); }

  void Start() {
    _server = std::make_unique<httplib::Server>();
    _server->Post("/insert",
                  [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
    if (_port == 0)
      _port = _server->bind_to_any_port("127.0.0.1");
    else
      for (int i = 0; i < 200 && !_server->bind_to_port("127.0.0.1", _port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    _thread = std::thread([this] { _server->listen_after_bind(); });
    for (int i = 0; i < 2000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/insert?query=INSERT"; }

  // Every kept row's "n" parameter, and how often each was kept.
  std::map<std::int64_t, int> Kept() {
    std::lock_guard lock(_mutex);
    return _kept;
  }
  std::size_t LargestBatchRows() {
    std::lock_guard lock(_mutex);
    return _largestRows;
  }
  std::size_t LargestBatchBytes() {
    std::lock_guard lock(_mutex);
    return _largestBytes;
  }
  int Answered500() {
    std::lock_guard lock(_mutex);
    return _answered500;
  }

 private:
  void Handle(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(_mutex);
    const std::string token = request.get_param_value("insert_deduplication_token");
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
    if (token.empty() || roll < _fail) {
      ++_answered500;
      response.status = 500;
      return;
    }
    if (_tokens.insert(token).second) {
      std::size_t rows = 0;
      std::size_t start = 0;
      while (start < request.body.size()) {
        const auto end = request.body.find('\n', start);
        const auto line = request.body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? request.body.size() : end + 1;
        if (line.empty()) continue;
        const auto row = nlohmann::json::parse(line);
        ++_kept[row["parameters"]["n"].get<std::int64_t>()];
        ++rows;
      }
      _largestRows = std::max(_largestRows, rows);
      _largestBytes = std::max(_largestBytes, request.body.size());
    }
    if (roll < _fail + _lost) {
      ++_answered500;
      response.status = 500;
      return;
    }
    response.status = 200;
  }

  double _fail;
  double _lost;
  std::mt19937 _random;
  std::mutex _mutex;
  std::set<std::string> _tokens;
  std::map<std::int64_t, int> _kept;
  std::size_t _largestRows = 0;
  std::size_t _largestBytes = 0;
  int _answered500 = 0;
  int _port = 0;
  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
};

services::AnalyticsSettings QuickSettings(const std::string& url) {
  services::AnalyticsSettings settings;
  settings.collectorUrl = url;
  settings.maxBatchEvents = 200;
  settings.maxBatchBytes = 32 * 1024;
  settings.firstRetrySeconds = 0.005;
  settings.longestRetrySeconds = 0.05;
  settings.sendIntervalSeconds = 0.0;
  return settings;
}

// The child process of the kill test: writes events up to the total, each numbered by
// the queue's own sequence, and sends until the queue is empty. Run only by the test
// below, with its environment.
TEST(AnalyticsDeliveryChild, DISABLED_WritesAndSendsUntilEmpty) {
  const char* queue = std::getenv("DINER_DELIVERY_QUEUE");
  const char* url = std::getenv("DINER_DELIVERY_URL");
  const char* total = std::getenv("DINER_DELIVERY_TOTAL");
  if (!queue || !url || !total) GTEST_SKIP();
  services::CollectorAnalyticsWrapper wrapper(QuickSettings(url), queue, "delivery-child");
  ASSERT_NE(wrapper.Queue(), nullptr);
  const std::int64_t last = std::atoll(total);
  for (std::int64_t n = wrapper.Queue()->LastSequence() + 1; n <= last; ++n) {
    // Row n is written exactly when the queue's sequence reaches n.
    wrapper.ReportEvent("Delivery", {{"n", n}});
    if (n % 25 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  while (wrapper.Queue()->Size() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::fflush(nullptr);
  _exit(0);
}

pid_t SpawnChild(const std::string& queue, const std::string& url, int total) {
  std::vector<std::string> env{"DINER_DELIVERY_QUEUE=" + queue, "DINER_DELIVERY_URL=" + url,
                               "DINER_DELIVERY_TOTAL=" + std::to_string(total)};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=AnalyticsDeliveryChild.DISABLED_WritesAndSendsUntilEmpty";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

TEST(AnalyticsDelivery, TenThousandEventsArriveExactlyOnceThroughKillsRestartsAndFailures) {
  TempFolder folder;
  const std::string queue = folder.File("queue.db");
  constexpr int kTotal = 10000;
  // One answer in five is a 500; one in ten keeps the batch but loses the answer.
  FlakyCollector collector(0.2, 0.1, 31);
  collector.Start();
  std::mt19937 random(1234);
  int kills = 0;
  bool finished = false;
  for (int round = 0; round < 60 && !finished; ++round) {
    const pid_t child = SpawnChild(queue, collector.Url(), kTotal);
    ASSERT_GT(child, 0);
    const bool last = round >= 20;
    // Kill -9 at a random moment of the run, except in the last rounds, which finish.
    const auto deadline = std::chrono::steady_clock::now() +
                          (last ? std::chrono::milliseconds(60000)
                                : std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 250)(random)));
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (done == child) {
      finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      ASSERT_TRUE(finished) << "the child failed with status " << status;
      break;
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ++kills;
    // Every fourth round the collector goes away for a moment and comes back.
    if (round % 4 == 3) {
      collector.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      collector.Start();
    }
  }
  ASSERT_TRUE(finished);
  EXPECT_GE(kills, 5);
  EXPECT_GT(collector.Answered500(), 0);
  const auto kept = collector.Kept();
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kTotal));
  EXPECT_EQ(kept.begin()->first, 1);
  EXPECT_EQ(kept.rbegin()->first, kTotal);
  int repeated = 0;
  for (const auto& [n, times] : kept) repeated += times != 1;
  EXPECT_EQ(repeated, 0) << "every event kept exactly once";
  EXPECT_LE(collector.LargestBatchRows(), 200u);
  EXPECT_LE(collector.LargestBatchBytes(), 32u * 1024u);
}

TEST(AnalyticsDelivery, WithTheCollectorAwayTheQueueKeepsItsCapAndCountsWhatItDropped) {
  TempFolder folder;
  const std::string path = folder.File("queue.db");
  FlakyCollector collector;
  collector.Start();
  const std::string url = collector.Url();
  collector.Stop();  // the port now refuses connections
  fakes::ErrorLog errors;
  std::vector<std::string> warnings;
  auto subscription = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  {
    auto settings = QuickSettings(url);
    settings.maxQueuedEvents = 1000;
    services::CollectorAnalyticsWrapper wrapper(settings, path, "away");
    for (std::int64_t n = 1; n <= 5000; ++n) {
      wrapper.ReportEvent("Delivery", {{"n", n}});
      ASSERT_LE(wrapper.Queue()->Size(), 1000u);
    }
    EXPECT_EQ(wrapper.Queue()->Dropped(), 4000);
  }
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("4000 oldest rows dropped"), std::string::npos) << warnings.back();
  EXPECT_TRUE(errors.lines.empty()) << errors.All();

  // The collector comes back: the newest thousand arrive, the count of dropped stays.
  collector.Start();
  services::CollectorAnalyticsWrapper wrapper(QuickSettings(url), path, "away");
  for (int i = 0; i < 5000 && wrapper.Queue()->Size() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto kept = collector.Kept();
  ASSERT_EQ(kept.size(), 1000u);
  EXPECT_EQ(kept.begin()->first, 4001);
  EXPECT_EQ(wrapper.Queue()->Dropped(), 4000);
}

TEST(AnalyticsDelivery, ABatchKeepsItsRowsAndTokenUntilAcknowledged) {
  TempFolder folder;
  auto queue = engine::DurableEventQueue::Open(folder.File("q.db"), {});
  ASSERT_NE(queue, nullptr);
  fakes::ErrorLog errors;
  EXPECT_FALSE(queue->Enqueue("not json"));
  EXPECT_TRUE(errors.OneLineWith({"DurableEventQueue", "refused"})) << errors.All();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue->Enqueue("{\"i\":" + std::to_string(i) + "}"));
  const auto first = queue->NextBatch(3, 1 << 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->count, 3u);
  EXPECT_EQ(first->body.substr(0, first->body.find('\n')),
            "{\"queue_id\":\"" + queue->QueueId() + "\",\"seq\":1,\"i\":0}");
  // New rows and a reopening change nothing about the unacknowledged batch.
  ASSERT_TRUE(queue->Enqueue("{}"));
  queue.reset();
  queue = engine::DurableEventQueue::Open(folder.File("q.db"), {});
  const auto again = queue->NextBatch(10, 1 << 20);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->token, first->token);
  EXPECT_EQ(again->body, first->body);
  ASSERT_TRUE(queue->Acknowledge(again->id));
  // A byte cap below two rows sends them one by one; a row alone always goes.
  const auto next = queue->NextBatch(10, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->count, 1u);
  EXPECT_NE(next->token, first->token);
  EXPECT_EQ(queue->Size(), 3u);
  EXPECT_EQ(queue->LastSequence(), 6);
}

}  // namespace
