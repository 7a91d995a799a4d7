// The game killed at every write of the store. Each flow is played once through to learn
// its writes and its result; then, for every write n, a forked game plays the flow on a
// copy of the starting folder and is killed (SIGKILL) just before its n-th write, and a
// new game on that folder finishes the flow. Every balance a flow can move (coins,
// stars, lives, tokens, the level reached, purchase-history entries, open store
// transactions, remembered rewards, the room event, the golden pass, the decor pieces and
// the pets owned, and the battle-pass steps still to claim) must come out as
// in the run that was never killed (see Expected for a kill inside a level attempt). A
// write is a row: the rows of one transaction are killed between too.
//
// Each flow has its own driver, which finishes the flow from wherever the save stands,
// as a player who comes back would: a purchase the save already holds (delivered, or
// still open in the store for the start to deliver) is not bought again.
//
// DINER_KILL_JOBS sets how many kills run side by side (one per core by default).
// DINER_KILL_TRACE prints each flow's writes with their texts. DINER_KILL_ONLY=TEXT kills
// only the flows whose name holds TEXT, or one of the texts of TEXT|TEXT... (the others
// play their reference run alone, as the start of the flows after them).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/curtains.h"
#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/launcher_names.h"
#include "app/scene_context.h"
#include "board/fakes/goal_fakes.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/ports/settings_window.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/tutorial/hard_tutorial.h"
#include "chest_play.h"
#include "config/conditions/conditions_storage.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/pending_reward.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "events/battle_pass/debug/battle_pass_debug_page.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_lives.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/common/event_lives.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "events/duck/model/duck_storage.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/presentation/event_train_lives_window.h"
#include "events/train/scene/train_tables.h"
#include "forked_rows.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/characters/home_navigation.h"
#include "meta/collectibles/unique_content.h"
#include "meta/flow/events_launch.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/sync_state.h"
#include "shop/catalogue/sandbox_store.h"
#include "shop/window/shop_views.h"
#include "shop/window/shop_window.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::OpenTheReadyChest;
using testing::Player;
using testing::SceneSettled;
using testing::ShownBelow;
using testing::WinAChestLevelToItsChest;
using testing::WinOnceAMoveIsMade;

// What the comparison looks at, and what the run did on the way.
struct Outcome {
  int coins = 0;
  int stars = 0;
  int lives = 0;
  int tokens = 0;
  int level = 0;
  int purchases = 0;         // entries of the purchase history
  int openTransactions = 0;  // the store's, approved or pending
  int rememberedRewards = 0;
  int roomEvent = 0;     // 1 while it runs
  int goldenPass = 0;    // 1 while active
  int boostPoints = 0;   // the competition's balance
  int boostPending = 0;  // its points won in levels, not yet counted
  int decors = 0;        // owned, each once
  int pets = 0;
  int stepsToClaim = 0;   // battle-pass steps Ready
  int moneyBox = 0;       // coins in the money box
  int storyProgress = 0;  // story levels counted into the story chests' run
  int storyPending = 0;   // its win not yet counted and its milestone not yet paid
  int livesAtStart = 0;
  int writes = 0;
  int trainLives = 0;  // the train event's own
  int trainLivesAtStart = 0;
  int losses = 0;         // level attempts this run lost
  int trainProgress = 0;  // the train's levels won in its run
  int trainRewarded = 0;  // the progress of its last reward box paid
  int chainProgress = 0;  // the chain event's levels won in its run
  int chainRewarded = 0;  // the progress of its last milestone paid
  int chainLives = 0;     // its own lives
  int duckStreak = 0;     // the duck event's saved streak
  int chainLivesAtStart = 0;
  int chestProgress = 0;        // the chest event's chain levels won
  int chestRewarded = 0;        // the step of its last chest opened
  int boosters = 0;             // pre-level boosters and tools, as chests pay them
  int duckReservedAtStart = 0;  // 1: the save held the duck's loss in reserve (a level cut off by the kill)
  int duckStreakAtStart = 0;    // the duck's streak as saved when the run began
  // The levels won in this run (the pending reward each win recorded): level, coins, the
  // most room-event tokens it held pending, and the coins it put into the money box.
  struct Win {
    int level = 0;
    int coins = 0;
    int tokens = 0;
    int box = 0;
  };
  std::vector<Win> wins;
  int levelBoost = 0;             // the competition's points the run's levels saved as pending
  std::vector<std::string> keys;  // of each write, in order
  std::string error;              // the flow did not reach its end

  // The compared numbers, in the order Text names them.
  std::vector<int*> Values() {
    return {&coins,
            &stars,
            &lives,
            &tokens,
            &level,
            &purchases,
            &openTransactions,
            &rememberedRewards,
            &roomEvent,
            &goldenPass,
            &boostPoints,
            &boostPending,
            &decors,
            &pets,
            &stepsToClaim,
            &trainLives,
            &moneyBox,
            &trainProgress,
            &trainRewarded,
            &storyProgress,
            &storyPending,
            &chainProgress,
            &chainRewarded,
            &chainLives,
            &chestProgress,
            &chestRewarded,
            &boosters,
            &duckStreak};
  }
  std::vector<int> Compared() const {
    return {coins,
            stars,
            lives,
            tokens,
            level,
            purchases,
            openTransactions,
            rememberedRewards,
            roomEvent,
            goldenPass,
            boostPoints,
            boostPending,
            decors,
            pets,
            stepsToClaim,
            trainLives,
            moneyBox,
            trainProgress,
            trainRewarded,
            storyProgress,
            storyPending,
            chainProgress,
            chainRewarded,
            chainLives,
            chestProgress,
            chestRewarded,
            boosters,
            duckStreak};
  }
  const Win* FindWin(int level) const {
    for (const Win& win : wins)
      if (win.level == level) return &win;
    return nullptr;
  }
  std::string Text() const {
    std::ostringstream out;
    out << "coins " << coins << ", stars " << stars << ", lives " << lives << ", tokens " << tokens << ", level "
        << level << ", purchases " << purchases << ", open transactions " << openTransactions << ", remembered rewards "
        << rememberedRewards << ", room event " << roomEvent << ", golden pass " << goldenPass << ", boost points "
        << boostPoints << " and " << boostPending << " pending, decor " << decors << ", pets " << pets
        << ", steps to claim " << stepsToClaim << ", train lives " << trainLives << ", money box " << moneyBox
        << ", train progress " << trainProgress << " with its box paid up to " << trainRewarded << ", story progress "
        << storyProgress << " and " << storyPending << " pending"
        << ", chain progress " << chainProgress << " paid to " << chainRewarded << ", chain lives " << chainLives
        << ", chest progress " << chestProgress << " opened to " << chestRewarded << ", boosters " << boosters
        << ", duck streak " << duckStreak;
    return out.str();
  }
};

// Numbers, the wins, the error on one line, then the keys one per line.
void WriteOutcome(const fs::path& file, Outcome o) {
  std::ofstream out(file);
  for (const int* value : o.Values()) out << *value << ' ';
  out << o.livesAtStart << ' ' << o.writes << ' ' << o.levelBoost << ' ' << o.trainLivesAtStart << ' ' << o.losses
      << ' ' << o.chainLivesAtStart << ' ' << o.duckReservedAtStart << ' ' << o.duckStreakAtStart << '\n';
  for (const auto& win : o.wins) out << win.level << ' ' << win.coins << ' ' << win.tokens << ' ' << win.box << ' ';
  std::string error = o.error;
  std::replace(error.begin(), error.end(), '\n', ' ');
  out << '\n' << error << '\n';
  for (const auto& key : o.keys) out << key << '\n';
}

Outcome ReadOutcome(const fs::path& file) {
  Outcome o;
  std::ifstream in(file);
  for (int* value : o.Values()) in >> *value;
  if (!(in >> o.livesAtStart >> o.writes >> o.levelBoost >> o.trainLivesAtStart >> o.losses >> o.chainLivesAtStart >>
        o.duckReservedAtStart >> o.duckStreakAtStart)) {
    o.error = "no outcome written";
    return o;
  }
  in.ignore(1);
  std::string line;
  std::getline(in, line);
  std::istringstream wins(line);
  for (Outcome::Win win; wins >> win.level >> win.coins >> win.tokens >> win.box;) o.wins.push_back(win);
  std::getline(in, o.error);
  for (std::string key; std::getline(in, key);) o.keys.push_back(key);
  return o;
}

// What a run killed and restarted must end with. A kill inside a level attempt (the
// attempt begun, its win not yet recorded) loses the attempt as quitting it does: the
// life it took stays spent (unless the flow then fills the lives) and the level is played
// again, whose play may earn other coins, room-event tokens and competition points than
// the first. Nothing else may differ from the run that was never killed.
Outcome Expected(const Outcome& uninterrupted, const Outcome& restarted, bool fillsLives, bool& replayed) {
  Outcome expected = uninterrupted;
  replayed = false;
  for (const auto& win : restarted.wins) {
    if (const Outcome::Win* first = uninterrupted.FindWin(win.level)) {
      expected.coins += win.coins - first->coins;
      expected.tokens += win.tokens - first->tokens;
      expected.moneyBox += win.box - first->box;
      replayed = true;
    }
  }
  if (replayed && !fillsLives) expected.lives -= uninterrupted.livesAtStart - restarted.livesAtStart;
  // An attempt the run that was not killed lost, and the replay won, leaves its life with
  // the replay (and the reverse): the bot's play may differ a frame later.
  if (replayed && !fillsLives) expected.lives += uninterrupted.losses - restarted.losses;
  if (replayed) expected.boostPoints += restarted.levelBoost - uninterrupted.levelBoost;
  // A train attempt a kill interrupted keeps the train life its first move took (a
  // restart that found more lives found them bought, which the run not killed buys too).
  expected.trainLives -= std::max(0, uninterrupted.trainLivesAtStart - restarted.trainLivesAtStart);
  // So does a chain attempt.
  expected.chainLives -= std::max(0, uninterrupted.chainLivesAtStart - restarted.chainLivesAtStart);
  return expected;
}

bool SameResult(const Outcome& a, const Outcome& b) { return a.Compared() == b.Compared(); }

// Every scene starts its draws from the same seed, so a level replayed after a kill is
// played move for move as in the run that was not killed.
constexpr std::int32_t kSceneSeed = 7;

// Finishes the flow on the game of `player` from wherever its save stands; false with
// `error` when it could not.
using Driver = std::function<bool(Player& player, FlowBot& bot, std::string& error)>;

struct Flow {
  const char* name;
  int level;      // the story level the player is at when the flow ends
  Driver driver;  // none: the bot plays on until that level
  // Its purchase fills the lives, so the life a kill inside a level attempt took comes back.
  bool fillsLives = false;
  // The duck's streak is compared: a kill inside a level attempt, with no pause before it,
  // holds no loss in reserve, so the streak stands where it stood and the level is played again.
  bool countsDuck = false;
};

