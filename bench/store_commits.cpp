// Store commits per logical change over a new player's first day: the whole first run of
// the first day's touches (scripts/first-day-touches.txt) played headless, as the
// shot script plays it, on a store that counts its transactions. A commit that writes
// any record besides the sync bookkeeping is one logical change; one that writes the
// bookkeeping alone is a second commit of a change already made.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "composition/game.h"
#include "engine/app/application.h"
#include "engine/app/scripted_input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "support/game_session.h"

namespace {

constexpr const char* kSyncKey = "DataSyncStorageData";

class CommitCountingStore : public engine::IKeyValueStore {
 public:
  explicit CommitCountingStore(std::unique_ptr<engine::IKeyValueStore> inner) : _inner(std::move(inner)) {}

  std::string GetString(const std::string& key) const override { return _inner->GetString(key); }
  std::optional<std::string> TryGetString(const std::string& key) const override { return _inner->TryGetString(key); }
  bool CopyValue(const std::string& from, const std::string& to) override {
    Count({to});
    return _inner->CopyValue(from, to);
  }
  bool SetString(const std::string& key, const std::string& value) override {
    Count({key});
    return _inner->SetString(key, value);
  }
  bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) override {
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    Count(keys);
    return _inner->SetStrings(entries);
  }
  bool HasKey(const std::string& key) const override { return _inner->HasKey(key); }
  bool DeleteKey(const std::string& key) override {
    Count({key});
    return _inner->DeleteKey(key);
  }
  bool DeleteAll() override { return _inner->DeleteAll(); }
  void Flush() override { _inner->Flush(); }

  int commits = 0;
  int changes = 0;  // commits with a record besides the sync bookkeeping

 private:
  void Count(const std::vector<std::string>& keys) {
    ++commits;
    for (const auto& key : keys)
      if (key != kSyncKey) {
        ++changes;
        return;
      }
  }
  std::unique_ptr<engine::IKeyValueStore> _inner;
};

void BM_FirstDayStoreCommitsPerChange(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const auto dir = bench::BenchDataPath("store_commits");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int frames = 0;
    auto touches = bench::FirstDayTouches(frames, "# restart", false, 600);
    // As a scripted run of the game: loose seeds fixed before anything is made.
    engine::FixLooseSeeds(composition::GameOptions::kScriptedRandomSeed);
    auto counting = std::make_unique<CommitCountingStore>(composition::OpenPrefs(dir.string()));
    CommitCountingStore& store = *counting;
    auto platform = std::make_unique<engine::ScriptedInputPlatform>(fakes::GameWindow(), std::move(touches));
    state.ResumeTiming();
    {
      composition::Game game(DINER_CONTENT_DIR, dir.string(), std::move(platform), std::move(counting),
                             std::make_unique<fakes::FakeWebRequests>(), false, {}, DINER_GENERATED_CONTENT_DIR);
      game.SeedSharedRandom(composition::GameOptions::kScriptedRandomSeed);
      for (int frame = 0; frame < frames; ++frame) game.App().Step(1, 1.0f / 60.0f);
      if (game.Prefs().GetString("QuestStorageData").find("\"QuestsPassed\":[1,2]") == std::string::npos)
        state.SkipWithError("the first day's touches did not pass the day's two quests");
      game.Shutdown();
      state.counters["commits"] = store.commits;
      state.counters["changes"] = store.changes;
      state.counters["commits_per_change"] =
          store.changes > 0 ? static_cast<double>(store.commits) / store.changes : 0.0;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstDayStoreCommitsPerChange)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
