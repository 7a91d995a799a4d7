// The room event's configuration (its date walks, exchange tiers and start
// notification rule), its clock and its notifications.
#include "events/room/model/event_room_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/battle_pass_test_support.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"

namespace event_room_config_test {

using bp_testing::Clock;
using bp_testing::TextConfigDatabase;
using events::EventRoomConfigProvider;
using events::EventRoomStorage;

// A launch entry with a start line and, unless empty, an end line; `extra` are more lines.
std::string Entry(const std::string& room, const std::string& start, const std::string& end = "",
                  const std::string& extra = "") {
  // The start line is written first, then the end line, then `extra`; tests that look at the first
  // condition rely on this. The two date lines differ only in Comparer, 1 for the start and 0 for
  // the end. The strings are pasted in without escaping.
  std::string lines = R"({"Condition": 8, "Comparer": 1, "String": ")" + start + R"("})";
  if (!end.empty()) lines += R"(, {"Condition": 8, "Comparer": 0, "String": ")" + end + R"("})";
  if (!extra.empty()) lines += ", " + extra;
  return R"({"_roomID": ")" + room + R"(", "_conditionDatas": [)" + lines + "]}";
}

// `entries` is one or more Entry() texts joined by commas. `more` follows the closing bracket of
// the list, so it has to begin with its own comma. The exchange tiers stand in the order 10, 50,
// 20, 30, and the tier test depends on their not being sorted.
std::string Record(const std::string& entries, const std::string& more = "") {
  return R"({"_eventTimeH": 72, "_triggerDate": 1, "_startBalance": 20, "_markChance": 12.5,
             "_exchangeBonus": [{"_currency": 10, "_items": [{"_type": 5, "_intField": 100}]},
                                {"_currency": 50, "_chestDataId": "gold"},
                                {"_currency": 20}, {"_currency": 30}],
             "_roomLaunchSettings": [)" +
         entries + "]" + more + "}";
}

// Owns everything the config provider is built from. `config` takes the other members by
// reference, so it is declared last: members are built in declaration order and destroyed in
// reverse. The constructor body runs after that, puts the record text in the database and only
// then calls Initialize, which reads it.
struct Provider {
  explicit Provider(const std::string& record) {
    database.texts[config::EConfigType::Event2DLocation] = record;
    config.Initialize();
  }
  Clock clock;  // 29 December 2026, 12:00
  TextConfigDatabase database;
  storage::PlayerProgressStorage progress;
  bp_testing::NoFetchables fetchables;
  app::TimeParser parser;
  EventRoomStorage storage;
  EventRoomConfigProvider config{database, parser, clock, progress, fetchables, storage};
};

TEST(EventRoomConfig, ReadsTheRecordAndKeepsDefaultsUntilThen) {
  // The text null gives no record: the numbers stay 0, the room list is empty and the date walk
  // answers MinValue.
  Provider none("null");
  EXPECT_EQ(none.config.StartBalance(), 0);
  EXPECT_TRUE(none.config.GetRoomsLaunchSettings().empty());
  EXPECT_EQ(none.config.GetFinishDate(), engine::DateTime::MinValue);

  Provider p(Record(Entry("garden", "12/20/2026 00:00", "01/10/2027 00:00")));
  EXPECT_EQ(p.config.EventTimeH(), 72);
  EXPECT_EQ(p.config.StartBalance(), 20);
  EXPECT_FLOAT_EQ(p.config.MarkChance(), 12.5f);
  ASSERT_EQ(p.config.GetRoomsLaunchSettings().size(), 1u);
  EXPECT_EQ(p.config.GetRoomsLaunchSettings()[0].RoomId(), "garden");

  // A cap below 0 is no cap, read like any other.
  Provider uncapped(Record(Entry("garden", "12/20/2026 00:00"), R"(, "_markCapOnLevel": -1)"));
  EXPECT_EQ(uncapped.config.MarkCapOnLevel(), -1);
  EXPECT_EQ(uncapped.config.StartBalance(), 20);

  // Every count and span reads as it stands, a negative one too: none drops the record.
  Provider negative(R"({"_eventTimeH": -1, "_eventMinTimeH": -2, "_metaWindowExpireH": -3,
                        "_cooldownShowWindowH": -4, "_pushNotificationMinTimeD": -5, "_startBalance": -6,
                        "_startMarkCount": -7, "_roomLaunchSettings": [)" +
                    Entry("garden", "12/20/2026 00:00") + "]}");
  EXPECT_EQ(negative.config.EventTimeH(), -1);
  EXPECT_EQ(negative.config.EventMinTimeH(), -2);
  EXPECT_EQ(negative.config.MetaWindowExpireH(), -3);
  EXPECT_EQ(negative.config.CooldownShowWindowH(), -4);
  EXPECT_EQ(negative.config.PushNotificationMinTimeD(), -5);
  EXPECT_EQ(negative.config.StartBalance(), -6);
  EXPECT_EQ(negative.config.StartMarkCount(), -7);
  EXPECT_EQ(negative.config.GetRoomsLaunchSettings().size(), 1u);

  // A bad text keeps the record read before.
  p.database.texts[config::EConfigType::Event2DLocation] = R"({"_eventTimeH": "long"})";
  {
    fakes::ErrorLog log;
    p.config.Initialize();
  }
  // The second Initialize met a text where _eventTimeH wants a number. The 72 of the first read
  // still stands, so a failed read must not clear or partly overwrite the record in use.
  EXPECT_EQ(p.config.EventTimeH(), 72);
}

// Both walks go through the entries in list order against the clock's 29 December 2026, 12:00.
// `next` is the first start still ahead, and the walk ends there. `finish` is the end of the last
// started entry that has one, among those before that point.
TEST(EventRoomConfig, DateWalksFollowListOrder) {
  struct Case {
    const char* name;
    std::string entries;
    engine::DateTime next;
    engine::DateTime finish;
  };
  // Both walks answer MinValue when they find nothing, so callers have to treat it as "no date".
  const engine::DateTime none = engine::DateTime::MinValue;
  // In the out of order case the first entry starts on 1 February, which is ahead, so the walk
  // stops at once. The nearer 15 January start is not looked at, and neither is the running
  // entry's end, which leaves `finish` at none. In the case without an end, the entry started on
  // 20 December adds nothing, so the 15 December end of the one before stays, though it has
  // passed.
  const std::vector<Case> cases = {
      {"nothing in the future, one running", Entry("a", "12/20/2026 00:00", "01/10/2027 00:00"), none,
       engine::DateTime(2027, 1, 10)},
      {"nothing started yet", Entry("a", "01/20/2027 00:00", "02/10/2027 00:00"), engine::DateTime(2027, 1, 20), none},
      {"out of order: the walk stops at the first future start",
       Entry("later", "02/01/2027 00:00", "03/01/2027 00:00") + "," +
           Entry("future", "01/15/2027 00:00", "01/30/2027 00:00") + "," +
           Entry("running", "12/01/2026 00:00", "01/10/2027 00:00"),
       engine::DateTime(2027, 2, 1), none},
      {"a started entry without end keeps the previous end",
       Entry("a", "12/01/2026 00:00", "12/15/2026 00:00") + "," + Entry("b", "12/20/2026 00:00"), none,
       engine::DateTime(2026, 12, 15)},
      {"an entry with two start lines uses the first",
       Entry("a", "01/05/2027 00:00", "01/20/2027 00:00",
             R"({"Condition": 8, "Comparer": 1, "String": "12/01/2026 00:00"})"),
       engine::DateTime(2027, 1, 5), none},
  };
  for (const auto& c : cases) {
    Provider p(Record(c.entries));
    EXPECT_EQ(p.config.GetNextLaunchData(), c.next) << c.name;
    EXPECT_EQ(p.config.GetFinishDate(), c.finish) << c.name;
  }
}

// An unreached tier does not end the walk, and a later reached one replaces an earlier one even if
// it is smaller. With tiers 10, 50, 20, 30, 25 tokens pass 10, miss 50 and settle on 20; 75 tokens
// reach all four and get 30, not 50.
TEST(EventRoomConfig, ExchangeTierIsTheLastReachedInListOrder) {
  Provider p(Record(Entry("garden", "12/20/2026 00:00")));
  struct Case {
    std::int32_t tokens;
    std::int32_t tier;  // -1: none
  };
  for (const auto& c : std::vector<Case>{{0, -1}, {9, -1}, {10, 10}, {25, 20}, {49, 30}, {75, 30}, {100, 30}}) {
    const auto* tier = p.config.GetExchangeItems(c.tokens);
    // A null pointer means no tier was reached, as with 9 tokens against a lowest tier of 10.
    // Callers have to check for it.
    EXPECT_EQ(tier ? tier->Currency() : -1, c.tier) << c.tokens;
  }
  Provider ascending(
      R"({"_exchangeBonus": [{"_currency": 1}, {"_currency": 50}, {"_currency": 100}, {"_currency": 100, "_chestDataId": "later"}]})");
  // With the tiers in ascending order, the last one reached is also the largest: 75 tokens pass 1
  // and 50 but not 100.
  EXPECT_EQ(ascending.config.GetExchangeItems(75)->Currency(), 50);
  EXPECT_EQ(ascending.config.GetExchangeItems(100)->ChestDataId(), "later");  // a tie goes to the later tier
}

TEST(EventRoomConfig, ConditionsOfARoom) {
  Provider p(Record(Entry("garden", "12/20/2026 00:00") + "," + Entry("garden", "01/20/2027 00:00") + "," +
                    Entry("rooftop", "02/20/2027 00:00")));
  EXPECT_FALSE(p.config.GetConditions(""));
  EXPECT_FALSE(p.config.GetConditions("cellar"));
  const auto groups = p.config.GetConditions("garden");
  ASSERT_TRUE(groups);
  // Two entries carry the id garden, but only the first gives its conditions, so there is one
  // group. Its first line is the start line of 20 December. An empty or unknown id gives no groups
  // at all.
  ASSERT_EQ(groups->size(), 1u);
  EXPECT_EQ((*groups)[0][0].String, "12/20/2026 00:00");
}

TEST(EventRoomConfig, StartNotificationCountsTheStartLineTwiceBeforeTheFirstEvent) {
  const std::string level = R"({"Condition": 2, "Comparer": 1, "Value0": 5})";
  Provider p(Record(Entry("garden", "01/20/2027 00:00", "02/10/2027 00:00", level)));
  p.progress.SetLevel(3);
  const engine::DateTime start(2027, 1, 20);
  // The entry has three lines: start, end and level. At level 3 the level line fails, leaving two
  // that hold on the start date. While StartCount is 0 the start line counts twice, so 2 + 1 makes
  // up the three and the answer is true.
  EXPECT_TRUE(p.config.CheckSendStartEventNotification(start));
  p.storage.SetStartCount(1);
  // After one event the start line counts once, so 2 of 3 lines is not enough. Level 6 below then
  // meets the level line and gives 3 of 3.
  EXPECT_FALSE(p.config.CheckSendStartEventNotification(start));
  p.progress.SetLevel(6);
  EXPECT_TRUE(p.config.CheckSendStartEventNotification(start));

  Provider open(R"({"_roomLaunchSettings": [{"_roomID": "garden", "_conditionDatas": []}]})");
  // A room without conditions has nothing to fail, so even MinValue is accepted as the date.
  EXPECT_TRUE(open.config.CheckSendStartEventNotification(engine::DateTime::MinValue));
}

TEST(EventRoomConfig, OddEntriesAreTakenAsWrittenWithoutALineOfTheirOwn) {
  // A date that does not read, an empty room id and a repeated one: the record keeps
  // them all and the walks skip what they cannot use; nothing is logged.
  fakes::LogCapture log(engine::LogLevel::Info);
  // Provider reads the record in its constructor, so the log capture has to exist before it to see
  // any line written then.
  Provider p(Record(Entry("garden", "2026-12-20") + "," + Entry("", "12/20/2026 00:00") + "," +
                    Entry("rooftop", "01/20/2027 00:00") + "," + Entry("rooftop", "02/20/2027 00:00")));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_EQ(p.config.GetRoomsLaunchSettings().size(), 4u);
  EXPECT_EQ(p.config.GetRoomsLaunchSettings()[1].RoomId(), "");
  // The first entry's date does not read and the second has already started, so the first start
  // ahead is the rooftop's on 20 January. The second rooftop entry is not reached.
  EXPECT_EQ(p.config.GetNextLaunchData(), engine::DateTime(2027, 1, 20));
  EXPECT_EQ((*p.config.GetConditions("rooftop"))[0][0].String, "01/20/2027 00:00");
}

// ---- clock ----

struct Timer {
  Clock clock;
  EventRoomStorage storage;
  events::EventRoomTimerController timer{clock, storage};
  std::vector<double> reports;  // seconds left
  // Declared after `timer` and `reports`, so both exist before the first report can arrive. The
  // callback captures `this`, so a Timer has to stay where it was built and must not be copied or
  // moved.
  engine::Subscription subscription =
      timer.OnTimeLeft.Subscribe([this](engine::TimeSpan left) { reports.push_back(left.TotalSeconds()); });
  // Passes frame time only; the clock stands still unless a test moves it. That keeps the two
  // apart: frame time decides when a report comes, the clock decides what it says.
  void Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) timer.CustomUpdate(delta);
  }
};

