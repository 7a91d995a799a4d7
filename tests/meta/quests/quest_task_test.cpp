// Paying a task on a real save layer: the stars, the quest's progress and the buildings
// its cutscene changed reach the store in one transaction, so a kill while it is written
// leaves none of it; the day state and the quest storage come back after a restart.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "fakes/counting_save_layer.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_task_execution.h"
#include "meta/quests/quest_test_support.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"

namespace {

using namespace quest_support;
using economy::ECurrencyType;
using meta::EBuildingId;

std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class SilentToasts : public meta::IQuestNotification {
 public:
  void Show(std::int32_t) override {}
  void Skip() override { ++skips; }
  int skips = 0;
};

// Quest 1 with two tasks, each with its cutscene, then quest 2.
Days OneDay() {
  Days days;
  days.Add(1, 1, 2,
           Graph({Node(1, 1, TaskOf(3, "FIX_JUKEBOX") + ", " + TaskOf(2, "PLAY"), {2}), Node(2, 2, TaskOf(1, "END"))}));
  return days;
}

// One start of the home scene over a store: the saved records, the day's quests, the
// building stores and the task's road.
struct TaskStory {
  // Without `firstCutscene`, the first task's graph is one that did not load.
  explicit TaskStory(engine::IKeyValueStore& store, bool firstCutscene = true) : prefs(store) {
    auto& tasks = *days.settings["day_1"]->Graph().MutableNodes()[0].Task;
    tasks[0].SetSceneData(firstCutscene ? Cutscene("fix_jukebox") : nullptr);
    tasks[1].SetSceneData(Cutscene("play"));
    mediator = std::make_unique<storage::DataStorageMediator>(
        saves, defaults, std::vector<storage::IDataStorage*>{&currency, &dayState, &questStorage, &buildings},
        transactions);
    if (dayState.DayNumber() == 0) dayState.SetDayNumber(1);
    controller.Initialize();
  }
  meta::IQuest& Quest(int id) { return *database.Get(id); }

  storage::PrefsStorageBehaviour prefs;
  fakes::CountingSaveBehaviour saves{prefs};
  storage::StorageDefaultValueDatabase defaults;
  storage::StorageTransactions transactions{saves};
  economy::CurrencyStorage currency;
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  meta::BuildingsStateStorage buildings;
  std::unique_ptr<storage::DataStorageMediator> mediator;

  Days days = OneDay();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::QuestController controller{dayState, builder, daySettings, questStorage, database};

  FakeCutscenes cutscenes;
  Windows windows;
  SilentToasts toasts;
  storage::PlayerProgressStorage progress;
  app::testing::FiberTestDouble fibers;
  meta::QuestCutscenesController questCutscenes{cutscenes, windows, dayState, database,      daySettings, toasts,
                                                progress,  nullptr, fibers,   &transactions, {}};
  meta::QuestItemTaskExecutor executor{questCutscenes, controller, nullptr, currency, windows, fibers};

  meta::ProxyBuildingStateStorage proxy{buildings};
  meta::TemporaryBuildingStateStorage overlay{buildings};
  meta::BuildingStorageSwitchMediator switches{{&questCutscenes}};
  meta::BuildingProxyStorageSwitcher switcher{proxy, buildings, overlay, switches, &transactions};
};

TEST(QuestStorages, TheDayStateAndTheJournalComeBackFromTheStoreAfterARestart) {
  const auto dir = TempDir("diner_quest_storages");
  const std::string path = (dir / "prefs.db").string();
  {
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    TaskStory story(*opened.store);
    story.dayState.SetLastShownStartCutscene("day_1_start");
    story.dayState.OpenQuests().push_back({7, 2});
    story.questStorage.AddOpenQuest({1, 1, false, true});
    story.questStorage.AddPassedQuest(4);
    story.dayState.SetDirty();
  }
  auto opened = engine::SqliteKeyValueStore::Open(path);
  ASSERT_TRUE(opened) << opened.error;
  TaskStory again(*opened.store);
  EXPECT_EQ(again.dayState.Data().DayNumber, 1);
  EXPECT_EQ(again.dayState.LastShownStartCutscene(), "day_1_start");
  EXPECT_EQ(again.dayState.Data().OpenQuests, (std::vector<meta::QuestInfo>{{1, 0}, {7, 2}}));
  EXPECT_EQ(again.questStorage.GetOpenQuests(), (std::vector<meta::QuestData>{{1, 1, false, true}}));
  EXPECT_EQ(again.questStorage.GetQuestsPassed(), (std::vector<std::int32_t>{4}));
  opened.store.reset();
  std::filesystem::remove_all(dir);
}

TEST(QuestTask, APaidTaskSpendsItsStarsFinishesAndCommitsItsBuildingsInOneTransaction) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  TaskStory story(*store);
  story.currency.AddCurrency(ECurrencyType::Star, 4);
  story.questStorage.AddOpenQuest({1, 0, false, true});