void Measure(Player& player, Outcome& outcome) {
  auto& project = player.Project();
  auto& currency = project.Resolve<economy::ICurrencyStorage>();
  outcome.coins = currency.GetCurrency(economy::ECurrencyType::Coin);
  outcome.stars = currency.GetCurrency(economy::ECurrencyType::Star);
  outcome.lives = currency.GetCurrency(economy::ECurrencyType::Life);
  outcome.tokens = currency.GetCurrency(economy::ECurrencyType::EventRoomToken);
  outcome.level = project.Resolve<storage::IPlayerProgressStorage>().Level();
  outcome.purchases = project.Resolve<storage::IPlayerPurchaseHistoryStorage>().GetPurchaseCount();
  outcome.openTransactions = static_cast<int>(project.Resolve<shop::SandboxStoreStorage>().Data().Transactions.size());
  outcome.rememberedRewards =
      static_cast<int>(project.Resolve<economy::IRewardMemoryStorage>().RecordedRewards().size());
  outcome.roomEvent = project.Resolve<events::IEventRoomStorage>().IsStarted() ? 1 : 0;
  auto& pass = project.Resolve<events::IBattlePassStorage>();
  outcome.goldenPass = pass.IsPremiumActive() ? 1 : 0;
  outcome.boostPoints = currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore);
  outcome.boostPending = project.Resolve<events::IEventCompetitionStorage>().ReceivedScores();
  // Owned once each: a copy in the saved list would count twice.
  const auto& decors = project.Resolve<meta::IDecorStorage>().AllDecors();
  outcome.decors = static_cast<int>(std::set<std::string>(decors.begin(), decors.end()).size());
  if (outcome.decors != static_cast<int>(decors.size())) outcome.decors = -1;
  const auto pets = project.Resolve<meta::IPetsStorage>().GetDebugAll();
  outcome.pets = static_cast<int>(std::set<std::string>(pets.begin(), pets.end()).size());
  if (outcome.pets != static_cast<int>(pets.size())) outcome.pets = -1;
  outcome.stepsToClaim = 0;
  for (auto track : {events::EBattlePassRewardConfigType::Free, events::EBattlePassRewardConfigType::Premium})
    if (const auto* steps = pass.GetStepData(track))
      for (const auto& [number, step] : *steps)
        outcome.stepsToClaim += step.State == events::EBattlePassStepState::Ready;
  outcome.trainLives = project.Resolve<events::IEventTrainStorage>().Lives();
  outcome.moneyBox = project.Resolve<events::IEventMoneyBoxStorage>().GetAccumulatedMoney();
  outcome.trainProgress = project.Resolve<events::IEventTrainStorage>().Progress();
  outcome.trainRewarded = project.Resolve<events::IEventTrainStorage>().LastRewardedProgress();
  const auto& story = project.Resolve<events::IEventStoryProgressStorage>();
  outcome.storyProgress = story.Progress();
  outcome.storyPending = (story.IsWaitingClaimProgress() ? 1 : 0) + (story.HasTempReward() ? 1 : 0);
  auto& chain = project.Resolve<events::IEventChainStorage>();
  outcome.chainProgress = chain.Progress();
  outcome.chainRewarded = chain.LastRewardedProgress();
  outcome.chainLives = currency.GetCurrency(economy::ECurrencyType::ChainEventToken);
  auto& chest = project.Resolve<events::IEventChestStorage>();
  outcome.chestProgress = chest.Progress();
  outcome.chestRewarded = chest.LastRewardedProgress();
  outcome.boosters = 0;
  for (auto type :
       {economy::ECurrencyType::PreBoost1, economy::ECurrencyType::PreBoost2, economy::ECurrencyType::PreBoost3,
        economy::ECurrencyType::Tool1, economy::ECurrencyType::Tool2, economy::ECurrencyType::Tool3})
    outcome.boosters += currency.GetCurrency(type);
  outcome.duckStreak = project.Resolve<events::IEventDuckStateStorage>().StreakProgress();
}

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
    // The competition's pending points as saved: each rise is points a level saved.
    auto received = std::make_shared<int>(0);
    events::EventCompetitionStorageData before;
    if (events::ReadRecord(store->GetString(events::EventCompetitionStorage::StorageKey), before))
      *received = before.ReceivedScores;
    // The money box as saved: a rise while a win is pending is that win's filling.
    auto boxSaved = std::make_shared<int>(0);
    auto boxUnassigned = std::make_shared<int>(0);
    events::EventMoneyBoxStorageData boxBefore;
    if (events::ReadRecord(store->GetString(events::EventMoneyBoxStorage::StorageKey), boxBefore))
      *boxSaved = boxBefore.AccumulatedMoney;
    // The lose streak as saved: each rise is a level lost.
    auto loseStreak = std::make_shared<int>(0);
    config::ConditionsStorageData conditionsBefore;
    if (config::ReadRecord(store->GetString(config::ConditionsStorage::StorageKey), conditionsBefore))
      *loseStreak = conditionsBefore.LoseStreakCount;
    events::EventDuckStateStorageData duckBefore;
    if (events::ReadRecord(store->GetString(events::EventDuckStateStorage::StorageKey), duckBefore)) {
      outcome.duckReservedAtStart = duckBefore.IsPausedDefeat ? 1 : 0;
      outcome.duckStreakAtStart = duckBefore.StreakProgress;
    }
    store->SetWriteObserver([seen, killAt, trace, pendingLevel, received, boxSaved, boxUnassigned, loseStreak](
                                const std::string& key, const std::string& value) {
      if (++seen->writes == killAt) raise(SIGKILL);
      seen->keys.push_back(trace ? key + " " + value.substr(0, 160) : key);
      config::ConditionsStorageData conditions;
      if (key == config::ConditionsStorage::StorageKey && config::ReadRecord(value, conditions)) {
        if (conditions.LoseStreakCount > *loseStreak) seen->losses += conditions.LoseStreakCount - *loseStreak;
        *loseStreak = conditions.LoseStreakCount;
      }
      events::EventCompetitionStorageData competition;
      if (key == events::EventCompetitionStorage::StorageKey && events::ReadRecord(value, competition)) {
        if (competition.ReceivedScores > *received) seen->levelBoost += competition.ReceivedScores - *received;
        *received = competition.ReceivedScores;
      }
      events::EventMoneyBoxStorageData box;
      if (key == events::EventMoneyBoxStorage::StorageKey && events::ReadRecord(value, box)) {
        // Written with the win's pending reward, before or after it in the change.
        const int rise = std::max(0, box.AccumulatedMoney - *boxSaved);
        if (*pendingLevel != -1 && !seen->wins.empty())
          seen->wins.back().box += rise;
        else
          *boxUnassigned += rise;
        *boxSaved = box.AccumulatedMoney;
      }
      // A win writes the pending reward over a cleared one.
      economy::SaveRewardData pending;
      if (key != economy::SaveRewardStorage::StorageKey || !economy::ReadRecord(value, pending)) return;
      if (*pendingLevel == -1 && pending.LevelProgress != -1) {
        seen->wins.push_back({pending.LevelProgress, pending.RewardCoin, 0, *boxUnassigned});
        *boxUnassigned = 0;
      }
      if (pending.LevelProgress != -1 && !seen->wins.empty())
        seen->wins.back().tokens = std::max(seen->wins.back().tokens, pending.RewardEventRoomToken);
      *pendingLevel = pending.LevelProgress;
    });
    Player player(dir, std::move(prefs));
    outcome.livesAtStart =
        player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Life);
    outcome.trainLivesAtStart = player.Project().Resolve<events::IEventTrainStorage>().Lives();
    outcome.chainLivesAtStart =
        player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::ChainEventToken);
    FlowBot bot(player, flow.level, kSceneSeed);
    if (flow.driver ? flow.driver(player, bot, outcome.error) : bot.Run(outcome.error)) Measure(player, outcome);
  }  // the game shuts down here; its writes count too
  if (killAt > 0 && outcome.error.empty())
    outcome.error =
        "the run ended after " + std::to_string(outcome.writes) + " writes, before write " + std::to_string(killAt);
  WriteOutcome(outcomeFile, outcome);
  _exit(outcome.error.empty() ? 0 : 2);
}

// ---- the drivers ----

// The start screen's connect button pressed (unless the save is connected already), the
// account's one-time reward kept for the home scene, and the bot on to that scene, which
// shows it.
bool ConnectOnTheStartScreen(Player& p, FlowBot& bot, std::string& error) {
  auto& sync = p.Project().Resolve<services::IDataSyncStorage>();
  if (!sync.Record().IsSyncEnabled) {
    if (!p.StepUntil([&] { return p.SceneRuns(app::ESceneType::Preloader); })) {
      error = "the start screen did not come";
      return false;
    }
    p.Scene().Resolve<services::IPreloaderSyncButtonController>().OnLoginPressed.Raise();
    if (!p.StepUntil([&] { return sync.Record().IsRewardObtained; })) {
      error = "the start screen's connection gave no reward";
      return false;
    }
  }
  return bot.Run(error);
}

// Purchases of `gameId` the save holds: recorded, or open in the store for a start to
// deliver.
int HeldPurchases(Player& p, const std::string& gameId) {
  int held = p.Project().Resolve<storage::IPlayerPurchaseHistoryStorage>().GetPurchaseCount(gameId);
  for (const auto& transaction : p.Project().Resolve<shop::SandboxStoreStorage>().Data().Transactions)
    held += transaction.GameId == gameId;
  return held;
}

