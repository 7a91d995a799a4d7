// Moving the story to a quest number and back: buildings, clutter and zones of the
// quest cutscenes reverted and re-applied, the day and quest records rewritten.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "fakes/storage_transactions.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/cutscenes/presentation/steps/zone_steps.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/presentation/quest_change_controller.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_test_support.h"

namespace {

using namespace quest_support;
using meta::EBuildingId;

// Runs a real QuestChangeController over a small two-day story and checks what a jump to a quest
// number leaves behind. The fakes record what reaches zones, clutter and the day bar, while the
// building, day and quest storages are the real ones. The fixture hangs a one-step scene on four
// of the quests, MoveTo() starts a jump and pumps fiber frames until its callback comes, and
// World() folds the outcome into one string, so that states reached by different routes can be
// compared. Fixture members refer to one another, so their declaration order matters.
struct Zones : meta::IMaskedZoneController {
  void SwitchState(const std::string& zoneId, bool isEnable, std::function<void()> onDone) override {
    open[zoneId] = isEnable;
    // The callback runs inside the call, so a step that waits for the zone goes on without needing
    // another frame.
    if (onDone) onDone();
  }
  void TurnOffAllMaskedZones() override { allOpened = true; }
  bool IsInLockedZone(engine::Vec3) const override { return false; }
  std::map<std::string, bool> open;
  bool allOpened = false;
};

struct Clutter : meta::IBuildingGarbageView {
  explicit Clutter(std::string id) : id(std::move(id)) {}
  const std::string& ID() const override { return id; }
  bool IsPlayingAnimation() const override { return false; }
  bool IsVisible() const override { return visible; }
  // Playing leaves `visible` as it is. World() sees clutter appear through its saved entry, not
  // through this call.
  void PlayAnimation(const std::string& name, bool) override { played.push_back(name); }
  void SetVisible(bool isVisible, bool) override { visible = isVisible; }
  std::string id;
  bool visible = true;
  std::vector<std::string> played;
};

struct DayBar : meta::IRewardProgressBarController {
  void Initialize() override { ++laidOut; }
  bool HaveRewardBox(std::int32_t) const override { return false; }
  bool TryRemoveRewardBox(std::int32_t) override { return false; }
  void ResetProgresBar() override { ++reset; }
  // The callback is dropped, so a move that waited for the bar's animation would not finish in
  // these tests.
  void AnimateProgress(float, std::function<void()>) override {}
  void LockRewards() override {}
  void UnlockRewards() override {}
  void HideRewards() override {}
  void WiggleBox(std::int32_t, std::function<void()>) override {}
  const meta::ProgressRewardItem* RewardAt(std::int32_t) const override { return nullptr; }
  int laidOut = 0;
  int reset = 0;
};

// Moves the data to the heap under its concrete type; the return then converts to the interface
// pointer that CutsceneSteps holds.
template <typename Data>
std::unique_ptr<contracts::ICutsceneStepData> Step(Data data) {
  return std::make_unique<Data>(std::move(data));
}

// Day 1: quests 1 to 3, day 2: quests 4 to 6 (ids = numbers). Quest 1 builds the grill,
// quest 2 clears the crate (shown in the scene), quest 4 opens the terrace, quest 5
// shows the sign clutter (hidden in the scene) and plays its swing.
class QuestChangeTest : public ::testing::Test {
 protected:
  static Days StoryDays() {
    Days days;
    days.Add(
        1, 1, 3,
        Graph({Node(1, 1, TaskOf(1, "A"), {2}), Node(2, 2, TaskOf(1, "B"), {3}), Node(3, 3, TaskOf(1, "END_DAY"))}));
    days.Add(
        2, 4, 6,
        Graph({Node(4, 4, TaskOf(1, "D"), {5}), Node(5, 5, TaskOf(1, "E"), {6}), Node(6, 6, TaskOf(1, "END_DAY"))}));
    return days;
  }
  QuestChangeTest() {
    meta::ShowBuildMenuStepData build;
    build.BuildSlot = EBuildingId::Grill;
    // The node index counts from zero within the day: (1, 0) is quest 1, and (2, 1) further down
    // is quest 5.
    Scene(1, 0, Step(build));
    meta::HideGarbageStepData crate;
    crate.Index = "Crate";
    Scene(1, 1, Step(crate));
    meta::SwitchZoneStateStepData terrace;
    terrace.ZoneId = "Terrace";
    terrace.Enable = true;
    Scene(2, 0, Step(terrace));
    meta::PlayGarbageAnimStepData sign;
    sign.Index = "Sign";
    sign.Animation = "Swing";
    Scene(2, 1, Step(sign));
    // Hidden before the view storage is built, because World() falls back to that storage's origin
    // visibility when no entry is saved, and the tests expect "Sign-" there.
    sign_.visible = false;
    garbage =
        std::make_unique<meta::BuildingGarbageViewStorage>(std::vector<meta::IBuildingGarbageView*>{&crate_, &sign_});
    // Built in the body, not in an initializer, because it takes *garbage, which has to wait until
    // the sign is hidden.
    change = std::make_unique<meta::QuestChangeController>(dayState, questStorage, daySettings, builder, database, bar,
                                                           proxy, *garbage, zones, fibers, temporary, &transactions);
  }
  // Gives the node's first task a scene of one step. The change is made in the graph that `days`
  // owns, the same object daySettings was given.
  void Scene(int day, std::size_t node, std::unique_ptr<contracts::ICutsceneStepData> step) {
    contracts::CutsceneSteps steps;
    steps.push_back(std::move(step));
    auto& nodes = days.settings["day_" + std::to_string(day)]->Graph().MutableNodes();
    (*nodes[node].Task)[0].SetSceneData(std::make_shared<contracts::CutsceneData>("scene", std::move(steps)));
  }
  bool MoveTo(int number) {
    bool finished = false;
    change->ChangeCurrentQuest(number, [&finished] { finished = true; });
    // At most ten frames, so a stuck move returns false and does not hang the test. A move that
    // ends inside ChangeCurrentQuest() takes no frame at all.
    for (int i = 0; i < 10 && !finished; ++i) fibers.Frame();
    return finished;
  }
  // What the scene shows of the story's effects.
  std::string World() {
    // Reads `saved` directly, past the proxy and temporary storages, so an effect counts once it
    // has reached the lasting state. A missing entry shows as "?", distinct from "-" for an entry
    // marked hidden.
    const meta::BuildingStateData* grill = saved.GetBuildingData(EBuildingId::Grill);
    const auto clutter = [this](const char* id) {
      const meta::GarbageStateData* data = saved.GetGarbageData(id);
      // Without an entry the clutter shows as placed in the scene.
      return std::string(id) + ((data ? data->IsVisible : garbage->GetOriginViewVisibility(id)) ? "+" : "-");
    };
    // The fake has no entry for the zone until SwitchState() names it, so "terrace-" means it was
    // switched off and "terrace?" that it was not touched.
    const auto zone = zones.open.find("Terrace");
    return std::string("grill") + (grill ? (grill->IsVisible ? "+" : "-") : "?") + " " + clutter("Crate") + " " +
           clutter("Sign") + " terrace" +
           (zone == zones.open.end() ? "?"
            : zone->second           ? "+"
                                     : "-");
  }
  std::vector<int> Passed() { return questStorage.GetQuestsPassed(); }