  // One star short of the second task later; the first is paid.
  story.executor.Execute(&story.Quest(1), &story.Quest(1).Task()[0]);
  ASSERT_EQ(story.cutscenes.started.size(), 1u);
  // The cutscene's building change stays in the overlay while it plays.
  story.proxy.Current().SetBuildingVisible(EBuildingId::SmallHallJukeBox, true);
  EXPECT_FALSE(story.buildings.IsBuildingVisibleInMeta(EBuildingId::SmallHallJukeBox));
  EXPECT_EQ(story.currency.GetCurrency(ECurrencyType::Star), 4);

  const std::size_t commitsBefore = story.saves.Commits.size();
  story.cutscenes.End(story.cutscenes.started[0]);
  EXPECT_EQ(story.currency.GetCurrency(ECurrencyType::Star), 1);
  EXPECT_EQ(story.dayState.Data().OpenQuests, (std::vector<meta::QuestInfo>{{1, 1}}));
  EXPECT_TRUE(story.buildings.IsBuildingVisibleInMeta(EBuildingId::SmallHallJukeBox));
  ASSERT_EQ(story.saves.Commits.size(), commitsBefore + 1);
  std::vector<std::string> keys = story.saves.Commits.back();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"BuildingsStateStorageData", "CurrencyData", "DayStateData",
                                            "QuestStorageData"}));
  // The player is sent home.
  EXPECT_EQ(story.windows.backFull, 1);

  // Too few stars for the next task: the window says so and nothing plays.
  story.fibers.Frame();
  story.executor.Execute(&story.Quest(1), &story.Quest(1).Task()[1]);
  EXPECT_EQ(story.windows.opened,
            (std::vector<ui::EWindowType>{ui::EWindowType::Cutscene, ui::EWindowType::NotEnoughStars}));
  EXPECT_EQ(story.cutscenes.started.size(), 1u);
  EXPECT_EQ(story.currency.GetCurrency(ECurrencyType::Star), 1);
}

// A task whose cutscene graph did not load: nothing can play, so nothing is spent; the
// task is passed and the story goes on, and the log names the quest and the task.
TEST(QuestTask, ATaskWithoutACutsceneIsPassedWithoutSpendingItsStars) {
  auto store = engine::SqliteKeyValueStore::InMemory();
  TaskStory story(*store, false);
  story.currency.AddCurrency(ECurrencyType::Star, 4);
  story.questStorage.AddOpenQuest({1, 0, false, true});

  std::vector<std::string> errors;
  auto logged = engine::Log::OnMessage().Subscribe([&errors](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  story.executor.Execute(&story.Quest(1), &story.Quest(1).Task()[0]);
  story.fibers.Frame();
  EXPECT_TRUE(story.cutscenes.started.empty());
  EXPECT_EQ(story.currency.GetCurrency(ECurrencyType::Star), 4) << "no star for a cutscene that could not run";
  EXPECT_EQ(story.dayState.Data().OpenQuests, (std::vector<meta::QuestInfo>{{1, 1}})) << "the task is passed";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("quest 1 task 'FIX_JUKEBOX' has no cutscene"), std::string::npos) << errors[0];

  // The next task, with its cutscene, is paid as ever.
  story.executor.Execute(&story.Quest(1), &story.Quest(1).Task()[1]);
  ASSERT_EQ(story.cutscenes.started.size(), 1u);
  story.cutscenes.End(story.cutscenes.started[0]);
  EXPECT_EQ(story.currency.GetCurrency(ECurrencyType::Star), 2);
}

// The process dies while the end of a task's cutscene is written: after the restart the
// stars, the quest and the buildings are all as before the task.
TEST(QuestTask, AKillWhileThePaidTaskIsWrittenLeavesNoneOfIt) {
  const auto dir = TempDir("diner_quest_kill");
  const std::string path = (dir / "prefs.db").string();
  for (int killAt = 1; killAt <= 4; ++killAt) {
    std::filesystem::remove(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto opened = engine::SqliteKeyValueStore::Open(path);
      if (!opened) _exit(3);
      TaskStory story(*opened.store);
      story.currency.AddCurrency(ECurrencyType::Star, 5);
      story.questStorage.AddOpenQuest({1, 0, false, true});
      story.executor.Execute(&story.Quest(1), &story.Quest(1).Task()[0]);
      story.proxy.Current().SetBuildingVisible(EBuildingId::SmallHallJukeBox, true);
      int rows = 0;
      opened.store->SetWriteObserver([&rows, killAt](const std::string&, const std::string&) {
        if (++rows == killAt) raise(SIGKILL);
      });
      story.cutscenes.End(story.cutscenes.started[0]);
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed at row " << killAt << ": exited with " << WEXITSTATUS(status);
    auto opened = engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(opened) << opened.error;
    TaskStory after(*opened.store);
    EXPECT_EQ(after.currency.GetCurrency(ECurrencyType::Star), 5) << "killed at row " << killAt;
    EXPECT_EQ(after.dayState.Data().OpenQuests, (std::vector<meta::QuestInfo>{{1, 0}})) << "killed at row " << killAt;
    EXPECT_TRUE(after.questStorage.GetQuestsPassed().empty());
    EXPECT_FALSE(after.buildings.IsBuildingVisibleInMeta(EBuildingId::SmallHallJukeBox)) << "killed at row " << killAt;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
