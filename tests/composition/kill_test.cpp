// The game killed at every write of the store. Each flow is played once through to learn
// its writes and its result; then, for every write n, a forked game plays the flow on a
// copy of the starting folder and is killed (SIGKILL) just before its n-th write, and a
// new game on that folder finishes the flow. Coins, stars, lives and the level reached
// must come out as in the run that was never killed (see Expected for a kill inside a
// level attempt). A write is a row: the rows of one transaction are killed between too.
//
// The flows: a new player's first session (start screen, intro, the first level with
// its tutorial and reward, home with the day's reward), the second level played from
// home with its reward, and the next day's start (daily and missed-day rewards).
//
// DINER_KILL_JOBS sets how many kills run side by side (4 by default; the whole table
// takes a few seconds). DINER_KILL_TRACE prints each flow's writes with their texts.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/launcher_names.h"
#include "app/scene_context.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/level_goal_model.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/model/block_model.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/tutorial/hard_tutorial.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/flow/events_launch.h"
#include "meta/tutorials/hard_tutorial_ui.h"
#include "storage/player_records.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

// What the comparison looks at, and what the run did on the way.
struct Outcome {
  int coins = 0;
  int stars = 0;
  int lives = 0;
  int level = 0;
  int livesAtStart = 0;
  int writes = 0;
  // The levels won in this run (the pending reward each win recorded): level, coins.
  std::vector<std::pair<int, int>> wins;
  std::vector<std::string> keys;  // of each write, in order
  std::string error;              // the flow did not reach its end

  std::optional<int> WinCoins(int level) const {
    for (const auto& [won, coins] : wins)
      if (won == level) return coins;
    return std::nullopt;
  }
  std::string Text() const {
    std::ostringstream out;
    out << "coins " << coins << ", stars " << stars << ", lives " << lives << ", level " << level;
    return out.str();
  }
};

// Numbers, the wins, the error on one line, then the keys one per line.
void WriteOutcome(const fs::path& file, const Outcome& o) {
  std::ofstream out(file);
  out << o.coins << ' ' << o.stars << ' ' << o.lives << ' ' << o.level << ' ' << o.livesAtStart << ' ' << o.writes
      << '\n';
  for (const auto& [level, coins] : o.wins) out << level << ' ' << coins << ' ';
  std::string error = o.error;
  std::replace(error.begin(), error.end(), '\n', ' ');
  out << '\n' << error << '\n';
  for (const auto& key : o.keys) out << key << '\n';
}

Outcome ReadOutcome(const fs::path& file) {
  Outcome o;
  std::ifstream in(file);
  if (!(in >> o.coins >> o.stars >> o.lives >> o.level >> o.livesAtStart >> o.writes)) {
    o.error = "no outcome written";
    return o;
  }
  in.ignore(1);
  std::string line;
  std::getline(in, line);
  std::istringstream wins(line);
  for (int level = 0, coins = 0; wins >> level >> coins;) o.wins.emplace_back(level, coins);
  std::getline(in, o.error);
  for (std::string key; std::getline(in, key);) o.keys.push_back(key);
  return o;
}

// What a run killed and restarted must end with. A kill inside a level attempt (the
// attempt begun, its win not yet recorded) loses the attempt as quitting it does: the
// life it took stays spent and the level is played again, whose play may earn other
// coins than the first. Nothing else may differ from the run that was never killed.
Outcome Expected(const Outcome& uninterrupted, const Outcome& restarted, bool& replayed) {
  Outcome expected = uninterrupted;
  replayed = false;
  for (const auto& [level, coins] : restarted.wins) {
    if (const auto first = uninterrupted.WinCoins(level)) {
      expected.coins += coins - *first;
      replayed = true;
    }
  }
  if (replayed) expected.lives -= uninterrupted.livesAtStart - restarted.livesAtStart;
  return expected;
}

bool SameResult(const Outcome& a, const Outcome& b) {
  return a.coins == b.coins && a.stars == b.stars && a.lives == b.lives && a.level == b.level;
}

// Every scene starts its draws from the same seed, so a level replayed after a kill is
// played move for move as in the run that was not killed.
constexpr std::int32_t kSceneSeed = 7;

struct Flow {
  const char* name;
  int level;  // the story level the player is at when the flow ends
};

