// The events' saved records behind their interfaces: each storage holds its record,
// reads and writes it through the record's field table and answers the interface's
// accessors from the members. A saved text comes back byte for byte, a setter saves
// only a change, and a member of the wrong type is named by the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/record_codec.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/competition/model/competition_storage.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "events/duck/model/duck_storage.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/room/model/event_room_storage.h"
#include "events/story_progress/model/story_progress_storage.h"

namespace event_records_test {

using engine::DateTime;

// One row drives both table tests. Cases() fills the members by position, so a member added,
// removed or moved here has to be matched in every row.
struct RecordCase {
  const char* name;
  // Builds a new storage on each call, so nothing a row changes in one test reaches another. The
  // base pointer lets storages of different types share one vector.
  std::function<std::unique_ptr<storage::IDataStorage>()> make;
  // A text the game writes, every member away from its default.
  std::string text;
  // The member the case changes through the interface, as the text holds it and after.
  std::string key;
  // Spelled exactly as in the JSON, since the tests glue it to the quoted key and search `text`
  // for the result. For the competition row that is "Progress":40, replaced by "Progress":41.
  std::string value;
  std::string changed;
  // What the interface answers for the text.
  std::function<void(storage::IDataStorage&)> reads;
  // Sets the member to `changed` through the interface.
  std::function<void(storage::IDataStorage&)> set;
  // The field the record's table names for a text holding `key` as a text.
  std::function<std::string(const std::string&)> badField;
};

// The storage has to be default constructible and derive from IDataStorage; std::function converts
// the derived unique_ptr to the base one on return.
template <typename TStorage>
std::function<std::unique_ptr<storage::IDataStorage>()> Make() {
  return [] { return std::make_unique<TStorage>(); };
}

// The table is captured by reference, not copied. It has to outlive the returned function, so a
// codec function used in Cases() must hand out a lasting object and not a temporary.
template <typename TData>
std::function<std::string(const std::string&)> FieldNamedBy(const codec::Record<TData>& table) {
  return [&table](const std::string& text) {
    auto read = table.ReadText(text);
    // A text that reads without error has no field to name. The placeholder equals none of the
    // keys, so the comparison fails with a readable message instead of asking a good result for
    // its error.
    return read ? std::string("(read)") : read.Error().field;
  };
}

// The tests hold only the base interface, so each row casts to its own. A cast to a reference
// throws std::bad_cast when the storage lacks the interface; there is no null to check for.
template <typename TInterface>
TInterface& As(storage::IDataStorage& storage) {
  return dynamic_cast<TInterface&>(storage);
}

// The record texts repeat these ticks as literal digits, and the `reads` functions compare the
// accessors with the constants. Change a constant and its copies in the texts together.
constexpr std::int64_t kStart = 638000000000000000;
constexpr std::int64_t kFinish = 638000864000000000;

// WriteRecord is compared with these texts as whole strings, so the order of members, the absence
// of spaces and the difference between null and [] all matter. A new row is picked up by both
// table tests. Its key must appear once in the text with a value that a quoted text cannot stand
// for.
std::vector<RecordCase> Cases() {
  return {
      {"competition", Make<events::EventCompetitionStorage>(),
       R"({"StartCount":2,"EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,)"
       R"("CalculatingScoresFinishTime":0,"EventDateId":"12/28/2026","EventRunning":true,"IsDebugStarted":false,)"
       R"("FinalCutsceneShown":false,"FinalRewardReceived":false,"TestTimeIsUp":false,"TestNoInternet":false,)"
       R"("Progress":40,"ClampedProgress":40,"LastSeenPlace":3,"CurrentPlace":2,"ReceivedScores":10,)"
       R"("ScoresReceivedInCurrentLevel":0,"CurrentStage":1,"EventState":4})",
       "Progress", "40", "41",
       [](storage::IDataStorage& s) {
         // EventState is saved as a number, and the 4 in the text has to come back as
         // SecondStageScoring. Renumbering that enum would change the meaning of saved records and
         // fail here.
         auto& competition = As<events::IEventCompetitionStorage>(s);
         EXPECT_EQ(competition.EventState(), events::EEventCompetitionState::SecondStageScoring);
         EXPECT_EQ(competition.EventStartTime(), DateTime::FromTicks(kStart));
         EXPECT_EQ(competition.Progress(), 40);
       },
       [](storage::IDataStorage& s) { As<events::IEventCompetitionStorage>(s).SetProgress(41); },
       FieldNamedBy(events::EventCompetitionStorageCodec())},
      {"room", Make<events::EventRoomStorage>(),
       R"({"EventRoomId":"room_1","CurrentEventRoomId":null,"IsStarted":false,"IsShowedStartMetaCutScene":true,)"
       R"("IsShowedStartEventRoomCutScene":false,"IsShowedPreFinishCutScene":false,)"
       R"("EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,"LastTimeMetaWindowShowed":0,)"
       R"("FullCountMarks":5,"StartCount":1,"PassedTutorials":[1],"Rooms":null,"Progress":2,)"
       R"("LastAnimatedProgress":1,"LastShownStartCutscene":null,"OpenQuests":[],"QuestsPassed":[3,4]})",
       "FullCountMarks", "5", "6",
       [](storage::IDataStorage& s) {
         auto& room = As<events::IEventRoomStorage>(s);
         EXPECT_EQ(room.EventRoomId(), "room_1");
         // CurrentEventRoomId is null in the text, yet the accessor answers with the value of
         // EventRoomId. The fallback must not be stored: the test writes the record again after
         // these reads and still expects null there.
         EXPECT_EQ(room.CurrentEventRoomId(), "room_1");
         EXPECT_TRUE(room.IsShowedStartMetaCutScene());
         EXPECT_EQ(room.FullCountMarks(), 5);
       },
       [](storage::IDataStorage& s) { As<events::IEventRoomStorage>(s).SetFullCountMarks(6); },
       FieldNamedBy(events::EventRoomStorageCodec())},
      {"chain", Make<events::EventChainStorage>(),
       R"({"RewardName":"chain_a","Progress":3,"FirstStartCount":1,"LastRunProgress":2,"LastRewardedProgress":2,)"
       R"("EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,"LastTimeMetaWindowShowed":0,)"
       R"("LastTimeHealthRestore":0,"NextTimeHealthRestore":0,"EventWindowShown":true,)"
       R"("EventWindowTutorialShown":false,"EventDateId":"12/28/2026","ChainPassAttempt":1,)"
       R"("HealthRestorationDelay":30,"HealthRestorationPrice":900})",
       "EventFinishTime", "638000864000000000", "638000900000000000",
       [](storage::IDataStorage& s) {
         auto& chain = As<events::IEventChainStorage>(s);
         EXPECT_EQ(chain.RewardName(), "chain_a");
         EXPECT_EQ(chain.HealthRestorationPrice(), 900);
         // The changed member of this row is a date. The interface takes a DateTime while the
         // record holds its ticks as a bare number, so this row also covers that conversion in
         // both directions.
         EXPECT_EQ(chain.EventFinishTime(), DateTime::FromTicks(kFinish));
       },
       [](storage::IDataStorage& s) {
         // These ticks have to equal the row's `changed` text, because the written record is
         // compared with that text after the call.
         As<events::IEventChainStorage>(s).SetEventFinishTime(DateTime::FromTicks(638000900000000000));
       },
       FieldNamedBy(events::EventChainStorageCodec())},
      {"double coins", Make<events::EventDoubleCoinsStorage>(),
       R"({"EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,)"
       R"("LastTimeMetaWindowShowed":638000000000000000,"StartCount":1,"PurchaseId":"",)"
       R"("AllPurchased":["coins_pack_1"]})",
       "LastTimeMetaWindowShowed", "638000000000000000", "638000100000000000",
       [](storage::IDataStorage& s) {
         auto& coins = As<events::IEventDoubleCoinsStorage>(s);
         EXPECT_TRUE(coins.IsPurchasedItem("coins_pack_1"));
         // The accessor and the saved member have different names: LastTimeEventWindowLaunched
         // reads and writes LastTimeMetaWindowShowed. The row's key is the saved name, as it is
         // searched for in the text.
         EXPECT_EQ(coins.LastTimeEventWindowLaunched(), DateTime::FromTicks(kStart));
       },
       [](storage::IDataStorage& s) {
         As<events::IEventDoubleCoinsStorage>(s).SetLastTimeEventWindowLaunched(
             DateTime::FromTicks(638000100000000000));
       },
       FieldNamedBy(events::EventDoubleCoinsStorageCodec())},
      {"money box", Make<events::EventMoneyBoxStorage>(),
       R"({"IsStarted":true,"AccumulatedMoney":1200,"IsPurchased":false,"PurchasedTime":0,)"
       R"("FirstShowTime":638000000000000000,"FirstStartCount":1,"StartedCohortId":2,"LastAddedMoney":50,)"
       R"("LastShowedProgress":1,"EventDateId":"12/28/2026","DebugCoinsMultiplier":0,"IsDebugStarted":false,)"
       R"("DebugMilestone1":0,"DebugMilestone2":0})",
       "DebugCoinsMultiplier", "0", "3",
       [](storage::IDataStorage& s) {
         auto& box = As<events::IEventMoneyBoxStorage>(s);
         // The text holds 1200, and the limit is inclusive: 1200 is answered with true and 1201
         // with false.
         EXPECT_TRUE(box.HaveAccumulatedMoney(1200));
         EXPECT_FALSE(box.HaveAccumulatedMoney(1201));
         EXPECT_EQ(box.GetLastShowedProgress(), events::EShowedProgressType::FirstMilestone);
         // The record saves one EventDateId, while the interface answers with a list, here of a
         // single element.
         EXPECT_EQ(box.GetEventDateIds(), std::vector<std::string>{"12/28/2026"});
       },
       [](storage::IDataStorage& s) { As<events::IEventMoneyBoxStorage>(s).SetCoinsMultiplier(3); },
       FieldNamedBy(events::EventMoneyBoxStorageCodec())},
      {"duck", Make<events::EventDuckStateStorage>(),
       R"({"FirstStartCount":1,"VictoryLevelCount":2,"StreakProgress":3,"LastTimeEventWindowLaunched":0,)"
       R"("EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,"EventDateId":"12/28/2026",)"
       R"("IsRunning":true,"LastTimeControllerInitialized":0,"IsPausedDefeat":false,"CoreReservedStreakProgress":0})",
       "StreakProgress", "3", "4",
       [](storage::IDataStorage& s) {
         auto& duck = As<events::IEventDuckStateStorage>(s);
         EXPECT_TRUE(duck.IsRunning());
         EXPECT_EQ(duck.StreakProgress(), 3);
       },
       [](storage::IDataStorage& s) { As<events::IEventDuckStateStorage>(s).SetStreakProgress(4); },
       FieldNamedBy(events::EventDuckStateStorageCodec())},
      {"story progress", Make<events::EventStoryProgressStorage>(),
       R"({"EventStartTime":638000000000000000,"EventFinishTime":638000864000000000,"Progress":12,)"
       R"("ProgressInStage":2,"LastRewardedProgress":10,"LastSeenProgress":11,"ProgressBoundLowerIndex":1,)"
       R"("EventNumber":1,"Stage":1,"ShowEventWindow":false,"EventDateId":"12/28/2026","EventRunning":true,)"
       R"("TempRewardProgress":0,"TempRewardStage":0,"HasTempReward":false,"IsDebugStarted":false,)"
       R"("IsWaitingClaimProgress":false})",
       "Stage", "1", "2",
       [](storage::IDataStorage& s) {
         // Progress, ProgressInStage and Stage are separate members with the values 12, 2 and 1,
         // so an accessor wired to the wrong one of them would show up.
         auto& story = As<events::IEventStoryProgressStorage>(s);
         EXPECT_EQ(story.Progress(), 12);
         EXPECT_EQ(story.Stage(), 1);
       },
       [](storage::IDataStorage& s) { As<events::IEventStoryProgressStorage>(s).SetStage(2); },
       FieldNamedBy(events::EventStoryProgressStorageCodec())},
  };
}

