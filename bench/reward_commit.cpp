// Crediting a won level's reward as the start does when the reward window did not: the
// coins and the stars credited, the level passed, the pending record cleared, through
// the save layer on a real SQLite file. In one transaction (the game's change scope)
// against a commit per record change (the same code without a scope).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace {

namespace fs = std::filesystem;

class RewardCommitFolder {
 public:
  RewardCommitFolder() {
    std::string pattern = (fs::temp_directory_path() / "diner-bench-reward-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~RewardCommitFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  std::string File() const { return (fs::path(_path) / "prefs.db").string(); }
  bool Ok() const { return !_path.empty(); }

 private:
  std::string _path;
};

// Scopes that join nothing: every record change is its own commit, as before the
// change scopes.
class CommitEachChange : public storage::IStorageTransactions {
 public:
  bool InScope() const override { return false; }

 protected:
  void Enter() override {}
  storage::ECommitResult Leave() override { return storage::ECommitResult::Written; }
};

// The records a level reward touches, saved in the store's file.
struct RewardRecords {
  RewardCommitFolder folder;
  engine::KeyValueStoreOpenResult opened = engine::SqliteKeyValueStore::Open(folder.File());
  storage::PrefsStorageBehaviour behaviour{*opened.store};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{behaviour};
  economy::CurrencyStorage currency;
  economy::SaveRewardStorage pending;
  storage::PlayerProgressStorage progress;
  storage::DataStorageMediator mediator{behaviour, defaults, {&currency, &pending, &progress}, transactions};
  int commits = 0;

  RewardRecords() {
    opened.store->SetWriteObserver([this](const std::string&, const std::string&) { ++commits; });
  }
  // What a win leaves for the start to credit, written as the win writes it.
  void Win() {
    const storage::ChangeScope win = transactions.Begin();
    pending.SetRewardCoin(73);
    pending.SetRewardStars(1);
    pending.SetProgressType(storage::ECoreType::Story);
    pending.SetLevelProgress(progress.Level());
  }
};

void CreditPendingReward(benchmark::State& state, storage::IStorageTransactions* scopes) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  RewardRecords records;
  if (!records.folder.Ok() || !records.opened) {
    state.SkipWithError("cannot open the store");
    return;
  }
  storage::IStorageTransactions& used = scopes ? *scopes : records.transactions;
  economy::SaveRewardController completion(records.pending, records.currency, records.progress, used);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    records.Win();
    records.commits = 0;
    state.ResumeTiming();
    completion.Initialize();
    rows += records.commits;
  }
  state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void BM_RewardCreditedInOneTransaction(benchmark::State& state) { CreditPendingReward(state, nullptr); }
BENCHMARK(BM_RewardCreditedInOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_RewardCreditedCommitByCommit(benchmark::State& state) {
  CommitEachChange separate;
  CreditPendingReward(state, &separate);
}
BENCHMARK(BM_RewardCreditedCommitByCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