TEST(EventRoomTimer, ReportsEveryHalfSecondOfFrameTime) {
  Timer t;
  t.timer.Start(t.clock.now.AddSeconds(10));
  // Two frames gather 0.4 seconds, short of the half second. The third makes 0.6 and brings the
  // first report, which is still 10 because the clock has not moved.
  t.Frames(2, 0.2f);
  EXPECT_TRUE(t.reports.empty());
  t.Frames(1, 0.2f);
  EXPECT_EQ(t.reports, (std::vector<double>{10.0}));
  t.Frames(3, 0.2f);
  EXPECT_EQ(t.reports.size(), 2u);

  // Past the finish it keeps reporting negative spans until stopped.
  t.clock.now = t.clock.now.AddSeconds(20);
  t.Frames(3, 0.2f);
  // The clock moved 20 seconds on with the finish 10 seconds ahead, so 10 - 20 leaves -10.
  // Listeners have to cope with a negative span.
  EXPECT_EQ(t.reports.back(), -10.0);
  t.timer.Stop();
  // Stop itself reports one zero span, whatever time was left, and the frames after it report
  // nothing.
  EXPECT_EQ(t.reports.back(), 0.0);
  const auto count = t.reports.size();
  t.Frames(5, 0.2f);
  EXPECT_EQ(t.reports.size(), count);
}