  app::testing::FiberTestDouble fibers;
  Days days = StoryDays();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  meta::BuildingsStateStorage saved;
  meta::TemporaryBuildingStateStorage temporary{saved};
  meta::ProxyBuildingStateStorage proxy{saved};
  Clutter crate_{"Crate"};
  Clutter sign_{"Sign"};
  // Holds raw pointers to crate_ and sign_, so it is declared after them and destroyed before
  // them.
  std::unique_ptr<meta::BuildingGarbageViewStorage> garbage;
  Zones zones;
  DayBar bar;
  fakes::CountingTransactions transactions;
  // Declared last, so it is destroyed first, while the storages, views and fakes it was given
  // still exist.
  std::unique_ptr<meta::QuestChangeController> change;
};

TEST_F(QuestChangeTest, MovingToAQuestAndBackGivesTheSameWorldAndRecords) {
  dayState.SetDayNumber(1);
  ASSERT_TRUE(MoveTo(5));
  const std::string atFive = World();
  EXPECT_EQ(atFive, "grill+ Crate- Sign- terrace+") << "quests 1, 2 and 4 played, 5 still open";
  EXPECT_EQ(dayState.DayNumber(), 2);
  // The passed list covers the current day alone: quests 1 to 3 were played on the way, but only 4
  // belongs to day 2. The progress of 1 matches that list's length.
  EXPECT_EQ(Passed(), (std::vector<int>{4}));
  EXPECT_EQ(dayState.DayProgress(), 1);
  // The second number counts the tasks already done, 0 for a quest just opened.
  EXPECT_EQ(dayState.OpenQuests(), (std::vector<meta::QuestInfo>{{5, 0}}));

  // Further on: quest 5's clutter shows and swings.
  ASSERT_TRUE(MoveTo(6));
  EXPECT_EQ(World(), "grill+ Crate- Sign+ terrace+");
  EXPECT_EQ(sign_.played, (std::vector<std::string>{"Swing"}));

  // Back to day 1: day 2 and day 1 are taken back, then quest 1 is played again.
  ASSERT_TRUE(MoveTo(2));
  // Quest 1 comes before 2, so the grill stays. The crate is back because quest 2 is open and not
  // passed, the sign returns to its hidden origin, and the terrace is switched off.
  EXPECT_EQ(World(), "grill+ Crate+ Sign- terrace-");
  EXPECT_EQ(dayState.DayNumber(), 1);
  EXPECT_EQ(Passed(), (std::vector<int>{1}));
  EXPECT_EQ(dayState.OpenQuests(), (std::vector<meta::QuestInfo>{{2, 0}}));
  // The database ends on the target day; the day bar is laid out again each time.
  EXPECT_EQ(database.Count(), 3u);
  EXPECT_EQ(bar.reset, 3);
  EXPECT_EQ(bar.laidOut, 3);

  ASSERT_TRUE(MoveTo(5));
  // The same string as on the first arrival, though this time the way led through 6 and 2: the
  // result depends on the target and not on the route.
  EXPECT_EQ(World(), atFive);
  EXPECT_EQ(Passed(), (std::vector<int>{4}));
  EXPECT_EQ(dayState.OpenQuests(), (std::vector<meta::QuestInfo>{{5, 0}}));
}

TEST_F(QuestChangeTest, AQuestNoDayHoldsRevertsEverythingAndWritesNoRecord) {
  dayState.SetDayNumber(1);
  ASSERT_TRUE(MoveTo(6));
  // Quest 0 (clearing all quests): no day holds it, so only the revert runs.
  bool finished = false;
  change->ClearAllQuests([&finished] { finished = true; });
  // All ten frames run, with no stop on `finished`, so that a late callback would be caught too.
  for (int i = 0; i < 10; ++i) fibers.Frame();
  EXPECT_FALSE(finished);
  // "grill?" shows that the revert leaves no entry for the building, where a hidden one would read
  // "grill-". The day number stays 2 from the move to 6, as no record is written.
  EXPECT_EQ(World(), "grill? Crate+ Sign- terrace-");
  EXPECT_EQ(dayState.DayNumber(), 2);

  // Completing all: the last quest of the last day open, the others of that day passed.
  change->CompleteAllQuests([&finished] { finished = true; });
  for (int i = 0; i < 10 && !finished; ++i) fibers.Frame();
  EXPECT_TRUE(finished);
  EXPECT_EQ(Passed(), (std::vector<int>{4, 5}));
  EXPECT_EQ(dayState.OpenQuests(), (std::vector<meta::QuestInfo>{{6, 0}}));
  change->DisableMasks();
  EXPECT_TRUE(zones.allOpened);
}

TEST_F(QuestChangeTest, TheDayAndQuestRecordsOfAMoveAreWrittenAsOneChange) {
  dayState.SetDayNumber(1);
  std::vector<bool> writesInAChange;
  // Notes at each save of either storage whether a transaction is open at that moment.
  const auto record = [this, &writesInAChange] { writesInAChange.push_back(transactions.InScope()); };
  auto daySaved = dayState.OnDataChanged.Subscribe(record);
  auto questsSaved = questStorage.OnDataChanged.Subscribe(record);
  // Starts as true so that the last check cannot pass unless the callback has run and read the
  // scope itself.
  bool changeOpenAtFinish = true;
  bool finished = false;
  change->ChangeCurrentQuest(5, [&] {
    finished = true;
    changeOpenAtFinish = transactions.InScope();
  });
  for (int i = 0; i < 10 && !finished; ++i) fibers.Frame();
  ASSERT_TRUE(finished);
  // An empty list holds no `false` either, so without this the count below would pass with nothing
  // written.
  ASSERT_FALSE(writesInAChange.empty());
  EXPECT_EQ(std::count(writesInAChange.begin(), writesInAChange.end(), false), 0)
      << "a kill between two of the writes would leave a torn day";
  // Two transactions, one for each storage, would satisfy the check above; the count of one shows
  // that a single change holds both records.
  EXPECT_EQ(transactions.opened, 1);
  EXPECT_FALSE(changeOpenAtFinish) << "the change is written before the caller goes on";
}

}  // namespace