bool WindowRests(Player& p, ui::EWindowType type) {
  auto& windows = p.Scene().Resolve<ui::IUiController>();
  return p.StepUntil([&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
}

// The store's dialog on screen: its Buy tapped.
bool BuyInStoreDialog(Player& p, std::string& error) {
  if (!WindowRests(p, ui::EWindowType::StorePurchase)) {
    error = "the store's dialog did not open";
    return false;
  }
  engine::GameObject* buy = nullptr;
  if (!p.StepUntil([&] {
        auto* dialog = p.Shown("StorePurchaseWindow");
        buy = dialog ? ShownBelow(*dialog, "ButtonBuy") : nullptr;
        return p.TakesTouch(buy);
      })) {
    error = "the store's dialog has no Buy to tap";
    return false;
  }
  p.Tap(*buy);
  return true;
}

// The shop on screen (at home opened from the coins counter), and its first coin pack or
// its starter bundle bought in the store's dialog.
bool BuyInShop(Player& p, bool bundle, std::string& error) {
  if (!p.SceneRuns(app::ESceneType::CoreStory)) {
    if (!p.StepUntil([&] { return p.TakesTouch("CoinsPanel"); })) {
      error = "no coins counter to tap";
      return false;
    }
    p.Tap(*p.Shown("CoinsPanel"));
  }
  if (!WindowRests(p, ui::EWindowType::Shop)) {
    error = "the shop did not open";
    return false;
  }
  engine::GameObject* button = nullptr;
  auto tileTakesTouch = [&] {
    auto* panel = p.Scene().Resolve<shop::ShopWindow>().CompactPanel();
    std::vector<shop::ShopBankOfferView*> tiles;
    if (panel) panel->Transform().GetComponentsInChildren(tiles);
    std::erase_if(tiles, [bundle](shop::ShopBankOfferView* tile) {
      return !tile->Owner().ActiveInHierarchy() ||
             (dynamic_cast<shop::ShopBundleOfferView*>(tile) != nullptr) != bundle;
    });
    button = tiles.empty() ? nullptr : tiles.front()->Owner().Find("Button");
    return p.TakesTouch(button);
  };
  if (!p.StepUntil(tileTakesTouch)) {
    error = bundle ? "the shop shows no bundle to buy" : "the shop shows no tile to buy";
    return false;
  }
  p.Tap(*button);
  return BuyInStoreDialog(p, error);
}

bool NoStoreTransaction(Player& p) {
  return p.Project().Resolve<shop::SandboxStoreStorage>().Data().Transactions.empty();
}

// Home at rest, the first coin pack bought in the shop, home at rest with it delivered.
bool BuyACoinPackAtHome(Player& p, FlowBot& bot, std::string& error) {
  constexpr const char* kPack = "coins_pack_1";
  if (!bot.RunUntil([] { return true; }, error)) return false;
  if (HeldPurchases(p, kPack) == 0 && !BuyInShop(p, false, error)) return false;
  return bot.RunUntil([&] { return HeldPurchases(p, kPack) > 0 && NoStoreTransaction(p); }, error);
}

// The next level played with its moves cut to one, so they run out; the moves window's
// Confirm, short of coins, opens the level's shop, where the starter bundle is bought;
// the level given up and won on the next try; home. A purchase a kill left open is
// delivered at the next home start.
bool BuyTheStarterBundleOutOfMoves(Player& p, FlowBot& bot, std::string& error) {
  constexpr const char* kBundle = "bundle_starter";
  if (HeldPurchases(p, kBundle) == 0) {
    const int limit = p.Frames() + 60 * 60 * 10;
    bool cut = false;
    auto shopShown = [&] {
      if (!p.SceneRuns(app::ESceneType::CoreStory)) return false;
      auto& scene = p.Scene();
      auto& windows = scene.Resolve<ui::IUiController>();
      if (!cut && windows.Current() == ui::EWindowType::MainWindow && testing::BoardAtRest(scene)) {
        scene.Resolve<board::ILevelGoalModel>().SetMoves(1);
        cut = true;
      }
      return windows.Current() == ui::EWindowType::Shop && !windows.IsWindowSwitching();
    };
    while (!shopShown()) {
      if (p.Frames() > limit) {
        error = "the level's shop did not open";
        return false;
      }
      bot.Act();
    }
    if (!BuyInShop(p, true, error)) return false;
  }
  return bot.Run(error) && bot.RunUntil([&] { return HeldPurchases(p, kBundle) > 0 && NoStoreTransaction(p); }, error);
}

// Home at rest, the golden pass bought as its window's buy button does, home at rest
// with the pass active.
bool BuyTheGoldenPass(Player& p, FlowBot& bot, std::string& error) {
  constexpr const char* kPass = "battle_pass_premium";
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& pass = p.Project().Resolve<events::IBattlePassStorage>();
  if (!pass.IsPremiumActive() && HeldPurchases(p, kPass) == 0) {
    auto& buying = p.Scene().Resolve<events::IBattlePassBuyingController>();
    if (!buying.CanBuy()) {
      error = std::string("the golden pass is not on sale (season ") + (pass.IsRunning() ? "runs" : "does not run") +
              ", level " + std::to_string(p.Project().Resolve<storage::IPlayerProgressStorage>().Level()) + ")";
      return false;
    }
    buying.TryBuyPremium();
    if (!BuyInStoreDialog(p, error)) return false;
  }
  return bot.RunUntil([&] { return pass.IsPremiumActive() && HeldPurchases(p, kPass) > 0 && NoStoreTransaction(p); },
                      error);
}

// A golden pass the store approved before the season's end and the game had not granted
// when it was killed, delivered at the first start after the end: nothing granted, the
// store's transaction refunded, no history entry.
bool RefuseTheGoldenPassAfterTheSeasonsEnd(Player& p, FlowBot& bot, std::string& error) {
  constexpr const char* kPass = "battle_pass_premium";
  auto& pass = p.Project().Resolve<events::IBattlePassStorage>();
  if (!bot.RunUntil([&] { return HeldPurchases(p, kPass) == 0; }, error)) return false;
  if (pass.IsPremiumActive()) {
    error = "the golden pass was granted into the ended season";
    return false;
  }
  // And on through the season's own end to its close; a season presented to its end
  // closes at the next start, which a restart inside the end reaches here.
  return bot.RunUntil(
      [&] {
        if (pass.SeasonId() == "diner_winter" && pass.State() == events::EBattlePassEventState::Completed)
          p.Scene().Resolve<events::IBattlePassController>().TryStartEvent();
        return pass.SeasonId() == "diner_spring" && pass.IsRunning();
      },
      error);
}

// Home at rest, every reward the battle pass holds ready claimed as the main window's
// claim does, the reward window taken on; home at rest with nothing left to claim or to
// credit. A claim a kill left in the reward memory is shown again at the next start.
// No step of the free or golden track left to claim. A claim leaves the save's ready flag
// as the last refresh of all steps set it: the steps tell.
bool NoPassStepReady(events::IBattlePassStorage& pass) {
  for (auto track : {events::EBattlePassRewardConfigType::Free, events::EBattlePassRewardConfigType::Premium})
    if (const auto* steps = pass.GetStepData(track))
      for (const auto& [step, data] : *steps)
        if (data.State == events::EBattlePassStepState::Ready) return false;
  return true;
}

bool ClaimTheBattlePassRewards(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& pass = p.Project().Resolve<events::IBattlePassStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  if (pass.IsRewardReady()) p.Scene().Resolve<events::IBattlePassCurrencyRewardController>().ObtainAllRewards();
  return bot.RunUntil([&] { return NoPassStepReady(pass) && memory.RecordedRewards().empty(); }, error);
}

// Home at rest, the points of the track's fourth step earned (the free track's gramophone
// and the golden track's dachshund wait there), the ready decor pieces and pets claimed as
// the content phase of a claim of everything claims them, each with its cutscene; home at
// rest with every one owned and its step taken. A kill during a cutscene leaves the piece
// owned and its step ready: the claim plays it again, without a second copy.
bool ClaimTheBattlePassContent(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& currency = p.Project().Resolve<economy::ICurrencyStorage>();
  if (currency.GetCurrency(economy::ECurrencyType::BattlePassScore) < 200)
    currency.SetCurrency(economy::ECurrencyType::BattlePassScore, 200);
  p.Scene().Resolve<events::IBattlePassProgressController>().Check();
  p.Scene().Resolve<events::IBattlePassStepController>().TryUpdateStepsData();
  return bot.RunUntil(
      [&] {
        auto* controller = dynamic_cast<events::BattlePassContentRewardController*>(
            &p.Scene().Resolve<events::IBattlePassContentRewardController>());
        auto& windows = p.Scene().Resolve<ui::IUiController>();
        if (!controller || controller->IsClaiming()) return false;
        const bool atHome = windows.Current() == ui::EWindowType::MainWindow && !windows.IsWindowSwitching();
        if (controller->GetReadyRewards().empty()) return atHome;
        if (atHome) controller->ObtainAllRewards();
        return false;
      },
      error);
}

// The gramophone of the free track's fourth step and the golden track's dachshund, both
// owned once.
bool OwnsTheFourthStepsContent(Player& p) {
  const auto* gramophone = p.Scene().Resolve<meta::IDecorDatabase>().GetDecorData("decor_gramophone");
  const auto* dachshund = p.Scene().Resolve<meta::IPetsDatabase>().GetPetData("pet_dachshund");
  return gramophone && dachshund &&
         p.Project().Resolve<meta::IDecorStorage>().IsBuyingDecor(gramophone->GarbageNameID) &&
         p.Project().Resolve<meta::IPetsStorage>().IsBuyingPet(dachshund->PetId);
}

// Home at rest, the points of the track's fourth step earned, the pass's main window
// opened from home: its replay of the points ends by handing the gramophone and the
// dachshund it shows reached to the content claim, which plays their cutscenes; home at
// rest with both owned and nothing ready. A restart after a kill opens the window again,
// whose replay hands on what is still ready.
bool ClaimTheBattlePassContentFromTheMainWindow(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& currency = p.Project().Resolve<economy::ICurrencyStorage>();
  if (currency.GetCurrency(economy::ECurrencyType::BattlePassScore) < 200) {
    currency.SetCurrency(economy::ECurrencyType::BattlePassScore, 200);
    p.Scene().Resolve<events::IBattlePassProgressController>().Check();
    p.Scene().Resolve<events::IBattlePassStepController>().TryUpdateStepsData();
  }
  bool opened = false;
  return bot.RunUntil(
      [&] {
        auto* content = dynamic_cast<events::BattlePassContentRewardController*>(
            &p.Scene().Resolve<events::IBattlePassContentRewardController>());
        auto& windows = p.Scene().Resolve<ui::IUiController>();
        if (!content || content->IsClaiming()) return false;
        const bool atHome = windows.Current() == ui::EWindowType::MainWindow && !windows.IsWindowSwitching();
        if (content->GetReadyRewards().empty()) return atHome && OwnsTheFourthStepsContent(p);
        // Once: the window's own replay is the claim; the bot closes the window after it.
        if (atHome && !opened) {
          opened = true;
          windows.OpenSingle(ui::EWindowType::BattlePassMainScreen);
        }
        return false;
      },
      error);
}

// Home at rest, the points of the track's fourth step earned, the console's "Take all
// rewards" pressed once home is at rest: the coins and boosters of every step reached
// through the reward windows, then the gramophone and the dachshund with their
// cutscenes; home at rest with nothing ready, nothing left to credit and both owned. A
// restart after a kill presses it again.
bool TakeAllBattlePassRewardsFromTheConsole(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& currency = p.Project().Resolve<economy::ICurrencyStorage>();
  if (currency.GetCurrency(economy::ECurrencyType::BattlePassScore) < 200)
    currency.SetCurrency(economy::ECurrencyType::BattlePassScore, 200);
  p.Scene().Resolve<events::IBattlePassProgressController>().Check();
  p.Scene().Resolve<events::IBattlePassStepController>().TryUpdateStepsData();
  auto& pass = p.Project().Resolve<events::IBattlePassStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  // The console's button, whose page the kill table's games leave out.
  if (auto* console = p.Scene().TryResolve<events::IBattlePassEventDebugFacade>())
    console->TakeAllRewards();
  else
    p.Scene().Resolve<events::IBattlePassCompleteRewardController>().CheckBaseNonTakenRewards(true);
  return bot.RunUntil(
      [&] {
        auto* content = dynamic_cast<events::BattlePassContentRewardController*>(
            &p.Scene().Resolve<events::IBattlePassContentRewardController>());
        return content && !content->IsClaiming() && content->GetReadyRewards().empty() && NoPassStepReady(pass) &&
               memory.RecordedRewards().empty() && OwnsTheFourthStepsContent(p);
      },
      error);
}

// The winter season over with its fourth step reached and not claimed: the next start
// plays its end, whose claim of everything left pays the gramophone and the dachshund;
// then the next season's start, as the start after would make it; home at rest with
// both owned, nothing left to credit and the spring season running.
bool EndTheBattlePassSeasonWithItsContentReady(Player& p, FlowBot& bot, std::string& error) {
  auto& pass = p.Project().Resolve<events::IBattlePassStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  return bot.RunUntil(
      [&] {
        if (!memory.RecordedRewards().empty() || !OwnsTheFourthStepsContent(p)) return false;
        if (pass.SeasonId() == "diner_winter" && pass.State() == events::EBattlePassEventState::Completed)
          p.Scene().Resolve<events::IBattlePassController>().TryStartEvent();
        return pass.SeasonId() == "diner_spring" && pass.IsRunning();
      },
      error);
}

// Home, where the journal's lit button leads to a task the stars pay, paid; home at rest
// with no task left that the stars pay.
bool PayAQuestWithStars(Player& p, FlowBot& bot, std::string& error) {
  return bot.RunUntil(
      [&] {
        auto* journal = p.Scene().TryResolve<ui::LazyView<meta::QuestsPanelView>>();
        return journal && !journal->Get().IsHighlighted();
      },
      error);
}

// Home until the ended room event is over and its exchange collected.
bool EndTheRoomEvent(Player& p, FlowBot& bot, std::string& error) {
  auto& room = p.Project().Resolve<events::IEventRoomStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  return bot.RunUntil([&] { return !room.IsStarted() && memory.RecordedRewards().empty(); }, error);
}

// The room at rest: its scene runs, no curtains, the main window and no switch.
bool RoomRests(Player& p) {
  if (!p.SceneRuns(app::ESceneType::MetaRoom) || p.Project().Resolve<app::ICurtainsController>().IsPlaying())
    return false;
  auto& windows = p.Scene().Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow;
}

// Home at rest; unless the save already holds the win, the event's icon into the room,
// the room's play button, Play in the diner's window, the level played and won, and the
// room again at rest with the level's tokens.
bool PlayALevelFromTheRoom(Player& p, FlowBot& bot, std::string& error) {
  auto& progress = p.Project().Resolve<storage::IPlayerProgressStorage>();
  const std::int32_t target = 3;
  if (!bot.RunUntil([] { return true; }, error)) return false;
  if (progress.Level() >= target) return true;
  if (!p.StepUntil([&] { return p.TakesTouch(p.Shown("EventRoomPanel")); })) {
    error = "no event icon to tap at home";
    return false;
  }
  p.Tap(*p.Shown("EventRoomPanel"));
  if (!p.StepUntil([&] { return RoomRests(p); }) ||
      !p.StepUntil([&] { return p.TakesTouch(p.Shown("PlayLevelPanel")); })) {
    error = "no play button in the room";
    return false;
  }
  p.Tap(*p.Shown("PlayLevelPanel"));
  if (!WindowRests(p, ui::EWindowType::PlayLevel)) {
    error = "the play-level window did not open over the room";
    return false;
  }
  // Looked up afresh each frame: the switch to the level tears the room down.
  const auto play = [&]() -> engine::GameObject* {
    if (!p.SceneRuns(app::ESceneType::MetaRoom)) return nullptr;
    auto* button = p.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
    return button ? &button->Owner() : nullptr;
  };
  if (!p.StepUntil([&] { return p.TakesTouch(play()); })) {
    error = "the play-level window has no Play to tap";
    return false;
  }
  p.Tap(*play());
  if (!p.StepUntil([&] { return p.SceneRuns(app::ESceneType::CoreStory); })) {
    error = "Play did not leave for the level";
    return false;
  }
  // Back in the room with the level won; or, when a replayed attempt was lost and left,
  // which goes to the diner, won from the diner and home at rest.
  for (int frames = 0; frames < 60 * 60 * 10; ++frames) {
    if (RoomRests(p) && progress.Level() >= target) return true;
    if (p.SceneRuns(app::ESceneType::MetaStory) && progress.Level() >= target)
      return bot.RunUntil([] { return true; }, error);
    bot.Act();
  }
  error = "neither the room nor the diner came back with the level won";
  return false;
}

// Home until the competition has counted its pending points.
bool CountTheCompetitionPoints(Player& p, FlowBot& bot, std::string& error) {
  auto& competition = p.Project().Resolve<events::IEventCompetitionStorage>();
  return bot.RunUntil([&] { return competition.ReceivedScores() == 0; }, error);
}

// Home until the competition's stage-1 reward is taken and its second stage runs.
bool TakeTheCompetitionStageReward(Player& p, FlowBot& bot, std::string& error) {
  auto& competition = p.Project().Resolve<events::IEventCompetitionStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  return bot.RunUntil(
      [&] {
        return competition.EventState() == events::EEventCompetitionState::SecondStageScoring &&
               memory.RecordedRewards().empty();
      },
      error);
}

// Home, online, until the competition's reward by place is taken and the run is over: the
// reward waits for the leaderboard, which needs the internet, so the game's reachability
// probe is answered.
bool TakeTheCompetitionPlaceReward(Player& p, FlowBot& bot, std::string& error) {
  auto& competition = p.Project().Resolve<events::IEventCompetitionStorage>();
  auto& memory = p.Project().Resolve<economy::IRewardMemoryStorage>();
  const std::string probe = p.Project().Resolve<app::GlobalSettingsData>().EchoServer();
  return bot.RunUntil(
      [&] {
        for (auto& sent : p.Web().sent)
          if (!sent.request->IsDone() && sent.options.url == probe)
            sent.request->Complete(fakes::FakeWebRequests::Status(204));
        return !competition.EventRunning() && memory.RecordedRewards().empty();
      },
      error);
}

// Home at rest, the money box bought as its window's buy button does, home at rest with
// its coins credited and the store's purchase closed.
bool BuyTheMoneyBox(Player& p, FlowBot& bot, std::string& error) {
  constexpr const char* kBox = "money_box_1";
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& box = p.Project().Resolve<events::IEventMoneyBoxStorage>();
  if (!box.IsPurchased() && HeldPurchases(p, kBox) == 0) {
    p.Scene().Resolve<events::IEventMoneyBoxPurchaseController>().Buy();
    if (!BuyInStoreDialog(p, error)) return false;
  }
  return bot.RunUntil([&] { return box.IsPurchased() && HeldPurchases(p, kBox) > 0 && NoStoreTransaction(p); }, error);
}

// A child that throws or returns ends there, failing; with `outcomeFile`, its message is
// the outcome it leaves.
pid_t Spawn(const std::function<void()>& child, const fs::path& outcomeFile = {}) {
  return testing::SpawnChild(child, [outcomeFile](const std::string& message) {
    if (outcomeFile.empty()) return;
    Outcome failed;
    failed.error = message;
    WriteOutcome(outcomeFile, failed);
  });
}

int WaitFor(pid_t pid) { return testing::WaitForChild(pid); }

// Home at rest; a train level's attempt, its life taken at the first move and given back
// by the win, through the train's lives as the train's level scene holds them. An attempt
// a kill interrupted is played again, as a player who comes back would.
bool PlayATrainAttemptToItsWin(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& project = p.Project();
  auto& train = project.Resolve<events::IEventTrainStorage>();
  if (!train.IsStarted()) {
    error = "no train run at home";
    return false;
  }
  events::EventTrainLivesRecord record(train, project.Resolve<events::IEventTrainDataProvider>());
  events::EventHealthController health(record, project.Resolve<app::IDateTimeProvider>(),
                                       project.Resolve<storage::IStorageTransactions>());
  board::testing::FakeLevelGoalModel goals;
  board::testing::FakeVictoryController victory;
  events::CoreEventHealthController lives(health, goals, victory);
  goals.MakeMove();
  goals.OnMovesChange.Raise(goals);
  p.Step(2);
  victory.ForceWin();
  lives.Dispose();
  p.Step(2);
  return true;
}

// Home at rest with no train life; unless the lives are back, all of them bought for the
// run's price in coins, as the train's lives window buys them.
bool BuyTheTrainLives(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& project = p.Project();
  auto& train = project.Resolve<events::IEventTrainStorage>();
  auto& data = project.Resolve<events::IEventTrainDataProvider>();
  if (train.Lives() >= data.GetData().MaxHealth()) return true;
  events::EventTrainAfterPurchaseController afterPurchase;
  events::EventTrainHealthPurchaseController purchase(project.Resolve<economy::ICurrencyStorage>(),
                                                      p.Scene().Resolve<ui::IUiController>(), train,
                                                      p.Scene().Resolve<contracts::IShopAnalyticsHelper>(), data,
                                                      afterPurchase, &project.Resolve<storage::IStorageTransactions>());
  purchase.Purchase();
  p.Step(2);
  if (train.Lives() == data.GetData().MaxHealth()) return true;
  error = "the train's lives were not bought; lives " + std::to_string(train.Lives());
  return false;
}

// Home at rest with no chain token; unless the lives are back, the chain's home entered,
// its lives window opened and all lives bought there for the run's price in coins.
bool BuyTheChainLives(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& currencies = p.Project().Resolve<economy::ICurrencyStorage>();
  const std::int32_t max = p.Project().Resolve<events::IEventChainConfigProvider>().MaxHealth();
  const auto tokens = [&] { return currencies.GetCurrency(economy::ECurrencyType::ChainEventToken); };
  if (tokens() >= max) return true;
  p.Project().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaChain);
  for (int frames = 0; frames < 60 * 60; ++frames) {
    if (!SceneSettled(p, app::ESceneType::MetaChain)) {
      p.Step();
      continue;
    }
    auto& windows = p.Scene().Resolve<ui::IUiController>();
    if (windows.IsWindowSwitching()) {
      p.Step();
      continue;
    }
    if (tokens() >= max) {
      p.Step(30);
      return true;
    }
    if (windows.Current() == ui::EWindowType::Health) {
      p.Scene().Resolve<ui::LazyView<events::EventChainHealthWindowView>>().Get().OnBuy.Raise();
      p.Step();
      continue;
    }
    auto* queue = dynamic_cast<meta::EventsLaunchController*>(p.Scene().TryResolve<meta::IEventsLaunchController>());
    if (windows.Current() == ui::EWindowType::MainWindow && (!queue || queue->Queue().empty()))
      windows.OpenSingle(ui::EWindowType::Health);
    p.Step();
  }
  error = "the chain's lives were not bought; tokens " + std::to_string(tokens());
  return false;
}

bool TrainRests(Player& p) {
  if (!p.SceneRuns(app::ESceneType::MetaTrain) || p.Project().Resolve<app::ICurtainsController>().IsPlaying())
    return false;
  auto& windows = p.Scene().Resolve<ui::IUiController>();
  return !windows.IsWindowSwitching() && windows.Current() == ui::EWindowType::MainWindow;
}

// Home at rest; unless the save already holds the box paid, the train's icon into the
// dining car, whatever its start shows passed (the lives window, the served table's box
// and its reward window), the next table's level played and won, and the car again at
// rest with the box at the new progress paid.
bool PlayATrainLevelToItsBox(Player& p, FlowBot& bot, std::string& error) {
  auto& train = p.Project().Resolve<events::IEventTrainStorage>();
  if (!bot.RunUntil([] { return true; }, error)) return false;
  const auto paid = [&] { return train.LastRewardedProgress() >= 2 && train.LastAnimatedProgress() >= 2; };
  for (int frames = 0; frames < 60 * 60 * 10; ++frames) {
    if (paid() && TrainRests(p)) {
      p.Step(60);
      return true;
    }
    app::SceneContext* scene = p.game().CurrentScene();
    if (!scene || !scene->IsRunning() || p.Project().Resolve<app::ICurtainsController>().IsPlaying()) {
      p.Step();
      continue;
    }
    if (p.SceneRuns(app::ESceneType::CoreTrain)) {
      bot.Act();
      continue;
    }
    if (p.SceneRuns(app::ESceneType::MetaStory)) {
      if (p.TakesTouch(p.Shown("EventTrainPanel")))
        p.Tap(*p.Shown("EventTrainPanel"));
      else
        p.Step();
      continue;
    }
    if (!p.SceneRuns(app::ESceneType::MetaTrain)) {
      p.Step();
      continue;
    }
    auto& windows = p.Scene().Resolve<ui::IUiController>();
    if (windows.IsWindowSwitching()) {
      p.Step();
      continue;
    }
    switch (windows.Current()) {
      case ui::EWindowType::MainWindow:
        if (!paid() && train.Progress() < 2) {
          engine::GameObject* table = p.Scene().Resolve<events::EventTrainSceneView>().Table(train.Progress() + 1);
          if (table && p.TakesTouch(table)) {
            p.Tap(*table);
            continue;
          }
        }
        break;
      case ui::EWindowType::PlayLevel:
        if (auto* play = p.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
            play && p.TakesTouch(&play->Owner())) {
          p.Tap(play->Owner());
          continue;
        }
        break;
      case ui::EWindowType::RewardUniversal:
      case ui::EWindowType::EventTrainTutor:
        p.Step(30);
        p.TapAt({270, 480});
        continue;
      case ui::EWindowType::Health:
        p.Step(30);
        windows.BackOnce();
        continue;
      default: break;
    }
    p.Step();
  }
  error = "the train's box at 2 was not paid; progress " + std::to_string(train.Progress()) + ", shown " +
          std::to_string(train.LastAnimatedProgress()) + ", paid " + std::to_string(train.LastRewardedProgress());
  return false;
}

// From home into the chain's home; the chain's next level played to its win (a move, then
// won), back in the chain's home, where the milestone it earned is paid and its reward
// window taken; done at rest there with the milestone paid.
bool WinAChainLevelToItsMilestone(Player& p, FlowBot& bot, std::string& error) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& chain = p.Project().Resolve<events::IEventChainStorage>();
  const int milestone = 3;
  p.Project().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaChain);
  for (int frames = 0; frames < 60 * 120; ++frames) {
    if (p.SceneRuns(app::ESceneType::CoreChain)) {
      WinOnceAMoveIsMade(p);
      bot.Act();
      continue;
    }
    if (!SceneSettled(p, app::ESceneType::MetaChain)) {
      p.Step();
      continue;
    }
    auto& windows = p.Scene().Resolve<ui::IUiController>();
    if (windows.Current() == ui::EWindowType::RewardUniversal) {
      p.Step(30);
      p.TapAt({270, 480});
      continue;
    }
    if (windows.Current() == ui::EWindowType::PlayLevel) {
      auto* button = p.Scene().Resolve<board::PlayLevelWindowLazyView>().Get().CurrentVariant().ButtonPlay();
      if (button && p.TakesTouch(&button->Owner()))
        p.Tap(button->Owner());
      else
        p.Step();
      continue;
    }
    if (windows.Current() != ui::EWindowType::MainWindow) {
      p.Step();
      continue;
    }
    auto* queue = dynamic_cast<meta::EventsLaunchController*>(p.Scene().TryResolve<meta::IEventsLaunchController>());
    if (queue && !queue->Queue().empty()) {
      p.Step();
      continue;
    }
    if (chain.Progress() >= milestone && chain.LastRewardedProgress() >= milestone &&
        p.Project().Resolve<economy::IRewardMemoryStorage>().RecordedRewards().empty()) {
      p.Step(30);
      return true;
    }
    if (chain.Progress() < milestone && p.TakesTouch("EventChainPlayPanel")) {
      p.Tap(*p.Shown("EventChainPlayPanel"));
      p.Step();
      continue;
    }
    p.Step();
  }
  error = "the chain's level was not won to its milestone; progress " + std::to_string(chain.Progress()) +
          ", paid to " + std::to_string(chain.LastRewardedProgress());
  return false;
}

