// A new player's first story day through the whole game, played by touches: the opening
// cutscene at home, the first level won, back home with its star, the journal's first
// task paid and its cutscene; then, with the stars of the next four levels, each started
// from its play-level window and played by touches, the journal button
// lit and the day's second quest, whose two tasks' cutscenes talk in the dialog window,
// clear clutter and build the jukebox, and the day bar's first reward box paid through its
// window. A restart on the same
// data folder shows the jukebox built and the quests passed, from the store.
//
// scripts/first-day-shots.sh replays this run's touches in the real window: run the test
// with DINER_TOUCH_LOG=FILE to have them (and the frames of the moments it shows) listed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_model.h"
#include "composition/game.h"
#include "contracts/characters/characters.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/random.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game_bot.h"
#include "game_player.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/quests/quest_storages.h"
#include "meta/speech/presentation/character_dialog_view.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace composition {
namespace {

using testing::FlowBot;
using testing::Player;

// What the player saw on the way, with the first frame of each.
struct FirstDaySeen {
  std::map<std::string, int> moments;
  std::set<std::string> clutterCleared;
  std::set<std::int32_t> dayProgress;
  std::string lastLine;
  std::map<contracts::ECharacterId, engine::Vec3> lastPositions;
  std::int64_t coinsBeforeBox = 0;
  const app::SceneContext* levelScene = nullptr;
  int levelNumber = 0;