// Replaces the first match only. A missing `from` is reported and the text returned unchanged. The
// check is an EXPECT because the fatal ASSERT macros work only in functions that return void.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(EventRecords, ASavedTextComesBackByteForByteAndASetterSavesOnlyAChange) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto storage = c.make();
    auto read = storage->ParseRecord(c.text);
    // Fatal, because the next step dereferences the result. It leaves the whole test, so the rows
    // after a failing one are not run.
    ASSERT_TRUE(read.has_value());
    storage->SetData(*read);
    EXPECT_EQ(storage->WriteRecord(), c.text);

    c.reads(*storage);
    int saves = 0;
    // Subscribed after SetData, so the count covers the two setter calls and nothing raised while
    // loading.
    auto saved = storage->OnDataChanged.Subscribe([&saves] { ++saves; });
    c.set(*storage);
    c.set(*storage);
    EXPECT_EQ(saves, 1) << "the second set holds the same value";
    // The opening quote keeps a key from matching the tail of a longer one: "Stage": is not found
    // inside "ProgressInStage":.
    const std::string member = "\"" + c.key + "\":";
    EXPECT_EQ(storage->WriteRecord(), Replaced(c.text, member + c.value, member + c.changed));
  }
}

// The box's own change event hears each saved change as well as the save layer.
TEST(EventRecords, TheMoneyBoxRaisesItsOwnChangeWithEachSave) {
  events::EventMoneyBoxStorage box;
  int heard = 0;
  int saves = 0;
  auto onChange = box.OnChange.Subscribe([&heard] { ++heard; });
  auto saved = box.OnDataChanged.Subscribe([&saves] { ++saves; });
  // The first call changes the multiplier and raises both events, and the repeat raises neither.
  // SetIsStarted then changes its member silently, so both counts stay at 1 although the box reads
  // as started.
  box.SetCoinsMultiplier(3);
  box.SetCoinsMultiplier(3);
  box.SetIsStarted(true);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(saves, 1) << "starting the box waits for the next change that raises";
  EXPECT_TRUE(box.IsStarted());
}

TEST(EventRecords, AMemberOfTheWrongTypeIsNamedAndTheRecordIsNotRead) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string member = "\"" + c.key + "\":";
    // Puts a text where the record wants a number, for example "Stage":"x" in place of "Stage":1,
    // and leaves the rest intact so that only this member can be blamed.
    const std::string bad = Replaced(c.text, member + c.value, member + "\"x\"");
    EXPECT_EQ(c.badField(bad), c.key);
    // The storage's own parse gives just an empty result for a bad text; the name of the member
    // comes from the table.
    EXPECT_FALSE(c.make()->ParseRecord(bad).has_value());
  }
}

}  // namespace event_records_test