// In a forked child: the game on `dir` plays the flow to its end, or dies just before
// write number `killAt` (0: never). Reports through `outcomeFile` and _exit.
[[noreturn]] void RunFlowInChild(const Flow& flow, const fs::path& dir, int killAt, const fs::path& outcomeFile) {
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  Outcome outcome;
  {
    auto prefs = OpenPrefs(dir.string());
    auto* store = dynamic_cast<engine::SqliteKeyValueStore*>(prefs.get());
    if (!store) {
      outcome.error = "the store of " + dir.string() + " did not open";
      WriteOutcome(outcomeFile, outcome);
      _exit(2);
    }
    Outcome* seen = &outcome;
    const bool trace = std::getenv("DINER_KILL_TRACE") != nullptr;
    auto pendingLevel = std::make_shared<int>(-1);
    store->SetWriteObserver([seen, killAt, trace, pendingLevel](const std::string& key, const std::string& value) {
      if (++seen->writes == killAt) raise(SIGKILL);
      seen->keys.push_back(trace ? key + " " + value.substr(0, 160) : key);
      // A win writes the pending reward over a cleared one.
      economy::SaveRewardData pending;
      if (key != economy::SaveRewardStorage::StorageKey || !economy::ReadRecord(value, pending)) return;
      if (*pendingLevel == -1 && pending.LevelProgress != -1)
        seen->wins.emplace_back(pending.LevelProgress, pending.RewardCoin);
      *pendingLevel = pending.LevelProgress;
    });
    Player player(dir, std::move(prefs));
    outcome.livesAtStart =
        player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Life);
    FlowBot bot(player, flow.level, kSceneSeed);
    if (bot.Run(outcome.error)) {
      auto& currency = player.Project().Resolve<economy::ICurrencyStorage>();
      outcome.coins = currency.GetCurrency(economy::ECurrencyType::Coin);
      outcome.stars = currency.GetCurrency(economy::ECurrencyType::Star);
      outcome.lives = currency.GetCurrency(economy::ECurrencyType::Life);
      outcome.level = player.Project().Resolve<storage::IPlayerProgressStorage>().Level();
    }
  }  // the game shuts down here; its writes count too
  if (killAt > 0 && outcome.error.empty())
    outcome.error =
        "the run ended after " + std::to_string(outcome.writes) + " writes, before write " + std::to_string(killAt);
  WriteOutcome(outcomeFile, outcome);
  _exit(outcome.error.empty() ? 0 : 2);
}

pid_t Spawn(const std::function<void()>& child) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(0);
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// The game's clock moved (through its saved offset, as the debug console does) to the
// middle of a reward day, so no run of the table crosses into the next one.
void SetClockOffset(const fs::path& dir, std::int64_t seconds) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(
      opened.store->SetString("DateTimeProviderStorageData", "{\"TimeOffset\":" + std::to_string(seconds) + "}"));
}

std::int64_t MiddayOffset() {
  constexpr std::int64_t kDay = 86400;
  const std::int64_t now = fakes::GameClockStart().Ticks() / engine::TimeSpan::TicksPerSecond;
  return kDay / 2 - now % kDay;
}

int KillJobs() {
  const char* text = std::getenv("DINER_KILL_JOBS");
  const int jobs = text ? std::atoi(text) : 4;
  return std::clamp(jobs, 1, 32);
}

class KillTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("diner_kill_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  // The uninterrupted run: its result and its write count. Its folder is kept as the
  // start of the flows that follow it.
  static Outcome Reference(const Flow& flow, const fs::path& start, const fs::path& end) {
    CopyFolder(start, end);
    const fs::path file = root / (std::string(flow.name) + ".reference");
    const int status = WaitFor(Spawn([&] { RunFlowInChild(flow, end, 0, file); }));
    Outcome outcome = ReadOutcome(file);
    if (outcome.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      outcome.error = "the reference run ended with status " + std::to_string(status);
    return outcome;
  }

  // Kills the flow before each of its `writes` writes; the outcomes after the restart.
  static std::map<int, Outcome> KillEveryWrite(const Flow& flow, const fs::path& start, int writes) {
    std::map<int, Outcome> outcomes;
    std::map<pid_t, int> running;
    const int jobs = KillJobs();
    auto reap = [&] {
      const pid_t pid = ::wait(nullptr);
      if (pid <= 0) return;
      const auto it = running.find(pid);
      if (it == running.end()) return;
      outcomes[it->second] = ReadOutcome(root / (std::string(flow.name) + "." + std::to_string(it->second)));
      running.erase(it);
    };
    for (int n = 1; n <= writes; ++n) {
      while (static_cast<int>(running.size()) >= jobs) reap();
      const pid_t pid = Spawn([&, n] { KillAndRestart(flow, start, n); });
      running[pid] = n;
    }
    while (!running.empty()) reap();
    return outcomes;
  }

  // One row of the table, in its own process: the killed run, then the restart.
  [[noreturn]] static void KillAndRestart(const Flow& flow, const fs::path& start, int n) {
    const std::string tag = std::string(flow.name) + "." + std::to_string(n);
    const fs::path dir = root / tag;
    const fs::path file = root / tag;
    CopyFolder(start, dir / "data");
    const int killed = WaitFor(Spawn([&] { RunFlowInChild(flow, dir / "data", n, dir / "killed"); }));
    if (!WIFSIGNALED(killed) || WTERMSIG(killed) != SIGKILL) {
      Outcome failed = ReadOutcome(dir / "killed");
      if (failed.error.empty()) failed.error = "the killed run was not killed (status " + std::to_string(killed) + ")";
      fs::remove_all(dir);
      WriteOutcome(file, failed);
      _exit(2);
    }
    const int status = WaitFor(Spawn([&] { RunFlowInChild(flow, dir / "data", 0, dir / "restarted"); }));
    Outcome restarted = ReadOutcome(dir / "restarted");
    if (restarted.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      restarted.error = "the restart ended with status " + std::to_string(status);
    fs::remove_all(dir);
    WriteOutcome(file, restarted);
    _exit(0);
  }

  // Every write killed once; each outcome the reference's.
  static void CheckFlow(const Flow& flow, const fs::path& start, const fs::path& end) {
    const auto began = std::chrono::steady_clock::now();
    const Outcome reference = Reference(flow, start, end);
    ASSERT_TRUE(reference.error.empty()) << flow.name << ": " << reference.error;
    ASSERT_GT(reference.writes, 0);
    if (std::getenv("DINER_KILL_TRACE"))
      for (std::size_t i = 0; i < reference.keys.size(); ++i)
        std::printf("  write %zu: %s\n", i + 1, reference.keys[i].c_str());
    const auto outcomes = KillEveryWrite(flow, start, reference.writes);
    int wrong = 0;
    int replays = 0;
    for (const auto& [n, outcome] : outcomes) {
      bool replayed = false;
      const Outcome wanted = Expected(reference, outcome, replayed);
      replays += replayed;
      if (outcome.error.empty() && SameResult(outcome, wanted)) continue;
      ++wrong;
      const std::string key = n <= static_cast<int>(reference.keys.size()) ? reference.keys[n - 1] : "?";
      ADD_FAILURE() << flow.name << ", killed before write " << n << " (" << key
                    << "): " << (outcome.error.empty() ? outcome.Text() : outcome.error) << "; expected "
                    << wanted.Text();
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count();
    std::printf("[ kill table ] %s: %d kills, %d wrong (%d of them played a level again); %s; %lld s\n", flow.name,
                static_cast<int>(outcomes.size()), wrong, replays, reference.Text().c_str(),
                static_cast<long long>(seconds));
    EXPECT_EQ(static_cast<int>(outcomes.size()), reference.writes);
  }

  static fs::path root;
};

fs::path KillTable::root;

TEST_F(KillTable, EveryWriteOfTheFlowsKilledOnceGivesTheUninterruptedResult) {
  const fs::path fresh = root / "fresh";
  fs::create_directories(fresh);
  const std::int64_t midday = MiddayOffset();
  SetClockOffset(fresh, midday);

  const Flow firstSession{"first session", 2};
  CheckFlow(firstSession, fresh, root / "after first session");
  if (HasFatalFailure()) return;

  const Flow secondLevel{"second level", 3};
  CheckFlow(secondLevel, root / "after first session", root / "after second level");

  // A day and two hours later: the streak's second day and the missed-day reward.
  const fs::path nextDay = root / "next day";
  CopyFolder(root / "after first session", nextDay);
  SetClockOffset(nextDay, midday + 26 * 3600);
  const Flow dayReward{"next day", 2};
  CheckFlow(dayReward, nextDay, root / "after next day");
}

}  // namespace
}  // namespace composition