  void Saw(Player& player, const std::string& what) {
    if (moments.emplace(what, player.Frames()).second) player.Note("# " + what + " " + std::to_string(player.Frames()));
  }
  bool Has(const std::string& what) const { return moments.count(what) > 0; }
};

// In a level: its win, and the windows after it, by level.
void LookAtLevel(Player& player, FirstDaySeen& seen) {
  auto& scene = player.Scene();
  auto* victory = scene.TryResolve<board::IVictoryController>();
  auto* windows = scene.TryResolve<ui::IUiController>();
  if (!victory || !windows) return;
  // The level this scene plays: the progress as the scene began (a win moves it on).
  if (player.game().CurrentScene() != seen.levelScene) {
    seen.levelScene = player.game().CurrentScene();
    seen.levelNumber = player.Project().Resolve<storage::IPlayerProgressStorage>().Level();
  }
  const std::string level = std::to_string(seen.levelNumber);
  if (victory->State() == board::EGameState::WON) seen.Saw(player, "level " + level + " won");
  if (windows->IsWindowSwitching()) return;
  if (windows->Current() == ui::EWindowType::TapToContinue) seen.Saw(player, "level " + level + " tap to continue");
  if (windows->Current() == ui::EWindowType::LevelReward) seen.Saw(player, "level " + level + " reward");
}

void LookAtHome(Player& player, FirstDaySeen& seen) {
  if (player.SceneRuns(app::ESceneType::CoreStory)) LookAtLevel(player, seen);
  if (!player.SceneRuns(app::ESceneType::MetaStory)) return;
  auto& scene = player.Scene();
  // Between two scenes the level's scope may still be the current one.
  if (!scene.TryResolve<meta::IBuildingGarbageViewStorage>()) return;
  auto& windows = scene.Resolve<ui::IUiController>();
  auto& stars = player.Project().Resolve<economy::ICurrencyStorage>();
  const int level = player.Project().Resolve<storage::IPlayerProgressStorage>().Level();
  const auto window = windows.Current();
  const bool settled = !windows.IsWindowSwitching();
  if (window == ui::EWindowType::Cutscene && level == 1) seen.Saw(player, "opening cutscene");
  if (auto* panel = scene.TryResolve<ui::LazyView<meta::QuestsPanelView>>();
      panel && stars.GetCurrency(economy::ECurrencyType::Star) > 0 && panel->Get().IsHighlighted() &&
      panel->Get().Owner().ActiveInHierarchy())
    seen.Saw(player, "journal button lit");
  auto& quests = scene.Resolve<meta::IQuestStorage>();
  if (window == ui::EWindowType::Journal && settled && player.TakesTouch("Button") &&
      std::any_of(quests.GetOpenQuests().begin(), quests.GetOpenQuests().end(),
                  [](const meta::QuestData& q) { return q.Id == 1; }))
    seen.Saw(player, "journal first task");
  if (window == ui::EWindowType::NotEnoughStars && settled) seen.Saw(player, "not enough stars");

  // The dialog window: a portrait beside the line, the line typed out.
  if (window == ui::EWindowType::CharacterDialog && settled) {
    auto& view = scene.Resolve<ui::LazyView<meta::CharacterDialogWindowView>>().Get();
    const std::string& line = view.Owner().FindDeep("Text")->GetComponent<engine::UiText>()->Text();
    if (!seen.lastLine.empty() && line.size() > seen.lastLine.size() && line.rfind(seen.lastLine, 0) == 0)
      seen.Saw(player, "dialog typing");
    seen.lastLine = line;
    for (auto* slot : view.Characters()) {
      auto* portrait = dynamic_cast<engine::Component*>(slot)->Owner().FindDeep("Portrait");
      // Faded in, not only set.
      const auto* image = portrait ? portrait->GetComponent<engine::UiImage>() : nullptr;
      if (image && portrait->ActiveInHierarchy() && !image->Sprite().empty() && image->GetColor().a == 255)
        seen.Saw(player, "dialog portrait");
    }
  } else {
    seen.lastLine.clear();
  }

  // In a task's cutscene: a character walking, the build effect over a slot.
  if (window == ui::EWindowType::Cutscene && level > 1) {
    for (auto* character : scene.Resolve<contracts::ICharacterDatabase>().All()) {
      const engine::Vec3 at = character->Position();
      const auto last = seen.lastPositions.find(character->CharacterId());
      if (last != seen.lastPositions.end()) {
        const engine::Vec3 d = at - last->second;
        if (std::sqrt(d.x * d.x + d.z * d.z) > 0.001f) {
          seen.Saw(player, "walking");
          seen.Saw(player, "walking, level " + std::to_string(level));
        }
      }
      seen.lastPositions[character->CharacterId()] = at;
    }
    if (auto* effect = player.Shown("BuildEffect")) {
      seen.Saw(player, "build effect");
      // The build's skeleton gives way to the finished building.
      if (auto* fade = effect->GetComponent<meta::BuildingEffectSinewSmoothTransitionView>();
          fade && fade->IsTransitionRunning())
        seen.Saw(player, "build cross-fade");
    }
  }
  for (const char* clutter : {"Boxes_1", "Boxes_2", "Dust_1", "Boxes_3"})
    if (auto* view = scene.Resolve<meta::IBuildingGarbageViewStorage>().GetView(clutter);
        view && !view->IsVisible() && seen.clutterCleared.insert(clutter).second)
      seen.Saw(player, std::string("cleared ") + clutter);
  if (window == ui::EWindowType::RewardUniversal && level > 1 && !seen.Has("day box reward window")) {
    seen.coinsBeforeBox = stars.GetCurrency(economy::ECurrencyType::Coin);
    seen.Saw(player, "day box reward window");
  }
  const auto progress = scene.Resolve<meta::IDayStateStorage>().DayProgress();
  if (seen.dayProgress.insert(progress).second) seen.Saw(player, "day progress " + std::to_string(progress));
}

std::filesystem::path FreshFirstDayFolder() {
  auto dir = std::filesystem::temp_directory_path() / ("diner_first_day_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(FirstDay, ANewPlayerWinsTheFirstLevelAndPaysTheDaysFirstQuestsWhichStayPassedAcrossARestart) {
  const auto dataDir = FreshFirstDayFolder();
  FirstDaySeen seen;
  std::int64_t coinsBeforeBox = 0;
  {
    Player player(dataDir);
    // Seeded once, as the game's own scripted run is (and never again per scene), so the
    // shot script sees this very run.
    player.game().SeedSharedRandom(GameOptions::kScriptedRandomSeed);
    player.Watch([&] { LookAtHome(player, seen); });
    auto& stars = player.Project().Resolve<economy::ICurrencyStorage>();

    // The first level won and its star spent on the first task.
    FlowBot firstLevel(player, 2);
    std::string error;
    ASSERT_TRUE(firstLevel.Run(error)) << error;
    EXPECT_EQ(stars.GetCurrency(economy::ECurrencyType::Star), 0) << "the first task is paid";
    auto& quests = player.Scene().Resolve<meta::IQuestStorage>();
    EXPECT_EQ(quests.GetQuestsPassed(), std::vector<std::int32_t>{1});

    // The next four levels played for their stars, which pay the second quest's two
    // tasks; those fill the day bar to its first box.
    FlowBot secondQuest(player, 6);
    auto& progress = player.Project().Resolve<storage::IPlayerProgressStorage>();
    ASSERT_TRUE(secondQuest.RunUntil(
        [&] {
          return player.Scene().Resolve<meta::IQuestStorage>().GetQuestsPassed().size() >= 2 && progress.Level() >= 6;
        },
        error))
        << error;
    ASSERT_TRUE(seen.Has("day box reward window"));
    coinsBeforeBox = seen.coinsBeforeBox;
    auto& passed = player.Scene().Resolve<meta::IQuestStorage>();
    EXPECT_EQ(passed.GetQuestsPassed(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(player.Scene().Resolve<meta::IDayStateStorage>().DayProgress(), 2);
    EXPECT_EQ(stars.GetCurrency(economy::ECurrencyType::Coin), coinsBeforeBox + 50) << "the first box pays in session";

    for (const char* moment :
         {"opening cutscene", "journal button lit", "journal first task", "dialog portrait", "dialog typing", "walking",
          "build effect", "build cross-fade", "day progress 1", "day progress 2", "day box reward window"})
      EXPECT_TRUE(seen.Has(moment)) << moment;
    EXPECT_LT(seen.moments["opening cutscene"], seen.moments["journal button lit"]);
    EXPECT_LT(seen.moments["day progress 1"], seen.moments["dialog portrait"]) << "the second quest talks";
    EXPECT_EQ(seen.clutterCleared, (std::set<std::string>{"Boxes_1", "Boxes_2", "Boxes_3", "Dust_1"}));
    auto* jukebox = player.Scene().Resolve<meta::IBuildingController>().FindView(meta::EBuildingId::SmallHallJukeBox);
    ASSERT_NE(jukebox, nullptr);
    EXPECT_TRUE(jukebox->Owner().ActiveInHierarchy()) << "the jukebox is built";

    // The day's analytics, each event with what it lists.
    const auto reported = testing::ExpectEventsCarryTheirLists(testing::LoggedEventsInOrder(player.game()), {});
    testing::ExpectTheFlowWroteItsEvents(reported, testing::AnalyticsLists());
  }

  // The store holds the passed quests and the built slot.
  {
    auto prefs = OpenPrefs(dataDir.string());
    meta::QuestStorageData journal;
    ASSERT_TRUE(meta::ReadRecord(prefs->GetString(meta::QuestStorage::StorageKey), journal));
    EXPECT_EQ(journal.QuestsPassed, (std::vector<std::int32_t>{1, 2}));
    meta::BuildingsStateStorageData buildings;
    ASSERT_TRUE(meta::ReadRecord(prefs->GetString(meta::BuildingsStateStorage::StorageKey), buildings));
    const auto built = std::find_if(buildings.Buildings.begin(), buildings.Buildings.end(),
                                    [](const auto& b) { return b.Type == meta::EBuildingId::SmallHallJukeBox; });
    ASSERT_NE(built, buildings.Buildings.end());
    EXPECT_TRUE(built->IsVisible);
  }

  // A restart shows them, the first box's coins not paid again.
  // (The player is gone before its folder: it writes its last files as it ends.)
  {
    Player again(dataDir);
    // The touch log's second run.
    again.Note("# restart");
    FlowBot home(again, 1);
    std::string error;
    ASSERT_TRUE(home.Run(error)) << error;
    again.Note("# home again " + std::to_string(again.Frames()));
    auto* jukebox = again.Scene().Resolve<meta::IBuildingController>().FindView(meta::EBuildingId::SmallHallJukeBox);
    ASSERT_NE(jukebox, nullptr);
    EXPECT_TRUE(jukebox->Owner().ActiveInHierarchy());
    EXPECT_EQ(again.Scene().Resolve<meta::IQuestStorage>().GetQuestsPassed(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(again.Project().Resolve<economy::ICurrencyStorage>().GetCurrency(economy::ECurrencyType::Coin),
              coinsBeforeBox + 50);
  }
  std::filesystem::remove_all(dataDir);
}

// Each frame of a level: the shared source's next draw and every cell's block.
std::vector<std::string> PlayedBoards(const std::string& tag) {
  auto dir = std::filesystem::temp_directory_path() / ("diner_same_play_" + tag + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<std::string> frames;
  {
    Player player(dir);
    player.game().SeedSharedRandom(GameOptions::kScriptedRandomSeed);
    player.Watch([&] {
      if (!player.SceneRuns(app::ESceneType::CoreStory)) return;
      auto* level = player.Scene().TryResolve<board::ILevelModel>();
      if (!level) return;
      auto shared = dynamic_cast<engine::SharedRandom&>(player.Project().Resolve<engine::IRandomSource>());
      std::string line = std::to_string(player.Frames()) + " " + std::to_string(shared.Range(0, 1 << 30)) + " |";
      const auto size = level->Size();
      for (int y = size.y; y < size.y + size.height; ++y)
        for (int x = size.x; x < size.x + size.width; ++x) {
          const auto* block = level->GetBlockOrDefault({x, y});
          line += block ? std::to_string(static_cast<int>(block->CurrentType())) + ":" +
                              std::to_string(static_cast<int>(block->Chip())) + " "
                        : ". ";
        }
      frames.push_back(std::move(line));
    });
    // The third level has no seed of its own.
    FlowBot bot(player, 4);
    std::string error;
    EXPECT_TRUE(bot.Run(error)) << error;
  }
  std::filesystem::remove_all(dir);
  return frames;
}

TEST(FirstDay, TwoRunsOfTheSameScriptedPlayPlayTheSameBoardsFrameForFrame) {
  const auto first = PlayedBoards("a");
  const auto second = PlayedBoards("b");
  ASSERT_FALSE(first.empty());
  const auto split = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  EXPECT_TRUE(split.first == first.end() && split.second == second.end())
      << "the runs part at " << (split.first == first.end() ? "the end of the first" : *split.first) << "\n vs "
      << (split.second == second.end() ? "the end of the second" : *split.second);
}

}  // namespace
}  // namespace composition