TEST(EventRoomTimer, StopAndStartKeepTheGatheredTime) {
  Timer t;
  t.timer.Stop();  // never started: still one zero span
  EXPECT_EQ(t.reports, (std::vector<double>{0.0}));
  t.timer.Start(t.clock.now.AddSeconds(60));
  t.Frames(1, 0.3f);
  t.timer.Stop();
  t.timer.Start(t.clock.now.AddSeconds(60));
  t.Frames(1, 0.2f);
  // Neither 0.3 nor 0.2 seconds is enough alone. The report of 60 comes because the 0.3 gathered
  // before Stop is kept through the new Start. The two zeros before it come from the two Stop
  // calls.
  EXPECT_EQ(t.reports, (std::vector<double>{0.0, 0.0, 60.0}));
}

// ---- notifications ----

class KeyNames : public contracts::INotificationDataProvider {
 public:
  std::string GetLocalizationKey(contracts::ENotificationType type) override {
    // Builds the key from the type's number, so the text table of a test has to use the same
    // number: push_32 is the key for EventRoomNDaysLeft. Renumbering the enum would break that
    // match.
    return "push_" + std::to_string(static_cast<int>(type));
  }
};

TEST(EventRoomNotifications, StartAndRemindersFromTheSavedTimes) {
  using contracts::ENotificationType;
  Provider p(Record(Entry("garden", "01/20/2027 00:00", "02/10/2027 00:00"), R"(, "_pushNotificationMinTimeD": 2)"));
  KeyNames keys;
  fakes::Texts texts{{"push_32", "{Days} days left, {Days}!"}};
  events::EventRoomNotificationCollector collector(p.storage, keys, p.config, texts);
  EXPECT_FALSE(collector.CanCollect());
  collector.Initialize();
  EXPECT_TRUE(collector.CanCollect());
  const auto all = [](ENotificationType) { return true; };

  // A fresh save: only the start of the next room.
  auto fresh = collector.Collect(all);
  // No event times are saved yet, so neither reminder can be placed. The start notification takes
  // its time from the config's next launch date and does not expire.
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].NotificationType, ENotificationType::EventRoomStart);
  EXPECT_EQ(fresh[0].EstimatedFireTime, engine::DateTime(2027, 1, 20));
  EXPECT_EQ(fresh[0].ExpireTime, engine::DateTime::MaxValue);
  // An empty filter selects nothing; it does not mean "all types".
  EXPECT_TRUE(collector.Collect({}).empty());

  p.storage.SetEventStartTime(engine::DateTime(2027, 1, 2, 20, 0));
  p.storage.SetEventFinishTime(engine::DateTime(2027, 1, 5, 20, 0));
  // The filter leaves out the start notification, so the two reminders stand at indexes 0 and 1.
  // With the finish on 5 January, 20:00, the first fires _pushNotificationMinTimeD = 2 days
  // earlier, on 3 January, 20:00, and its text gets the 2 in both placeholders.
  auto planned = collector.Collect([](ENotificationType type) { return type != ENotificationType::EventRoomStart; });
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned[0].NotificationType, ENotificationType::EventRoomNDaysLeft);
  EXPECT_EQ(planned[0].EstimatedFireTime, engine::DateTime(2027, 1, 3, 20, 0));
  EXPECT_EQ(planned[0].ExpireTime, engine::DateTime(2027, 1, 5, 20, 0));
  EXPECT_EQ(planned[0].Text, "2 days left, 2!");
  EXPECT_EQ(planned[1].NotificationType, ENotificationType::EventRoomHalfDaysLeft);
  EXPECT_EQ(planned[1].EstimatedFireTime, engine::DateTime(2027, 1, 4, 8, 0));  // 36 hours before
}

