// The room scene's "RoomEvent" reports: a paid quest with the item first designed since
// the last report, a redesign confirmed in the saved room, and the end there.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/currencies/currency_storage.h"
#include "events/battle_pass_test_support.h"
#include "events/room/analytics/event_room_analytics.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "fakes/analytics_fakes.h"
#include "meta/buildings/building_window.h"
#include "meta/quests/quest_services.h"

namespace room_analytics_test {

using meta::EBuildingId;

// Keeps reports whole and in order, so a test can compare complete parameter sets, and a surplus
// report fails as surely as a missing one. WriteCommonData adds nothing, so no shared keys can get
// in through this double.
class Records : public events::IEventRoomAnalyticsReporter {
 public:
  void ReportEvent(contracts::AnalyticsParameters data) override { sent.push_back(std::move(data)); }
  void WriteCommonData(contracts::AnalyticsParameters&) override {}
  std::vector<contracts::AnalyticsParameters> sent;
};

class Completion : public events::IEventRoomCompleteController {
 public:
  void DebugCompleteEvent() override {}
};

class Quests : public events::IEventRoomQuestController {
 public:
  void RoomStart() override {}
  void QuestFinish(std::int32_t) override {}
  void ResetQuests() override {}
};

class Window : public meta::IBuildingWindow {
 public:
  bool ForcedEditMode() const override { return true; }
  engine::Vec3 ConfirmButtonPosition() const override { return {}; }
  std::vector<engine::Vec3> GetSlotPositions() const override { return {}; }
};

// One number serves as both Id and Number. The getters return references, so the empty task list
// and the empty neighbour list are members that live as long as the quest.
class Quest : public meta::IQuest {
 public:
  explicit Quest(std::int32_t id) : _id(id) {}
  std::int32_t Id() const override { return _id; }
  std::int32_t Number() const override { return _id; }
  const meta::TaskList& Task() const override { return _tasks; }
  const std::vector<meta::IQuest*>& AfterQuests() const override { return _none; }
  const std::vector<meta::IQuest*>& BeforeQuests() const override { return _none; }

 private:
  std::int32_t _id;
  meta::TaskList _tasks;
  std::vector<meta::IQuest*> _none;
};

// Builds the two text entries that the expected reports start from; a paid quest adds its Quest_Id
// on top.
contracts::AnalyticsParameters Report(const std::string& action, const std::string& design) {
  return {{"Action", action}, {"Design", design}};
}

// The room's own keys after the action and design, then the season's progress, the
// shared keys and the other events.
TEST(EventRoomAnalyticsReporter, TheKeysComeInTheReportsOrder) {
  events::EventRoomStorage rooms;
  rooms.SetEventRoomId("Parlor");
  economy::CurrencyStorage currencies;
  bp_testing::Clock clock;
  struct Sent : contracts::IAnalyticsMediator {
    void ReportEvent(const std::string&, const contracts::AnalyticsParameters& parameters) override {
      // Keeps the keys in iteration order and drops the values, since this test is about order
      // alone. Keys of a second report would be appended to the first, so the test sends just one.
      for (const auto& [key, value] : parameters) keys.push_back(key);
    }
    std::vector<std::string> keys;
  } sent;
  fakes::FixedCommonAnalytics common;
  using Running = fakes::RunningEventKeys;
  // The list is handed over as StoryProgress, WinStreak, BattlePass, but BattlePassPoints is
  // expected first of the three and ProgressStage last. The reporter must not simply follow the
  // order of its list.
  Running progress(contracts::ELiveEventKeys::StoryProgress, "ProgressStage");
  Running streak(contracts::ELiveEventKeys::WinStreak, "WinStreak");
  Running season(contracts::ELiveEventKeys::BattlePass, "BattlePassPoints");
  events::EventRoomAnalyticsReporter reporter(rooms, currencies, clock, sent, common, {&progress, &streak, &season});
  reporter.ReportEvent(Report("Start", "None"));
  // The comparison is exact, so the space at the end of "Room_Id " counts as part of that key.
  EXPECT_EQ(sent.keys, (std::vector<std::string>{"Action", "Design", "Timer", "Points", "CollectPoints", "Room_Id ",
                                                 "BattlePassPoints", "Attempt", "Level_id", "LevelName", "Cohort",
                                                 "WinStreak", "ProgressStage"}));
}

TEST(EventRoomMetaAnalytics, EachRoomSceneMomentSendsItsActionAndDesign) {
  events::EventRoomStorage rooms;
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  Completion completion;
  Quests quests;
  Window window;
  Records records;
  // Declared after its sources, so it is destroyed before them. The events are raised on those
  // sources, and the tracker itself is never called until Dispose.
  events::EventRoomMetaAnalyticsTracker tracker(completion, rooms, quests, window, records);
  const Quest three(3), four(4), five(5);

  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<contracts::AnalyticsParameters> sent;
  };
  auto spend = [](const std::string& design, std::int64_t quest) {
    auto data = Report("SpendPoints", design);
    data.emplace("Quest_Id", quest);
    return data;
  };
  // The cases share one tracker and must run in this order: quest 4 expects "None" because quest 3
  // has already used up the sofa.
  const std::vector<Case> cases = {
      {"a quest whose cutscene asked for a first design",
       [&] {
         // The first design is announced before the quest is paid, so the tracker has to hold
         // ROOM_SOFA until the finish. The announcement sends no report of its own, as one entry
         // is expected in all.
         window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_SOFA);
         quests.OnFinishQuest.Raise(&three);
       },
       {spend("ROOM_SOFA", 3)}},
      {"the next quest without one", [&] { quests.OnFinishQuest.Raise(&four); }, {spend("None", 4)}},
      {"two first designs before one quest: the last",
       [&] {
         // The clock replaces the sofa while no quest has finished in between, so quest 5 yields
         // one report with ROOM_CLOCK and the sofa is never reported.
         window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_SOFA);
         window.OnBuildingEditedFirstTime.Raise(EBuildingId::ROOM_CLOCK);
         quests.OnFinishQuest.Raise(&five);
       },
       {spend("ROOM_CLOCK", 5)}},
      {"a redesign in the saved room",
       [&] { rooms.ConfirmBuildingVariant(EBuildingId::ROOM_WALL, 1); },
       {Report("ReDisign", "ROOM_WALL")}},
      {"the last quest done",
       [&] { completion.OnCompleteEvent.Raise(events::EEventRoomCompleteState::End); },
       {Report("End", "None")}},
      {"the countdown at 0",
       [&] { completion.OnCompleteEvent.Raise(events::EEventRoomCompleteState::TimeOut); },
       {Report("TimeOut", "None")}},
  };
  for (const Case& c : cases) {
    // Cleared before each act, so a case is compared with its own reports and not with those of
    // earlier cases.
    records.sent.clear();
    c.act();
    EXPECT_EQ(records.sent, c.sent) << c.what;
  }
  // The quest event still exists after Dispose, so raising it shows that the tracker has let go of
  // it.
  tracker.Dispose();
  records.sent.clear();
  quests.OnFinishQuest.Raise(&three);
  EXPECT_TRUE(records.sent.empty()) << "nothing after the scene has gone";
}

}  // namespace room_analytics_test
