// One cloud-save round trip over loopback HTTP with a whole save, on the path the game
// takes: every storage's text pushed through the one-update-in-flight queue (the first
// text alone, then the rest), the user's node read back once and split into device
// snapshots for the sync.

#include "storage/cloud_sync.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/fiber_test_double.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/app/main_thread_queue.h"
#include "engine/cloud/realtime_database.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "fakes/loopback_http.h"
#include "services/cloud_sync/remote_services.h"
#include "services/cloud_sync/sync_state.h"

namespace {

// A hosted tree in memory: PATCH sets children of a device node, GET returns the user node.
class TreeServer : public fakes::LoopbackHttpServer {
 public:
  TreeServer() {
    // A hosted tree answers at once; without this the loopback waits on delayed ACKs.
    Routes().set_tcp_nodelay(true);
    Routes().Patch(R"(/db/users/(\w+)/(\w+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      const auto body = nlohmann::json::parse(req.body, nullptr, false);
      std::lock_guard lock(_mutex);
      auto& device = _tree[req.matches[1]][req.matches[2]];
      if (body.is_object())
        for (const auto& [k, v] : body.items()) device[k] = v;
      res.set_content("{}", "application/json");
    });
    // With the charset in its type, as a hosted tree names it, the loopback peer answers
    // uncompressed: otherwise it would pick brotli at its top quality, 30 ms a read,
    // and time the test server instead of the game's client.
    Routes().Get(R"(/db/users/(\w+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(_mutex);
      res.set_content(_tree[req.matches[1]].dump(), "application/json; charset=utf-8");
    });
    Start();
  }
  ~TreeServer() { Stop(); }

 private:
  std::mutex _mutex;
  nlohmann::json _tree = nlohmann::json::object();
};

std::map<std::string, std::string> WholeSave() {
  auto game = std::make_unique<composition::Game>(DINER_CONTENT_DIR, "/tmp/diner_bench_cloud_sync", fakes::GameWindow(),
                                                  engine::SqliteKeyValueStore::InMemory(),
                                                  std::make_unique<fakes::FakeWebRequests>());
  std::map<std::string, std::string> save;
  game->Project().Scope().Resolve<storage::ILocalSyncStorage>().Load(
      [&](storage::ISyncModel& model) { save = model.SyncData(); });
  return save;
}

void BM_CloudSyncRoundTripWholeSave(benchmark::State& state) {
  const auto save = WholeSave();
  TreeServer server;
  engine::MainThreadQueue queue;
  engine::CurlWebRequests web(queue);
  engine::HttpRealtimeDatabase tree(web, server.Url("/db"), "token");
  app::testing::FiberTestDouble fibers;
  services::CloudDatabaseController cloud(tree, fibers);
  cloud.Initialize("", "users", "u1");
  std::size_t bytes = 0;
  for (const auto& [k, v] : save) bytes += k.size() + v.size();
  for (auto _ : state) {
    cloud.Save("device1", save);
    while (cloud.IsUpdating()) {
      queue.Drain();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    bool loaded = false;
    std::size_t devices = 0;
    cloud.Load([&](const std::optional<std::string>& text) {
      loaded = true;
      if (auto models = text ? storage::SyncModelFactory().GetModels(*text) : std::nullopt) devices = models->size();
    });
    while (!loaded) {
      queue.Drain();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (devices != 1) state.SkipWithError("the pushed save did not come back");
  }
  state.counters["save_bytes"] = static_cast<double>(bytes);
  state.counters["records"] = static_cast<double>(save.size());
}

}  // namespace

BENCHMARK(BM_CloudSyncRoundTripWholeSave)->Unit(benchmark::kMillisecond)->UseRealTime();