// How a story level is lost after its first move.
enum class ELoss { OutOfMoves, Quit };

// The next story level begun and lost after a move, as `how` says: its moves cut to one
// so they run out and the extra moves declined, or quit from its settings; every
// confirmation the level asks for (a progress-loss warning holds the first back) given;
// then the level played again and won; home. Lost only while the duck's streak stands at
// `from`, so an attempt a kill already counted lost is not lost a second time.
bool LoseAStoryLevelThenWin(Player& p, FlowBot& bot, ELoss how, int from, std::string& error) {
  auto& duck = p.Project().Resolve<events::IEventDuckStateStorage>();
  const int limit = p.Frames() + 60 * 60 * 10;
  bool cut = false;
  bool quitAsked = false;
  while (duck.StreakProgress() == from) {
    if (p.Frames() > limit) {
      error = "the story level was not lost";
      return false;
    }
    if (!p.SceneRuns(app::ESceneType::CoreStory)) {
      bot.Act();
      continue;
    }
    auto& scene = p.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    auto& goals = scene.Resolve<board::ILevelGoalModel>();
    const bool resting = !windows.IsWindowSwitching();
    // The window's button that gives the level up, once it takes a touch.
    auto giveUp = [&](const char* window, const char* button) {
      auto* shown = p.Shown(window);
      auto* target = shown ? ShownBelow(*shown, button) : nullptr;
      if (p.TakesTouch(target))
        p.Tap(*target);
      else
        p.Step();
    };
    if (resting && windows.Current() == ui::EWindowType::BuyMoves) {
      giveUp("BuyMovesWindow", "ButtonClose");
      continue;
    }
    if (resting && windows.Current() == ui::EWindowType::CoreQuit) {
      giveUp("CoreQuitWindow", "ButtonConfirm");
      continue;
    }
    if (resting && windows.Current() == ui::EWindowType::MainWindow && testing::BoardAtRest(scene)) {
      if (how == ELoss::OutOfMoves && !cut) {
        goals.SetMoves(1);
        cut = true;
      }
      if (how == ELoss::Quit && !quitAsked && goals.UsedMoves() >= 1) {
        scene.Resolve<board::ISettingsWindow>().OnQuitClick.Raise();
        quitAsked = true;
        continue;
      }
    }
    bot.Act();
  }
  return bot.Run(error);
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

// The coin balance saved in `dir`.
int SavedCoins(const fs::path& dir) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
  EXPECT_TRUE(opened) << opened.error;
  economy::CurrencyData currencies;
  if (!opened || !economy::ReadRecord(opened.store->GetString("CurrencyData"), currencies)) return -1;
  return currencies[economy::ECurrencyType::Coin].Quantity();
}

