// The cost of saving: one storage change (setter to durable write on a real file) and
// loading every storage at start.
#include "storage/save_layer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "storage/game_time_storage.h"

namespace {

// Measures writing and loading through the same chain: a SQLite store, the prefs behaviour over
// it, and a mediator given the storages. The change benchmark builds that chain once and times
// only the setter; the load benchmark seeds the file once, then rebuilds the whole chain in every
// pass. Each database sits in a directory emptied first and named with the process id, so no
// records of an earlier run are left in it.
std::string TempDb(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / "prefs.db").string();
}

void BM_StorageChangeToDurableWrite(benchmark::State& state) {
  auto opened = engine::SqliteKeyValueStore::Open(TempDb("diner_bench_change"));
  storage::PrefsStorageBehaviour behaviour(*opened.store);
  storage::StorageDefaultValueDatabase defaults;
  storage::DateTimeProviderStorage clock;
  storage::StorageTransactions transactions(behaviour);
  storage::DataStorageMediator mediator(behaviour, defaults, {&clock}, transactions);
  std::int64_t offset = 0;
  // The offset grows by one each pass, so no write repeats the value set before it.
  for (auto _ : state) clock.SetTimeOffset(++offset);
}
BENCHMARK(BM_StorageChangeToDurableWrite)->Unit(benchmark::kMicrosecond);

// A record of about a kilobyte, as a mid-sized feature's would be.
struct BenchRecord {
  // Sixty 13-digit numbers with their commas come to about 840 bytes of JSON.
  std::vector<std::int64_t> Values = std::vector<std::int64_t>(60, 1234567890123LL);
  std::string Name = "bench";
};
bool ReadRecord(const std::string& text, BenchRecord& out) {
  // With exceptions off, malformed text yields a discarded value; that or a non-object returns
  // false with out untouched, while a missing key keeps what out held.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  out.Values = j.value("Values", out.Values);
  out.Name = j.value("Name", out.Name);
  return true;
}
std::string WriteRecord(const BenchRecord& r) { return nlohmann::json{{"Values", r.Values}, {"Name", r.Name}}.dump(); }

class BenchStorage : public storage::DataStorage<BenchRecord> {
 public:
  using DataStorage::DataStorage;
};

// The game saves 53 storages; loading all of them happens once while the project
// scope is built.
void BM_LoadAllStoragesAtStart(benchmark::State& state) {
  const std::string path = TempDb("diner_bench_load");
  const int count = static_cast<int>(state.range(0));
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    for (int i = 0; i < count; ++i) opened.store->SetString("Storage" + std::to_string(i), WriteRecord(BenchRecord{}));
  }
  for (auto _ : state) {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    storage::PrefsStorageBehaviour behaviour(*opened.store);
    storage::StorageDefaultValueDatabase defaults;
    std::vector<std::unique_ptr<BenchStorage>> storages;
    std::vector<storage::IDataStorage*> list;
    // Names must match the keys seeded above. The list holds raw pointers, which stay valid as the
    // vector grows because each storage has its own allocation.
    for (int i = 0; i < count; ++i) {
      storages.push_back(std::make_unique<BenchStorage>("Storage" + std::to_string(i)));
      list.push_back(storages.back().get());
    }
    storage::StorageTransactions transactions(behaviour);
    storage::DataStorageMediator mediator(behaviour, defaults, list, transactions);
    benchmark::DoNotOptimize(storages.back()->Data().Values.size());
  }
}
BENCHMARK(BM_LoadAllStoragesAtStart)->Arg(53)->Unit(benchmark::kMicrosecond);

}  // namespace