TEST(EventRoomNotifications, NoStartNotificationUnlessEventsEndAtTheirDate) {
  Provider p(
      R"({"_triggerDate": 0, "_eventTimeH": 25, "_roomLaunchSettings": [{"_roomID": "garden", "_conditionDatas": []}]})");
  KeyNames keys;
  fakes::Texts texts;
  events::EventRoomNotificationCollector collector(p.storage, keys, p.config, texts);
  const auto all = [](contracts::ENotificationType) { return true; };
  // Collect runs here without Initialize and still plans reminders below, so CanCollect is for the
  // caller to ask and does not gate Collect. With _triggerDate at 0 and no date lines in the room,
  // a fresh save plans nothing.
  EXPECT_TRUE(collector.Collect(all).empty());
  p.storage.SetEventStartTime(engine::DateTime(2027, 1, 1));
  p.storage.SetEventFinishTime(engine::DateTime(2027, 1, 2, 12, 0));
  const auto planned = collector.Collect(all);
  ASSERT_EQ(planned.size(), 2u);
  // Half the time comes from _eventTimeH and not from the saved span, which is 36 hours here.
  // Whole division turns 25 into 12, and 12 hours before 2 January, 12:00 is midnight.
  EXPECT_EQ(planned[1].EstimatedFireTime, engine::DateTime(2027, 1, 2));  // 25 / 2 = 12 hours
  EXPECT_EQ(planned[0].EstimatedFireTime, planned[0].ExpireTime);         // 0 days: the scheduler drops it
}

}  // namespace event_room_config_test
