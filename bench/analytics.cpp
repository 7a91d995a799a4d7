// Analytics on the game's path: one event through the fan-out to every back end, the
// durable queue's enqueue, and a batch of 500 rows sent to a loopback collector.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/analytics/collector_sender.h"
#include "engine/analytics/durable_event_queue.h"
#include "engine/storage/key_value_store.h"
#include "fakes/loopback_http.h"
#include "services/analytics/analytics_backends.h"
#include "services/analytics/analytics_mediator.h"
#include "services/analytics/debug_analytics.h"

namespace {

// Wiping the folder first matters because the library may call a benchmark function several times
// while it settles on an iteration count, and a queue file left from an earlier call would add its
// rows to the next. Each benchmark passes its own name, so none deletes another's files.
std::string BenchFolder(const char* name) {
  const auto path = std::filesystem::temp_directory_path() / (std::string("diner-bench-analytics-") + name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

// Twelve parameters mixing integers, strings and one flag, shared by all the benchmarks here so
// that their rows carry the same load.
contracts::AnalyticsParameters LevelFinishParameters() {
  return {{"Level_id", std::int64_t{42}},        {"LevelName", std::string("QZ_42")},
          {"Condition", std::string("Success")}, {"MergeId", std::string("ABCDEFGHIJ")},
          {"Goal1Name", std::string("Blue")},    {"Goal1Target", std::int64_t{30}},
          {"Goal1Left", std::int64_t{0}},        {"UsedToolAny", false},
          {"Reshuffle", std::int64_t{0}},        {"Cohort", std::string("Null")},
          {"RewardCoins", std::int64_t{25}},     {"GameCost", std::int64_t{0}}};
}

struct Collector {
  fakes::LoopbackHttpServer server;
  Collector() {
    // The route must exist before Start. It answers 200 with no body and ignores the request, so
    // little of the measured time belongs to the server.
    server.Routes().Post("/insert",
                         [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    server.Start();
  }
};

void BM_AnalyticsFanOutOneEvent(benchmark::State& state) {
  const std::string folder = BenchFolder("fanout");
  // Declared before the wrapper that posts to it: locals are destroyed in reverse order, so the
  // server outlives its client.
  Collector collector;
  auto store = engine::SqliteKeyValueStore::InMemory();
  services::DebugAnaltyticController debugLog(*store, folder, "bench");
  services::DebugAnaltyticWrapper debug(debugLog);
  services::LocalAnalyticsLog local(folder + "/events.jsonl", 64 << 20);
  services::AnalyticsSettings settings;
  settings.collectorUrl = collector.server.Url("/insert");
  services::CollectorAnalyticsWrapper remote(settings, folder + "/queue.db", "bench-device");
  // The mediator gets plain pointers to the three locals above, which must stay alive as long as
  // it does.
  services::CommonAnalyticsMediator mediator({&debug, &local, &remote});
  const auto parameters = LevelFinishParameters();
  // Only the report call is timed. The loop itself does not wait for rows to reach the collector.
  for (auto _ : state) mediator.ReportEvent("FinishLvl", parameters);
}
BENCHMARK(BM_AnalyticsFanOutOneEvent)->Unit(benchmark::kMicrosecond);

void BM_DurableQueueEnqueue(benchmark::State& state) {
  const std::string folder = BenchFolder("enqueue");
  auto queue = engine::DurableEventQueue::Open(folder + "/queue.db", {1000000});
  const auto parameters = LevelFinishParameters();
  // The row's text is made once, outside the loop, so the timing covers the enqueue and not the
  // formatting.
  const std::string full =
      services::CollectorAnalyticsWrapper::RowText("event", "FinishLvl", &parameters, "bench-device");
  for (auto _ : state) benchmark::DoNotOptimize(queue->Enqueue(full));
}
BENCHMARK(BM_DurableQueueEnqueue)->Unit(benchmark::kMicrosecond);

// Batching, posting and removing 500 queued rows: the sender's work for one full batch.
void BM_Batch500OverLoopback(benchmark::State& state) {
  const std::string folder = BenchFolder("batch");
  Collector collector;
  auto queue = engine::DurableEventQueue::Open(folder + "/queue.db", {1000000});
  const auto parameters = LevelFinishParameters();
  const std::string row = services::CollectorAnalyticsWrapper::RowText("event", "FinishLvl", &parameters, "bench");
  engine::CollectorSenderSettings settings;
  settings.url = collector.server.Url("/insert");
  // Equal to the number of rows each iteration enqueues, so one full batch can carry them all.
  settings.maxBatchEvents = 500;
  // An interval far longer than an iteration leaves the sending to Notify instead of the timer.
  settings.sendIntervalSeconds = 1000.0;
  engine::CollectorSender sender(*queue, settings);
  for (auto _ : state) {
    // Filling the queue is setup and stays out of the measured time.
    state.PauseTiming();
    for (int i = 0; i < 500; ++i) queue->Enqueue(row);
    state.ResumeTiming();
    // The clock runs from this call until the queue is empty. The wait has no time limit, so it
    // relies on the collector accepting the rows.
    sender.Notify();
    while (queue->Size() > 0) std::this_thread::yield();
  }
}
BENCHMARK(BM_Batch500OverLoopback)->Unit(benchmark::kMillisecond);

}  // namespace