// The story levels counted into the saved story chests' run; -1 without one.
// The record saved under `key` in `dir`; none when it does not read.
template <typename Data>
std::optional<Data> SavedRecord(const fs::path& dir, const char* key) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
  EXPECT_TRUE(opened) << opened.error;
  Data record;
  if (!opened || !events::ReadRecord(opened.store->GetString(key), record)) return std::nullopt;
  return record;
}

int SavedStoryProgress(const fs::path& dir) {
  const auto run =
      SavedRecord<events::EventStoryProgressStorageData>(dir, events::EventStoryProgressStorage::StorageKey);
  return run ? run->Progress : -1;
}

int SavedDuckStreak(const fs::path& dir) {
  const auto run = SavedRecord<events::EventDuckStateStorageData>(dir, events::EventDuckStateStorage::StorageKey);
  return run ? run->StreakProgress : -1;
}

// The offset that puts the game's clock, which starts at the tests' fixed moment, at `moment`.
std::int64_t OffsetTo(engine::DateTime moment) {
  return (moment.Ticks() - fakes::GameClockStart().Ticks()) / engine::TimeSpan::TicksPerSecond;
}

// Whether the flow of that name is killed: DINER_KILL_ONLY unset, or one of its texts
// (split at '|'; names hold commas) in the name.
bool KilledHere(std::string_view name) {
  const char* only = std::getenv("DINER_KILL_ONLY");
  if (!only) return true;
  for (std::string_view texts = only;;) {
    const std::size_t bar = texts.find('|');
    if (name.find(texts.substr(0, bar)) != std::string_view::npos) return true;
    if (bar == std::string_view::npos) return false;
    texts.remove_prefix(bar + 1);
  }
}

// Rows at once: one per core by default (the table runs mostly alone, at the end of a run).
int KillJobs() {
  const char* text = std::getenv("DINER_KILL_JOBS");
  const int jobs = text ? std::atoi(text) : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(jobs, 1, 32);
}

int ThreadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  return -1;
}

class KillTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("diner_kill_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // Every row is a forked game. What a game process reads once and keeps (content files,
    // templates, the walkable ground) is read here, before the forks, by one game that
    // plays the first level: each row then starts as a process's next game does.
    {
      const fs::path warm = root / "warm";
      fs::create_directories(warm);
      SetClockOffset(warm, MiddayOffset());
      Player player(warm);
      FlowBot bot(player, 2, kSceneSeed);
      std::string error;
      if (!bot.Run(error)) std::fprintf(stderr, "the kill table's first game: %s\n", error.c_str());
    }
    fs::remove_all(root / "warm");
    meta::LoadHomeNavigation(std::string(DINER_CONTENT_DIR) + "/events/train/navigation.json");
    // A fork copies only its own thread: one left running would leave its locks held.
    if (ThreadCount() != 1) {
      std::fprintf(stderr, "the kill table forks with %d threads running\n", ThreadCount());
      std::abort();
    }
  }
  static void TearDownTestSuite() {
    // A test that stopped early leaves rows running in the folder.
    rows.WaitAll();
    checkedFlows.clear();
    fs::remove_all(root);
  }

  // The uninterrupted run: its result and its write count. Its folder is kept as the
  // start of the flows that follow it.
  static Outcome Reference(const Flow& flow, const fs::path& start, const fs::path& end) {
    CopyFolder(start, end);
    const fs::path file = root / (std::string(flow.name) + ".reference");
    const int status = WaitFor(Spawn([&] { RunFlowInChild(flow, end, 0, file); }, file));
    Outcome outcome = ReadOutcome(file);
    if (outcome.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      outcome.error = "the reference run ended: " + testing::StatusText(status);
    return outcome;
  }

  // A flow whose rows are spawned; judged once all its rows are back.
  struct CheckedFlow {
    Flow flow;
    Outcome reference;
    std::map<int, Outcome> outcomes;
  };
  using RowKey = std::pair<CheckedFlow*, int>;

  static fs::path RowFile(const Flow& flow, int n) { return root / (std::string(flow.name) + "." + std::to_string(n)); }

  // Files a row's outcome once its process has ended; a row that ended otherwise than
  // through its outcome, or was lost, is a wrong outcome that says so.
  static void RowDone(const RowKey& key, std::optional<int> status) {
    auto& [checked, n] = key;
    Outcome outcome = ReadOutcome(RowFile(checked->flow, n));
    if (!status)
      outcome.error = "the row's process was lost: no child was left to wait for";
    else if (outcome.error.empty() && !(WIFEXITED(*status) && WEXITSTATUS(*status) == 0))
      outcome.error = "the row " + testing::StatusText(*status);
    checked->outcomes[n] = std::move(outcome);
  }

  // Spawns a row per write, killed before that write; the rows run on while the next flows
  // are prepared and their references played, so no core waits for a flow's last rows.
  // The rows copy the flow's start from a copy of their own, taken here: the test body
  // goes on reading and copying the start folder itself, and opening a store creates and
  // removes files beside it, which a copy running at that moment would trip over.
  static void KillEveryWrite(CheckedFlow& checked, const fs::path& start, int writes) {
    const fs::path frozen = root / (std::string(checked.flow.name) + ".start");
    CopyFolder(start, frozen);
    for (int n = 1; n <= writes; ++n)
      rows.Start(
          {&checked, n}, [&checked, frozen, n] { KillAndRestart(checked.flow, frozen, n); },
          [&checked, n](const std::string& message) {
            Outcome failed;
            failed.error = message;
            WriteOutcome(RowFile(checked.flow, n), failed);
          });
  }

  // One row of the table, in its own process: the killed run, then the restart.
  [[noreturn]] static void KillAndRestart(const Flow& flow, const fs::path& start, int n) {
    const std::string tag = std::string(flow.name) + "." + std::to_string(n);
    const fs::path dir = root / tag;
    const fs::path file = root / tag;
    CopyFolder(start, dir / "data");
    const int killed = WaitFor(Spawn([&] { RunFlowInChild(flow, dir / "data", n, dir / "killed"); }, dir / "killed"));
    if (!WIFSIGNALED(killed) || WTERMSIG(killed) != SIGKILL) {
      Outcome failed = ReadOutcome(dir / "killed");
      if (failed.error.empty()) failed.error = "the killed run was not killed (it " + testing::StatusText(killed) + ")";
      fs::remove_all(dir);
      WriteOutcome(file, failed);
      _exit(2);
    }
    const int status =
        WaitFor(Spawn([&] { RunFlowInChild(flow, dir / "data", 0, dir / "restarted"); }, dir / "restarted"));
    Outcome restarted = ReadOutcome(dir / "restarted");
    if (restarted.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      restarted.error = "the restart " + testing::StatusText(status);
    fs::remove_all(dir);
    WriteOutcome(file, restarted);
    _exit(0);
  }

  // Every write killed once; each outcome the reference's. The reference's end is ready at
  // once as the next flows' start; the rows are judged in JudgeRows.
  static void CheckFlow(const Flow& flow, const fs::path& start, const fs::path& end) {
    const Outcome reference = Reference(flow, start, end);
    if (!reference.error.empty() || reference.writes == 0) {
      ADD_FAILURE() << flow.name << ": " << (reference.error.empty() ? "no write" : reference.error);
      ++flows;
      ++wrongOutcomes;
      return;
    }
    if (!KilledHere(flow.name)) return;
    if (std::getenv("DINER_KILL_TRACE"))
      for (std::size_t i = 0; i < reference.keys.size(); ++i)
        std::printf("  write %zu: %s\n", i + 1, reference.keys[i].c_str());
    checkedFlows.push_back(std::make_unique<CheckedFlow>(CheckedFlow{flow, reference, {}}));
    KillEveryWrite(*checkedFlows.back(), start, reference.writes);
  }

  // Waits for every row and compares each flow's outcomes with its reference.
  static void JudgeRows() {
    rows.WaitAll();
    for (const auto& checked : checkedFlows) {
      const Flow& flow = checked->flow;
      const Outcome& reference = checked->reference;
      int wrong = 0;
      int replays = 0;
      for (const auto& [n, outcome] : checked->outcomes) {
        bool replayed = false;
        Outcome wanted = Expected(reference, outcome, flow.fillsLives, replayed);
        if (!flow.countsDuck) wanted.duckStreak = outcome.duckStreak;
        replays += replayed;
        // Only a pause holds the duck's loss in reserve; the flows never pause, so a kill
        // must find none saved.
        std::string error = outcome.error;
        if (flow.countsDuck && error.empty() && outcome.duckReservedAtStart)
          error = "a kill with no pause left the duck's loss in reserve";
        if (error.empty() && SameResult(outcome, wanted)) continue;
        ++wrong;
        const std::string key = n <= static_cast<int>(reference.keys.size()) ? reference.keys[n - 1] : "?";
        ADD_FAILURE() << flow.name << ", killed before write " << n << " (" << key
                      << "): " << (error.empty() ? outcome.Text() : error) << "; expected " << wanted.Text();
      }
      std::printf("[ kill table ] %s: %d kills, %d wrong (%d of them played a level again); %s\n", flow.name,
                  static_cast<int>(checked->outcomes.size()), wrong, replays, reference.Text().c_str());
      EXPECT_EQ(static_cast<int>(checked->outcomes.size()), reference.writes) << flow.name;
      ++flows;
      kills += static_cast<int>(checked->outcomes.size());
      wrongOutcomes += wrong;
    }
    checkedFlows.clear();
  }

  // The game on `dir` played on to story level `level` (0: started only) and left at home
  // at rest, where `then` changes what it should.
  static void PlayTo(const fs::path& dir, int level, const std::function<void(Player&)>& then = {}) {
    const int status = WaitFor(Spawn([&] {
      engine::Log::SetStderrLevel(engine::LogLevel::Exception);
      Player player(dir);
      FlowBot bot(player, level, kSceneSeed);
      std::string error;
      if (!bot.Run(error)) _exit(2);
      if (then) then(player);
      _exit(0);
    }));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not come to rest at level " << level;
  }

  // The game on `dir` started twice and left at home at rest, so what a first start
  // presents once (a season's opening, whose golden-pass offer stops the rest of that
  // start's launch queue) is over, and a restart after a kill starts nothing new.
  static void SettleAtHome(const fs::path& dir) {
    for (int start = 0; start < 2 && !HasFatalFailure(); ++start) PlayTo(dir, 0);
  }

  // A game on `dir` at home with the Parlor's event running and `tokens` tokens, as the
  // event's start and a few levels leave it.
  static void StartTheRoomEvent(const fs::path& dir, std::int32_t tokens = 50) {
    PlayTo(dir, 0, [tokens](Player& player) {
      player.Scene().Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
      player.Project().Resolve<events::IEventRoomStorage>().SetIsShowedStartEventRoomCutScene(true);
      auto& currency = player.Project().Resolve<economy::ICurrencyStorage>();
      currency.AddCurrency(economy::ECurrencyType::EventRoomToken,
                           tokens - currency.GetCurrency(economy::ECurrencyType::EventRoomToken));
    });
  }

  // A game on `dir` at home with a competition run (started from the console, lasting
  // three days) in `state` and `stage`, `pending` points won in levels and `balance`
  // counted.
  static void StartTheCompetition(const fs::path& dir, events::EEventCompetitionState state, int stage, int pending,
                                  int balance) {
    PlayTo(dir, 0, [=](Player& player) {
      player.Scene().Resolve<events::IEventCompetitionController>().ForceStartDebugEvent(72);
      auto& competition = player.Project().Resolve<events::IEventCompetitionStorage>();
      competition.SetEventState(state);
      competition.SetCurrentStage(stage);
      competition.SetReceivedScores(pending);
      player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::CompetitionEventScore,
                                                                        balance);
    });
  }

  static fs::path root;
  static std::vector<std::unique_ptr<CheckedFlow>> checkedFlows;
  // The rows still running, each named by its flow and write.
  static testing::ForkedRows<RowKey> rows;
  static int flows;
  static int kills;
  static int wrongOutcomes;
};

fs::path KillTable::root;
std::vector<std::unique_ptr<KillTable::CheckedFlow>> KillTable::checkedFlows;
testing::ForkedRows<KillTable::RowKey> KillTable::rows(KillJobs(), &KillTable::RowDone);
int KillTable::flows = 0;
int KillTable::kills = 0;
int KillTable::wrongOutcomes = 0;

