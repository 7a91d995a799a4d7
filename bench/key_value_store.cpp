// Cost of the preference store: one durable write (what every storage change pays)
// and the start-up read of 50 saved records.

#include "engine/storage/key_value_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Times the key-value store on disk and in memory. The file-backed benchmarks each work in their
// own temporary folder, which is deleted when the benchmark returns. One overwrites a single key
// repeatedly, another reopens a filled database and reads it back, and the last does the same
// reads from an in-memory store, leaving out the cost of opening.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "diner-bench-kv-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards. On
    // failure _path stays empty, which Ok reports and the destructor checks.
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  std::string File(const std::string& name) const { return (fs::path(_path) / name).string(); }
  bool Ok() const { return !_path.empty(); }

 private:
  std::string _path;
};

const std::string kRecord(400, 'r');  // about the size of a typical saved record

void BM_DurableSetString(benchmark::State& state) {
  TempFolder folder;
  // Declared after folder, so the store is destroyed before its directory is removed.
  auto opened = engine::SqliteKeyValueStore::Open(folder.File("prefs.db"));
  if (!folder.Ok() || !opened) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    // The counter makes each value differ from the last, while the fixed key keeps the store at
    // one record.
    const bool ok = opened.store->SetString("CurrencyData", kRecord + std::to_string(i++));
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_DurableSetString)->Unit(benchmark::kMicrosecond);

void BM_OpenAndLoad50Keys(benchmark::State& state) {
  TempFolder folder;
  const std::string path = folder.File("prefs.db");
  {
    // The inner scope destroys the filling store before the timed loop opens the same path.
    auto opened = engine::SqliteKeyValueStore::Open(path);
    if (!folder.Ok() || !opened) {
      state.SkipWithError("cannot open the store");
      return;
    }
    for (int k = 0; k < 50; ++k) opened.store->SetString("Storage" + std::to_string(k), kRecord);
  }
  for (auto _ : state) {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    std::size_t bytes = 0;
    // Summing the sizes, 50 times 400 or 20,000 bytes, gives DoNotOptimize a result that depends
    // on every read.
    for (int k = 0; k < 50; ++k) bytes += opened.store->GetString("Storage" + std::to_string(k)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_OpenAndLoad50Keys)->Unit(benchmark::kMicrosecond);

void BM_Load50Keys(benchmark::State& state) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  for (int k = 0; k < 50; ++k) store->SetString("Storage" + std::to_string(k), kRecord);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int k = 0; k < 50; ++k) bytes += store->GetString("Storage" + std::to_string(k)).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_Load50Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
