// A task's cutscene cut short in the whole game. From one saved start (the first session
// played, the stars for the hall's sweeping there) the task is paid and its cutscene:
// played to its end; skipped at its first line; broken off by a switch to the level
// scene; or killed (SIGKILL) while it plays. Skipped, it saves what the played one saves;
// broken off or killed, the saved buildings, quests and stars are those of the start
// (the cutscene's changes never merge half), and after a restart the task is paid and
// played once, as if nothing had happened.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game_bot.h"
#include "game_player.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using testing::FlowBot;
using testing::Player;

// What is saved of the story and the buildings, read from the store of a closed game.
struct SavedStory {
  meta::BuildingsStateStorageData buildings;
  meta::QuestStorageData quests;
  meta::DayStateData day;
  std::string stars;

  static SavedStory Read(const fs::path& dir) {
    SavedStory saved;
    auto prefs = OpenPrefs(dir.string());
    EXPECT_TRUE(meta::ReadRecord(prefs->GetString(meta::BuildingsStateStorage::StorageKey), saved.buildings));
    EXPECT_TRUE(meta::ReadRecord(prefs->GetString(meta::QuestStorage::StorageKey), saved.quests));
    EXPECT_TRUE(meta::ReadRecord(prefs->GetString(meta::DayStateStorage::StorageKey), saved.day));
    saved.stars = prefs->GetString("CurrencyStorageData");
    return saved;
  }
  bool operator==(const SavedStory&) const = default;
};

constexpr std::int32_t kBreakSceneSeed = GameOptions::kScriptedRandomSeed;

int Stars(Player& player) {
  return player.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Star);
}

bool InDialog(Player& player) {
  return player.SceneRuns(app::ESceneType::MetaStory) &&
         player.Scene().Resolve<ui::IUiController>().Current() == ui::EWindowType::CharacterDialog;
}

// Plays from `dir` until the task is paid (its two stars spent) and home is at rest.
void PayTheTask(const fs::path& dir, bool skip, int* skipped = nullptr) {
  Player player(dir);
  FlowBot bot(player, 2, kBreakSceneSeed);
  if (skip) bot.SkipDialogs();
  std::string error;
  ASSERT_TRUE(bot.RunUntil([&] { return Stars(player) == 0; }, error)) << error;
  if (skipped) *skipped = bot.DialogsSkipped();
  // A skipped cutscene's reports, as their lists give.
  if (skip)
    testing::ExpectTheFlowWroteItsEvents(
        testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {}),
        testing::AnalyticsLists());
}

// Plays from `dir` until the task's cutscene talks.
bool PlayIntoTheCutscene(Player& player, FlowBot& bot) {
  for (int frame = 0; frame < 60 * 60 * 3 && !InDialog(player); ++frame) bot.Act();
  return InDialog(player);
}

class CutsceneBreak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("diner_cutscene_break_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "start");
    Player player(root / "start");
    FlowBot firstSession(player, 2, kBreakSceneSeed);
    std::string error;
    ASSERT_TRUE(firstSession.Run(error)) << error;
    // The stars of the next two levels.
    player.Project().Resolve<economy::ICurrencyStorage>().AddCurrency(economy::ECurrencyType::Star, 2);
    player.Step(30);
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  static fs::path Copy(const std::string& name) {
    const fs::path dir = root / name;
    fs::remove_all(dir);
    fs::copy(root / "start", dir, fs::copy_options::recursive);
    return dir;
  }

  static fs::path root;
};

fs::path CutsceneBreak::root;

TEST_F(CutsceneBreak, SkippedAtItsFirstLineItSavesWhatPlayedToItsEndSaves) {
  const SavedStory start = SavedStory::Read(root / "start");
  const fs::path played = Copy("played");
  PayTheTask(played, false);
  const fs::path skipped = Copy("skipped");
  int skips = 0;
  PayTheTask(skipped, true, &skips);
  EXPECT_GE(skips, 1) << "the cutscene was skipped";
  const SavedStory end = SavedStory::Read(played);
  EXPECT_FALSE(end.buildings == start.buildings) << "the task's cutscene changes the hall";
  EXPECT_NE(end.quests, start.quests);
  EXPECT_TRUE(SavedStory::Read(skipped) == end);
}

TEST_F(CutsceneBreak, BrokenOffByASceneSwitchOrAKillItLeavesTheStartSavedAndIsPaidOnceAfterARestart) {
  const SavedStory start = SavedStory::Read(root / "start");
  const fs::path played = Copy("played-through");
  PayTheTask(played, false);
  const SavedStory end = SavedStory::Read(played);

  // A switch to the level scene while the cutscene talks.
  const fs::path switched = Copy("switched");
  {
    Player player(switched);
    FlowBot bot(player, 2, kBreakSceneSeed);
    ASSERT_TRUE(PlayIntoTheCutscene(player, bot));
    player.Project().Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::CoreStory);
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::CoreStory); }));
    EXPECT_EQ(Stars(player), 2) << "nothing is paid for a cutscene broken off";
  }
  EXPECT_TRUE(SavedStory::Read(switched) == start) << "the switched-away cutscene left the start saved";

  // A kill while the cutscene talks.
  const fs::path killed = Copy("killed");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    Player player(killed);
    FlowBot bot(player, 2, kBreakSceneSeed);
    if (PlayIntoTheCutscene(player, bot)) raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  EXPECT_TRUE(SavedStory::Read(killed) == start) << "the killed cutscene left the start saved";

  // Restarted, each pays the task and plays its cutscene once.
  for (const fs::path& dir : {switched, killed}) {
    PayTheTask(dir, false);
    EXPECT_TRUE(SavedStory::Read(dir) == end) << dir;
  }
}

}  // namespace
}  // namespace composition