TEST_F(KillTable, EveryWriteOfTheFlowsKilledOnceGivesTheUninterruptedResult) {
  const fs::path fresh = root / "fresh";
  fs::create_directories(fresh);
  const std::int64_t midday = MiddayOffset();
  SetClockOffset(fresh, midday);

  const Flow firstSession{"first session", 2, {}};
  CheckFlow(firstSession, fresh, root / "after first session");
  if (HasFailure()) return;
  const fs::path afterFirst = root / "after first session";

  const Flow secondLevel{"second level", 3, {}};
  CheckFlow(secondLevel, afterFirst, root / "after second level");

  // Stars enough for the next task, which the journal offers at the next start.
  const fs::path starsToPay = root / "stars to pay";
  CopyFolder(root / "after second level", starsToPay);
  PlayTo(starsToPay, 0, [](Player& player) {
    player.Project().Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Star, 4);
  });
  if (HasFatalFailure()) return;
  const Flow questPaid{"quest task paid with stars", 3, PayAQuestWithStars};
  CheckFlow(questPaid, starsToPay, root / "after quest paid");

  // A day and two hours later: the streak's second day and the missed-day reward.
  const fs::path nextDay = root / "next day";
  CopyFolder(afterFirst, nextDay);
  SetClockOffset(nextDay, midday + 26 * 3600);
  const Flow dayReward{"next day", 2, {}};
  CheckFlow(dayReward, nextDay, root / "after next day");

  const Flow homePurchase{"coin pack bought at home", 2, BuyACoinPackAtHome};
  CheckFlow(homePurchase, afterFirst, root / "after home purchase");

  // The bundle's infinite lives fill the lives.
  const Flow levelPurchase{"starter bundle bought in a level out of moves", 3, BuyTheStarterBundleOutOfMoves, true};
  CheckFlow(levelPurchase, afterFirst, root / "after level purchase");

  // Far enough for the battle pass, in the middle of its first season, the room event due too.
  const fs::path passOnSale = root / "pass on sale";
  CopyFolder(afterFirst, passOnSale);
  ASSERT_TRUE(testing::RaiseLevel(passOnSale, 6));
  if (HasFatalFailure()) return;
  SetClockOffset(passOnSale, OffsetTo(engine::DateTime(2026, 12, 28, 12, 0, 0)));
  SettleAtHome(passOnSale);
  if (HasFatalFailure()) return;
  const Flow goldenPass{"golden pass bought at home", 6, BuyTheGoldenPass};
  CheckFlow(goldenPass, passOnSale, root / "after golden pass");

  // Two levels more earn the first step of the season's track.
  const fs::path stepReached = root / "step reached";
  CopyFolder(root / "after golden pass", stepReached);
  PlayTo(stepReached, 8);
  if (HasFatalFailure()) return;
  const Flow passClaim{"battle-pass rewards claimed", 8, ClaimTheBattlePassRewards};
  CheckFlow(passClaim, stepReached, root / "after pass claim");

  const Flow passContent{"battle-pass decor and pet claimed", 6, ClaimTheBattlePassContent};
  CheckFlow(passContent, root / "after golden pass", root / "after pass content");

  const Flow passTakeAll{"battle-pass rewards taken from the console", 6, TakeAllBattlePassRewardsFromTheConsole};
  CheckFlow(passTakeAll, root / "after golden pass", root / "after pass take all");

  // The fourth step's points earned, then the clock past the winter season's end.
  const fs::path passEnded = root / "pass ended";
  CopyFolder(root / "after golden pass", passEnded);
  PlayTo(passEnded, 0, [](Player& player) {
    player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::BattlePassScore, 200);
  });
  if (HasFatalFailure()) return;
  SetClockOffset(passEnded, OffsetTo(engine::DateTime(2027, 2, 1, 0, 10, 0)));
  const Flow passEnd{"battle-pass season's end with its design and pet ready", 6,
                     EndTheBattlePassSeasonWithItsContentReady};
  CheckFlow(passEnd, passEnded, root / "after pass end");

  // The Parlor's event started, then the clock past its end: the next home start ends it
  // and exchanges the 50 tokens left.
  const fs::path roomEnded = root / "room ended";
  CopyFolder(afterFirst, roomEnded);
  StartTheRoomEvent(roomEnded);
  if (HasFatalFailure()) return;
  SetClockOffset(roomEnded, midday + 5 * 86400);
  const Flow roomEnd{"room event's end with its exchange", 2, EndTheRoomEvent};
  CheckFlow(roomEnd, roomEnded, root / "after room end");

  // The Parlor running, no tokens yet: the next story level played from the room pays them.
  const fs::path roomPlay = root / "room play";
  CopyFolder(afterFirst, roomPlay);
  StartTheRoomEvent(roomPlay, 0);
  if (HasFatalFailure()) return;
  const Flow roomLevel{"story level won from the room with its tokens", 3, PlayALevelFromTheRoom};
  CheckFlow(roomLevel, roomPlay, root / "after room level");

  // The competition: points won in levels counted at home, the stage-1 goal reached and
  // its reward taken, and, past the run's end and its calculation, the reward by place.
  const fs::path boostPending = root / "boost pending";
  CopyFolder(passOnSale, boostPending);
  StartTheCompetition(boostPending, events::EEventCompetitionState::FirstStageScoring, 0, 40, 20);
  if (HasFatalFailure()) return;
  const Flow boostCounted{"competition's pending points counted", 6, CountTheCompetitionPoints};
  CheckFlow(boostCounted, boostPending, root / "after boost counted");

  // A story level won while the run scores: its points saved with the win, counted at home
  // (the second level, before the room event, whose marks a replay does not repeat).
  const fs::path boostLevel = root / "boost level";
  CopyFolder(afterFirst, boostLevel);
  StartTheCompetition(boostLevel, events::EEventCompetitionState::FirstStageScoring, 0, 0, 0);
  if (HasFatalFailure()) return;
  const Flow boostScored{"story level won while the competition scores", 3, {}};
  CheckFlow(boostScored, boostLevel, root / "after boost level");

  const fs::path boostGoal = root / "boost goal";
  CopyFolder(passOnSale, boostGoal);
  StartTheCompetition(boostGoal, events::EEventCompetitionState::FirstStageScoring, 0, 160, 0);
  if (HasFatalFailure()) return;
  const Flow boostStage{"competition's stage-1 reward", 6, TakeTheCompetitionStageReward};
  CheckFlow(boostStage, boostGoal, root / "after boost stage");

  const fs::path boostEnded = root / "boost ended";
  CopyFolder(passOnSale, boostEnded);
  StartTheCompetition(boostEnded, events::EEventCompetitionState::SecondStageScoring, 1, 0, 5000);
  if (HasFatalFailure()) return;
  SetClockOffset(boostEnded, OffsetTo(engine::DateTime(2026, 12, 28, 12, 0)) + 4 * 86400);
  const Flow boostPlace{"competition's reward by place", 6, TakeTheCompetitionPlaceReward};
  CheckFlow(boostPlace, boostEnded, root / "after boost place");

  // A train run forced from the console, its start window left behind: a train level's
  // life taken at the first move and given back by the win.
  const fs::path trainAttempt = root / "train attempt";
  CopyFolder(afterFirst, trainAttempt);
  PlayTo(trainAttempt, 0, [](Player& player) {
    player.Scene().Resolve<events::IEventTrainForceStartController>().ForceStart();
    player.Project().Resolve<events::IEventTrainStorage>().SetMetaStartAutoShowTime(
        player.Project().Resolve<app::IDateTimeProvider>().GetCurrentTime());
  });
  if (HasFatalFailure()) return;
  const Flow trainLife{"train life taken and given back by a won train level", 2, PlayATrainAttemptToItsWin};
  CheckFlow(trainLife, trainAttempt, root / "after train attempt");

  // The same run with no train life left: all its lives bought for coins, the coins and
  // the lives together.
  const fs::path trainNoLives = root / "train no lives";
  CopyFolder(trainAttempt, trainNoLives);
  PlayTo(trainNoLives, 0, [](Player& player) {
    player.Project().Resolve<events::IEventTrainStorage>().SetLives(0);
    player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::Coin, 5000);
  });
  if (HasFatalFailure()) return;
  const Flow trainLivesBought{"train lives bought with coins", 2, BuyTheTrainLives};
  CheckFlow(trainLivesBought, trainNoLives, root / "after train lives");

  // The money box started from the console (its opening level lies far ahead), a level
  // won into it, and, filled past its first milestone, bought at home.
  const fs::path boxRunning = root / "box running";
  CopyFolder(afterFirst, boxRunning);
  PlayTo(boxRunning, 0, [](Player& player) {
    player.Scene().Resolve<events::Meta::IEventMoneyBoxController>().ForceStartDebugEvent();
  });
  if (HasFatalFailure()) return;
  const Flow boxFilled{"story level won into the money box", 3, {}};
  CheckFlow(boxFilled, boxRunning, root / "after box filled");

  const fs::path boxFull = root / "box full";
  CopyFolder(boxRunning, boxFull);
  PlayTo(boxFull, 0,
         [](Player& player) { player.Project().Resolve<events::IEventMoneyBoxStorage>().SetAccumulatedMoney(450); });
  if (HasFatalFailure()) return;
  const Flow boxBought{"money box bought at home", 2, BuyTheMoneyBox};
  CheckFlow(boxBought, boxFull, root / "after box bought");

  // A double-coins run (past level 2, on a Wednesday of its weekly windows, its window
  // shown and the day's rewards taken): the coin pack bought at home grants twice its
  // coins, once, however the purchase is killed.
  const fs::path doubleCoins = root / "double coins";
  CopyFolder(root / "after second level", doubleCoins);
  SetClockOffset(doubleCoins, OffsetTo(engine::DateTime(2027, 1, 13, 12, 0, 0)));
  SettleAtHome(doubleCoins);
  if (HasFatalFailure()) return;
  const Flow doubledPurchase{"coin pack bought at home while its coins are doubled", 3, BuyACoinPackAtHome};
  CheckFlow(doubledPurchase, doubleCoins, root / "after doubled purchase");
  const int plain = SavedCoins(root / "after home purchase") - SavedCoins(afterFirst);
  EXPECT_GT(plain, 0);
  EXPECT_EQ(SavedCoins(root / "after doubled purchase") - SavedCoins(doubleCoins), 2 * plain)
      << "the pack bought during the run was not credited twice its coins, once";

  // The train run with its chain of easy levels and one table won: the next table's level
  // won in the train's level scene, its progress counted with the win and the reward box
  // standing at the new progress paid, each exactly once.
  const fs::path trainBox = root / "train box";
  CopyFolder(trainAttempt, trainBox);
  PlayTo(trainBox, 0, [](Player& player) {
    auto& train = player.Project().Resolve<events::IEventTrainStorage>();
    train.SetLevels({"QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3", "QZ_4", "QZ_2", "QZ_3"});
    train.SetProgress(1);
    train.SetLastAnimatedProgress(1);
    train.SetLastRewardedProgress(0);
    train.SetIsAutoTutorialShowed(true);
  });
  if (HasFatalFailure()) return;
  const Flow trainWon{"train level won with its progress and the box at it paid", 2, PlayATrainLevelToItsBox};
  CheckFlow(trainWon, trainBox, root / "after train box");

  // The story chests' first run, met past level 6 and one win into it: the next story level
  // won reaches its first milestone, whose chest the level pays; a kill anywhere counts
  // the win once and pays the chest once, in the level or at the next home start.
  const fs::path storyChest = root / "story chest";
  CopyFolder(stepReached, storyChest);
  const Flow storyMilestone{"story level won to the story chests' first milestone", 9, {}};
  CheckFlow(storyMilestone, storyChest, root / "after story chest");
  EXPECT_EQ(SavedStoryProgress(root / "after story chest"), 2) << "the win was not counted once into the run";

  // A chain run forced from the console two levels on, its window, tutorial and first
  // visit's lives behind: its
  // third level won from the chain's home advances the run once, and the milestone of
  // that level is paid once.
  const fs::path chainRun = root / "chain run";
  CopyFolder(afterFirst, chainRun);
  PlayTo(chainRun, 0, [](Player& player) {
    player.Scene().Resolve<events::IEventChainController>().ForceStartDebugChain(0);
    auto& chain = player.Project().Resolve<events::IEventChainStorage>();
    chain.SetProgress(2);
    chain.SetLastRewardedProgress(0);
    chain.SetEventWindowTutorialShown(true);
    const engine::DateTime now = player.Project().Resolve<app::IDateTimeProvider>().GetCurrentTime();
    chain.SetLastTimeMetaWindowShowed(now);
    // The run's lives filled as its first visit fills them.
    chain.SetLastTimeHealthRestore(now);
    player.Project().Resolve<economy::ICurrencyStorage>().SetCurrency(economy::ECurrencyType::ChainEventToken, 5);
  });
  if (HasFatalFailure()) return;
  const Flow chainWin{"chain level won with its progress and milestone paid once", 2, WinAChainLevelToItsMilestone};
  CheckFlow(chainWin, chainRun, root / "after chain win");

  // The same run with no token left: the chain's lives bought for coins in its lives
  // window, the coins and the tokens together.
  const fs::path chainNoLives = root / "chain no lives";
  CopyFolder(chainRun, chainNoLives);
  PlayTo(chainNoLives, 0, [](Player& player) {
    auto& currencies = player.Project().Resolve<economy::ICurrencyStorage>();
    currencies.SetCurrency(economy::ECurrencyType::ChainEventToken, 0);
    currencies.SetCurrency(economy::ECurrencyType::Coin, 5000);
  });
  if (HasFatalFailure()) return;
  const Flow chainLivesBought{"chain lives bought with coins", 2, BuyTheChainLives};
  CheckFlow(chainLivesBought, chainNoLives, root / "after chain lives");

  // A chest run started from the console: first its chain two levels on, whose next level
  // won from the chest window reaches the first chest's step, ends at home and opens that
  // chest; then the chest ready at a home start. The level's coins, its step and the
  // chest's items are each counted once however the run is killed.
  const fs::path chestRun = root / "chest run";
  CopyFolder(afterFirst, chestRun);
  PlayTo(chestRun, 0, [](Player& player) {
    player.Scene().Resolve<events::IEventChestController>().ForceStartEvent();
    auto& chest = player.Project().Resolve<events::IEventChestStorage>();
    chest.SetProgress(2);
    chest.SetSkipTutorialArrow(true);
  });
  if (HasFatalFailure()) return;
  const Flow chestLevel{
      "chest level won with its coins and step, and its chest opened", 2,
      [](Player& p, FlowBot& bot, std::string& error) { return WinAChestLevelToItsChest(p, bot, error); }};
  CheckFlow(chestLevel, chestRun, root / "after chest level");

  const fs::path chestReady = root / "chest ready";
  CopyFolder(chestRun, chestReady);
  PlayTo(chestReady, 0, [](Player& player) { player.Project().Resolve<events::IEventChestStorage>().SetProgress(3); });
  if (HasFatalFailure()) return;
  const Flow chestOpened{"chest opened at home with its items paid once", 2, OpenTheReadyChest};
  CheckFlow(chestOpened, chestReady, root / "after chest opened");

  // The duck's run, met past level 6 with its window closed, its streak back at the start:
  // the next story level won counts one step, once, whatever the kill (a kill inside the
  // level's attempt loses no step, and the replay's win is the step).
  const fs::path duckRun = root / "duck run";
  CopyFolder(stepReached, duckRun);
  PlayTo(duckRun, 0, [](Player& player) {
    auto& duck = player.Project().Resolve<events::IEventDuckStateStorage>();
    EXPECT_TRUE(duck.IsRunning()) << "no duck run past level 6";
    duck.SetStreakProgress(0);
  });
  if (HasFatalFailure()) return;
  const Flow duckWin{"story level won in the duck's run, its step counted once", 9, {}, false, true};
  CheckFlow(duckWin, duckRun, root / "after duck win");
  EXPECT_EQ(SavedDuckStreak(root / "after duck win"), 1) << "the win was not counted once into the streak";

  // The duck's run three steps up (its week's rules send a lost level back to the start):
  // the next story level lost, out of moves or quit after a move, drops the streak once
  // and its life once whatever the kill; the level is then won, one step up.
  for (const ELoss how : {ELoss::OutOfMoves, ELoss::Quit}) {
    const bool quit = how == ELoss::Quit;
    const fs::path duckHigh = root / (quit ? "duck quit" : "duck lost");
    CopyFolder(duckRun, duckHigh);
    PlayTo(duckHigh, 0,
           [](Player& player) { player.Project().Resolve<events::IEventDuckStateStorage>().SetStreakProgress(3); });
    if (HasFatalFailure()) return;
    const Flow duckLoss{
        quit ? "story level quit in the duck's run, its streak dropped once"
             : "story level lost in the duck's run, its streak dropped once",
        9, [how](Player& p, FlowBot& bot, std::string& error) { return LoseAStoryLevelThenWin(p, bot, how, 3, error); },
        false, true};
    CheckFlow(duckLoss, duckHigh, root / (quit ? "after duck quit" : "after duck lost"));
    EXPECT_EQ(SavedDuckStreak(root / (quit ? "after duck quit" : "after duck lost")), 1)
        << "the loss did not send the streak back to the start before the win";
  }

  // Two steps up, the next story level won: three, whatever the kill (a kill inside the
  // level after its first move, with no pause, loses no step; the replay's win makes three).
  const fs::path duckStreak = root / "duck streak";
  CopyFolder(duckRun, duckStreak);
  PlayTo(duckStreak, 0,
         [](Player& player) { player.Project().Resolve<events::IEventDuckStateStorage>().SetStreakProgress(2); });
  if (HasFatalFailure()) return;
  const Flow duckAcross{"duck's streak across a kill in a won story level", 9, {}, false, true};
  CheckFlow(duckAcross, duckStreak, root / "after duck streak");
  EXPECT_EQ(SavedDuckStreak(root / "after duck streak"), 3) << "the win was not counted once onto the streak";

  // Connected on the start screen: the account's reward kept for the home scene and shown
  // there, once. Last, as its reference leaves its cloud beside the table's folders, while
  // each row's cloud is its own (beside the row's data folder).
  const fs::path connecting = root / "connecting";
  CopyFolder(root / "after second level", connecting);
  fs::remove_all(root / "diner-cloud");
  const Flow accountReward{"account reward of a start-screen connection", 3, ConnectOnTheStartScreen};
  CheckFlow(accountReward, connecting, root / "after connecting");

  // The golden pass paid in the winter season's last hours and not yet granted when the
  // game was killed; the next start, past the season's end, refunds it.
  const fs::path passPaidLate = root / "pass paid late";
  CopyFolder(passOnSale, passPaidLate);
  PlayTo(passPaidLate, 0, [](Player& player) {
    auto& store = player.Project().Resolve<shop::SandboxStoreStorage>();
    store.Edit().Transactions.push_back(
        {"sandbox-late", "battle_pass_premium", "battle_pass_premium", shop::EStoreTransactionState::Approved});
    store.Save();
  });
  if (HasFatalFailure()) return;
  SetClockOffset(passPaidLate, OffsetTo(engine::DateTime(2027, 2, 1, 0, 10, 0)));
  const Flow passRefused{"golden pass delivered after its season's end", 6, RefuseTheGoldenPassAfterTheSeasonsEnd};
  CheckFlow(passRefused, passPaidLate, root / "after pass refused");

  const Flow passContentWindow{"battle-pass decor and pet claimed by the main window's replay", 6,
                               ClaimTheBattlePassContentFromTheMainWindow};
  CheckFlow(passContentWindow, root / "after golden pass", root / "after pass content window");

  JudgeRows();
  std::printf("[ kill table ] %d flows, %d kills, %d wrong outcomes\n", flows, kills, wrongOutcomes);
}

// The table's own rows on a flow whose game throws, without the table's warm game.
class KillTableRows : public KillTable {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("diner_kill_rows_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
};

TEST_F(KillTableRows, ARowWhoseGameThrowsIsAWrongOutcomeWithItsMessageAndTheWaitEnds) {
  const fs::path start = root / "start";
  fs::create_directories(start);
  SetClockOffset(start, MiddayOffset());
  const Flow throwing{"flow whose game throws", 0, [](Player&, FlowBot&, std::string&) -> bool {
                        throw std::runtime_error("the fixture flow gave up");
                      }};
  CheckedFlow checked{throwing, {}, {}};
  KillEveryWrite(checked, start, 2);
  rows.WaitAll();
  ASSERT_EQ(checked.outcomes.size(), 2u);
  for (const auto& [n, outcome] : checked.outcomes)
    EXPECT_NE(outcome.error.find("the fixture flow gave up"), std::string::npos)
        << "row " << n << ": " << (outcome.error.empty() ? outcome.Text() : outcome.error);
}

// A forked row that ends itself, returns, throws, or whose process someone else reaped.
TEST(ForkedRows, ARowThatReturnsThrowsOrIsLostEndsFailingWithItsMessageAndTheWaitEnds) {
  const fs::path dir = fs::temp_directory_path() / ("diner_forked_rows_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::map<int, std::optional<int>> ended;
  testing::ForkedRows<int> rows(4, [&](const int& key, std::optional<int> status) { ended[key] = status; });
  const auto report = [&dir](int key) {
    return [&dir, key](const std::string& message) { std::ofstream(dir / std::to_string(key)) << message; };
  };
  const auto said = [&dir](int key) {
    std::ifstream in(dir / std::to_string(key));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  rows.Start(
      0, [] { _exit(0); }, report(0));
  rows.Start(
      1, [] {}, report(1));
  rows.Start(
      2, [] { throw std::runtime_error("row two gave up"); }, report(2));
  const pid_t lost = rows.Start(
      3, [] { _exit(0); }, report(3));
  testing::WaitForChild(lost);
  rows.WaitAll();

  ASSERT_EQ(ended.size(), 4u);
  ASSERT_TRUE(ended[0] && ended[1] && ended[2]);
  EXPECT_TRUE(WIFEXITED(*ended[0]) && WEXITSTATUS(*ended[0]) == 0);
  EXPECT_EQ(said(0), "");
  for (const int key : {1, 2}) EXPECT_TRUE(WIFEXITED(*ended[key]) && WEXITSTATUS(*ended[key]) == testing::kChildFailed);
  EXPECT_NE(said(1).find("returned"), std::string::npos) << said(1);
  EXPECT_NE(said(2).find("row two gave up"), std::string::npos) << said(2);
  EXPECT_FALSE(ended[3]) << "a row no wait can find is handed over as lost";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace composition
