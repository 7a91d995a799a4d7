// Local notifications on a scripted clock: the night window, the daily limit in priority
// order, expiry, the switch in the settings, pause and resume, the retention and debug
// collectors, the device's list kept in the data folder, and the request window.
#include "services/notifications/notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "engine/app/application.h"
#include "engine/notifications/device_notifications.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/log_capture.h"
#include "services/localization.h"
#include "storage/player_records.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace {

using contracts::ENotificationType;
using contracts::NotificationInfo;
using engine::DateTime;
using services::NotificationController;

// Time stands still until a test sets `now`, so exact comparisons are possible. It starts at noon
// on the day that Today() returns.
class ScriptedClock : public app::IDateTimeProvider {
 public:
  DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  DateTime now{2026, 3, 10, 12, 0, 0};
};

// Equality covers all three fields, so comparing two lists checks ids, texts, times and the order
// of scheduling at once.
struct Scheduled {
  std::string id;
  std::string text;
  DateTime fire;
  bool operator==(const Scheduled&) const = default;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Scheduled.
// Without it a failed comparison would not show the entries in readable form.
void PrintTo(const Scheduled& s, std::ostream* os) { *os << s.id << " \"" << s.text << "\" " << s.fire.ToString(); }

class RecordingCenter : public services::INotificationCenter {
 public:
  std::optional<services::NotificationResponseData> ApplicationResponseNotification() const override {
    return std::nullopt;
  }
  bool IsAuthorized() const override { return authorized; }
  // Clears the list and counts the call. The count tells a cancel that found nothing apart from no
  // cancel at all.
  void RemoveAllNotifications() override {
    ++cancels;
    scheduled.clear();
  }
  void ScheduleNotification(const std::string& id, const std::string& text, DateTime fire) override {
    scheduled.push_back({id, text, fire});
  }
  bool authorized = true;
  int cancels = 0;
  // What the device would hold at the moment, in the order it was scheduled.
  std::vector<Scheduled> scheduled;
};

// Proposes what it is given, each only when its type is allowed.
class ScriptedCollector : public contracts::INotificationCollector {
 public:
  bool CanCollect() const override { return ready; }
  std::vector<NotificationInfo> Collect(const contracts::NotificationAvailability& available) override {
    std::vector<NotificationInfo> allowed;
    for (const auto& p : proposals)
      if (available(p.NotificationType)) allowed.push_back(p);
    return allowed;
  }
  bool ready = true;
  std::vector<NotificationInfo> proposals;
};

// The text is the name of the type, which is why expected entries repeat it, as in {"LivesFull",
// "LivesFull", ...}. Without an expiry given, the proposal stays valid however far the night moves
// it.
NotificationInfo Proposal(ENotificationType type, DateTime fire, DateTime expire = DateTime::MaxValue) {
  NotificationInfo info;
  info.NotificationType = type;
  info.EstimatedFireTime = fire;
  info.ExpireTime = expire;
  info.Text = services::NotificationTypeName(type);
  return info;
}

// An enabled entry whose localization key is the name of its type.
services::NotificationData Entry(ENotificationType type, int priority, bool ignoreLimit = false) {
  return {type, services::NotificationTypeName(type), priority, true, ignoreLimit};
}

// Answers every request with "no config", so the provider holds just what a test passes to
// Apply().
struct NoConfig : config::IConfigDatabase {
  bool TryGetConfig(config::EConfigType, const config::ConfigTextReader&) override { return false; }
};

// A whole controller with a scripted clock, centre and collector around it. Tests set proposals
// and the state of the day, call Pause() and compare what reached the centre.
struct Notifications : ::testing::Test {
  Notifications() {
    // A fresh settings record has notifications switched off, and then nothing would ever be
    // scheduled.
    settings.SetNotificationsEnabled(true);
    // At most two notifications a day. A smaller priority number goes first, so LivesFull comes
    // before the reminders and those before DailyReward. MissDayReward is outside the limit.
    provider.Apply({2,
                    {Entry(ENotificationType::LivesFull, 1), Entry(ENotificationType::DailyReward, 5),
                     Entry(ENotificationType::Retention1, 3), Entry(ENotificationType::Retention3, 3),
                     Entry(ENotificationType::Retention7, 3), Entry(ENotificationType::Retention14, 3),
                     Entry(ENotificationType::MissDayReward, 9, /*ignoreLimit=*/true)}});
  }
  // Leaving the game is what triggers scheduling. Returns a copy of the list, which stays as it is
  // when a later call cancels or adds.
  std::vector<Scheduled> Pause() {
    controller.OnApplicationPause(true);
    return center.scheduled;
  }
  // A not-event notification that fired earlier today.
  void FiredToday(ENotificationType type, int hour) { storage.AddPlannedNotificationTime(Today(hour), type); }
  // Fixed to the day the clock starts on; it does not follow `clock.now` when a test moves it.
  DateTime Today(int hour, int minute = 0) const { return {2026, 3, 10, hour, minute, 0}; }
  DateTime Tomorrow(int hour, int minute = 0) const { return {2026, 3, 11, hour, minute, 0}; }

  ScriptedClock clock;
  RecordingCenter center;
  NoConfig noConfig;
  services::NotificationDataProvider provider{noConfig};
  storage::GameSettingsStorage settings;
  // The types that count as not-event notifications. EventRoomStart is left out on purpose of the
  // tests below: its times are kept in the list for events.
  services::PlanedNotificationDatabaseAsset asset{{ENotificationType::LivesFull, ENotificationType::DailyReward,
                                                   ENotificationType::Retention1, ENotificationType::Retention3,
                                                   ENotificationType::Retention7, ENotificationType::Retention14,
                                                   ENotificationType::DebugTest, ENotificationType::MissDayReward}};
  services::NotificationsStorage storage{asset};
  storage::DebugConsoleStorage debug;
  ScriptedCollector collector;
  // Declared last because it is built from the members above; it gets a pointer to the collector,
  // which therefore has to outlive it.
  NotificationController controller{center, provider, settings, clock, storage, debug, {&collector}};
};

// As these cases bound it, the night begins after 22:59 and ends at 09:00. Only the hour is
// replaced: 23:30 moves to 09:30 of the next day, while 03:15 moves to 09:15 of the same day.
// 08:59 becomes 09:59 and not 09:00. The last evening of December rolls over into the new year.
TEST(NotificationNightWindow, MovesNightTimesToNineInTheMorningKeepingTheMinutes) {
  const struct {
    DateTime given, fires;
  } cases[] = {
      {{2026, 3, 10, 23, 30, 0}, {2026, 3, 11, 9, 30, 0}},  {{2026, 3, 10, 8, 59, 0}, {2026, 3, 10, 9, 59, 0}},
      {{2026, 3, 10, 22, 59, 0}, {2026, 3, 10, 22, 59, 0}}, {{2026, 3, 10, 3, 15, 0}, {2026, 3, 10, 9, 15, 0}},
      {{2026, 3, 10, 0, 0, 0}, {2026, 3, 10, 9, 0, 0}},     {{2026, 12, 31, 23, 5, 0}, {2027, 1, 1, 9, 5, 0}},
      {{2026, 3, 10, 9, 0, 0}, {2026, 3, 10, 9, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationController::FixNightTime(c.given), c.fires) << c.given.ToString();
}

TEST_F(Notifications, TheDailyLimitCountsWhatFiredTodayAndLeavesLaterDaysFree) {
  // Two entries before noon use up both of today's slots, so the proposal for 15:00 is refused.
  // Tomorrow has two slots of its own and takes both of its proposals.
  FiredToday(ENotificationType::LivesFull, 9);
  FiredToday(ENotificationType::DailyReward, 10);
  collector.proposals = {Proposal(ENotificationType::LivesFull, Today(15)),
                         Proposal(ENotificationType::DailyReward, Tomorrow(10)),
                         Proposal(ENotificationType::LivesFull, Tomorrow(11))};
  // Tomorrow's in priority order.
  EXPECT_EQ(Pause(), (std::vector<Scheduled>{{"LivesFull", "LivesFull", Tomorrow(11)},
                                             {"DailyReward", "DailyReward", Tomorrow(10)}}));
  // The debug switch lifts the limit.
  debug.SetIsIgnoreDailyNotificationLimit(true);
  // The same three proposals again: with the limit lifted, the one for 15:00 is accepted too.
  EXPECT_EQ(Pause().size(), 3u);
}

TEST_F(Notifications, WithOneSlotLeftTheSmallerPriorityWinsAndAnUnlimitedTypeFollowsTheLimitedOnes) {
  // One of the two slots is gone. LivesFull has priority 1 and DailyReward 5, so LivesFull takes
  // the last slot although it fires two hours later. MissDayReward ignores the limit and is
  // scheduled after the limited ones, despite being the earliest.
  FiredToday(ENotificationType::Retention1, 9);
  collector.proposals = {Proposal(ENotificationType::MissDayReward, Today(13)),
                         Proposal(ENotificationType::DailyReward, Today(14)),
                         Proposal(ENotificationType::LivesFull, Today(16))};
  EXPECT_EQ(Pause(), (std::vector<Scheduled>{{"LivesFull", "LivesFull", Today(16)},
                                             {"MissDayReward", "MissDayReward", Today(13)}}));
}

TEST_F(Notifications, ProposalsInThePastWithoutTimeOrExpiringBeforeTheirMorningAreDropped) {
  // A time equal to now counts as past, and the smallest and largest times both mean that there is
  // none. The two DailyReward proposals differ only in expiry: both are moved from 23:30 to 09:30,
  // where one has expired at 09:00 and the other lives until 09:31. Expiry is therefore checked
  // against the moved time, not the proposed one.
  collector.proposals = {
      Proposal(ENotificationType::LivesFull, Today(11)),
      Proposal(ENotificationType::LivesFull, clock.now),
      Proposal(ENotificationType::LivesFull, DateTime::MinValue),
      Proposal(ENotificationType::LivesFull, DateTime::MaxValue),
      // 23:30 fires at 09:30 next day, after it expired.
      Proposal(ENotificationType::DailyReward, Today(23, 30), Tomorrow(9)),
      // A type the configuration does not enable.
      Proposal(ENotificationType::EventRoomStart, Today(15)),
      Proposal(ENotificationType::DailyReward, Today(23, 30), Tomorrow(9, 31)),
  };
  EXPECT_EQ(Pause(), (std::vector<Scheduled>{{"DailyReward", "DailyReward", Tomorrow(9, 30)}}));
}

TEST_F(Notifications, SwitchedOffOrUnauthorizedNothingIsScheduled) {
  collector.proposals = {Proposal(ENotificationType::LivesFull, Today(15))};
  // Puts an entry on the device from an earlier run, so that a cancel can be seen even though
  // nothing new is scheduled.
  center.scheduled = {{"Old", "", Today(18)}};
  settings.SetNotificationsEnabled(false);
  EXPECT_TRUE(Pause().empty()) << "what was scheduled stays cancelled";
  EXPECT_EQ(center.cancels, 1);
  // Switched on again first, so that the missing permission is the only reason left for doing
  // nothing.
  settings.SetNotificationsEnabled(true);
  center.authorized = false;
  center.scheduled = {{"Old", "", Today(18)}};
  // The one entry is "Old". Without permission the controller does not touch the centre at all, so
  // the count of cancels also stays at one.
  EXPECT_EQ(Pause().size(), 1u) << "not even the cancel";
  EXPECT_EQ(center.cancels, 1);
}

TEST_F(Notifications, ResumeCancelsTheDeviceOnlyAndTheNextPauseSchedulesAfreshOnce) {
  collector.proposals = {Proposal(ENotificationType::LivesFull, Today(15)),
                         Proposal(ENotificationType::EventRoomStart, Today(16))};
  // Enables the event type, which the fixture's configuration lacks; otherwise the collector would
  // hold its proposal back.
  provider.Apply({2, {Entry(ENotificationType::LivesFull, 1), Entry(ENotificationType::EventRoomStart, 1)}});
  ASSERT_EQ(Pause().size(), 2u);
  // Coming back empties the device but leaves the plans in the storage, where they are split into
  // event and not-event times by the asset's list.
  controller.OnApplicationPause(false);
  EXPECT_TRUE(center.scheduled.empty());
  EXPECT_EQ(storage.GetPlannedNotEventNotificationsTimes(), std::vector<DateTime>{Today(15)});
  EXPECT_EQ(storage.GetPlannedEventNotificationsTimes(), std::vector<DateTime>{Today(16)});
  clock.now = Today(13);
  EXPECT_EQ(Pause().size(), 2u);
  // Quitting schedules in the same way as a pause. After three runs the storage would hold six
  // entries if plans were added without taking out the old ones.
  controller.OnApplicationQuit();
  EXPECT_EQ(center.scheduled.size(), 2u);
  EXPECT_EQ(storage.Data().PlannedNotifications.size(), 2u) << "one set, however often it runs";
}

TEST_F(Notifications, TheStorageRemovesEveryTypeAtOneTimeAndFindsTheLastFiredEntry) {
  DateTime time;
  // Starts with a real type, so that the check for None shows the call writes both results even
  // when it finds nothing.
  ENotificationType type = ENotificationType::LivesFull;
  storage.GetLastOutOfTimeNotification(clock.now, time, type);
  EXPECT_EQ(time, DateTime::MinValue);
  EXPECT_EQ(type, ENotificationType::None);
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  storage.AddPlannedNotificationTime(Today(9), ENotificationType::LivesFull);
  storage.AddPlannedNotificationTime(Today(9), ENotificationType::EventRoomStart);
  storage.AddPlannedNotificationTime(Today(11), ENotificationType::DailyReward);
  storage.AddPlannedNotificationTime(Today(14), ENotificationType::DailyReward);
  // Entries lie at 09:00, 11:00 and 14:00, and it is noon: 11:00 is the latest that has passed,
  // and 14:00 is still ahead.
  storage.GetLastOutOfTimeNotification(clock.now, time, type);
  EXPECT_EQ(time, Today(11));
  EXPECT_EQ(type, ENotificationType::DailyReward);
  // Removes both types stored for 09:00 and reports one change, not two. Nothing is stored for
  // 07:00, so the next call reports none.
  storage.RemovePlannedNotificationTime(Today(9));
  storage.RemovePlannedNotificationTime(Today(7));
  EXPECT_EQ(changes, 5) << "four additions and one removal that found entries";
  EXPECT_FALSE(storage.HasPlannedNotificationTime(Today(9).Ticks(), ENotificationType::EventRoomStart));
  EXPECT_TRUE(storage.HasPlannedNotificationTime(Today(14).Ticks(), ENotificationType::DailyReward));
  // Read back as saved.
  services::NotificationsStorageData read;
  // Writing and reading the record has to keep the types and the order: what is left is 11:00 and
  // then 14:00.
  ASSERT_TRUE(services::ReadRecord(storage.WriteRecord(), read));
  ASSERT_EQ(read.PlannedNotifications.size(), 2u);
  EXPECT_EQ(read.PlannedNotifications[1].NotificationType, ENotificationType::DailyReward);
}

TEST_F(Notifications, RetentionRemindersCountFromLeavingAndTheNightMovesTheHourOne) {
  storage::GameSettingsStorage unused;
  auto texts = services::GlossaLocalization::FromFolder(DINER_CONTENT_DIR "/localization");
  services::RetentionNotificationCollector retention(clock, provider, *texts);
  // Leaving at 14:10 gives 15:10 for the first reminder and 14:10 again after three, seven and
  // fourteen days.
  clock.now = Today(14, 10);
  std::vector<DateTime> fires;
  for (const auto& p : retention.Collect([](ENotificationType) { return true; })) fires.push_back(p.EstimatedFireTime);
  EXPECT_EQ(fires, (std::vector<DateTime>{
                       Today(15, 10), {2026, 3, 13, 14, 10, 0}, {2026, 3, 17, 14, 10, 0}, {2026, 3, 24, 14, 10, 0}}));
  // With an empty availability there is nothing to ask whether a type is allowed, and the
  // collector proposes nothing.
  EXPECT_TRUE(retention.Collect({}).empty());

  // Left at 22:30 with only the hour one enabled: it fires at 09:30 next day, in the
  // player's language.
  provider.Apply({2, {Entry(ENotificationType::Retention1, 1)}});
  // Switched after the collector was built, so the French text below shows that texts are looked
  // up when proposals are collected, not earlier.
  texts->SetLanguage("French");
  clock.now = Today(22, 30);
  // A second controller on the same centre and storage, with the real collector in place of the
  // scripted one. 22:30 and one hour is 23:30, which the night window moves to 09:30.
  NotificationController scheduler{center, provider, settings, clock, storage, debug, {&retention}};
  scheduler.OnApplicationPause(true);
  EXPECT_EQ(center.scheduled,
            (std::vector<Scheduled>{{"Retention1", "Ton café refroidit ! Reviens au diner.", Tomorrow(9, 30)}}));
}

TEST_F(Notifications, TheDebugNotificationFollowsTheKeyAndTheDebugSendUsesTheDeviceClock) {
  services::DebugNotificationCollector debugCollector(clock);
  // The debug collector proposes nothing until a test notification has been asked for.
  EXPECT_TRUE(debugCollector.Collect({}).empty());
  debugCollector.ScheduleTestNotification();
  NotificationController scheduler{center, provider, settings, clock, storage, debug, {&debugCollector}};
  // No limit left today: held back until the debug switch lifts it.
  FiredToday(ENotificationType::LivesFull, 9);
  FiredToday(ENotificationType::LivesFull, 10);
  scheduler.OnApplicationPause(true);
  EXPECT_TRUE(center.scheduled.empty());
  debug.SetIsIgnoreDailyNotificationLimit(true);
  // The request survived the pause that held it back, so it need not be made again. The
  // notification is due 15 seconds after the game's time.
  scheduler.OnApplicationPause(true);
  EXPECT_EQ(center.scheduled, (std::vector<Scheduled>{{"DebugTest", "", clock.now.AddSeconds(15)}}));

  center.scheduled.clear();
  // Four hours behind the game's clock, so the times below show which of the two clocks was used.
  const DateTime device{2026, 3, 10, 8, 0, 0};
  scheduler.SetDeviceClock([device] { return device; });
  // The three sends leave two entries. DebugTest goes out with an empty text though the
  // configuration does not list it, the enabled LivesFull with the text "Debug", and
  // EventRoomStart, which is not enabled, not at all.
  scheduler.DebugSendNotificationImmediately(ENotificationType::DebugTest);
  scheduler.DebugSendNotificationImmediately(ENotificationType::LivesFull);
  scheduler.DebugSendNotificationImmediately(ENotificationType::EventRoomStart);
  EXPECT_EQ(center.scheduled, (std::vector<Scheduled>{{"DebugTest", "", device.AddSeconds(3)},
                                                      {"LivesFull", "Debug", device.AddSeconds(3)}}));
  // The two from this morning and the one planned by the last pause.
  EXPECT_EQ(storage.Data().PlannedNotifications.size(), 3u) << "the debug send records nothing";
}

// Covers reading the JSON, taking the result over with Apply(), and the shipped file. The ids 3
// and 4 stand for Retention1 and Retention3. An entry that is not enabled is treated like an
// unknown one: its key falls back to the name of the type and its priority to 0.
TEST_F(Notifications, ConfigurationReadsItsFieldsAndADuplicateTypeKeepsTheTypesInForce) {
  services::NotificationControllerData data;
  ASSERT_TRUE(services::ReadConfig(
      R"({"DayMemoryLimit": 3, "Notifications": [{"ID": 3, "LocalizationKey": "Back", "Priority": 7,
          "Enable": true, "IgnoreLimit": true}, {"ID": 4, "Enable": false}]})",
      data));
  provider.Apply(data);
  EXPECT_EQ(provider.DayMemoryLimit(), 3);
  EXPECT_EQ(provider.GetPriority(ENotificationType::Retention1), 7);
  EXPECT_TRUE(provider.GetIgnoreLimit(ENotificationType::Retention1));
  EXPECT_EQ(provider.GetLocalizationKey(ENotificationType::Retention1), "Back");
  EXPECT_EQ(provider.GetLocalizationKey(ENotificationType::Retention3), "Retention3") << "not enabled";
  EXPECT_EQ(provider.GetPriority(ENotificationType::Retention3), 0);
  EXPECT_FALSE(services::ReadConfig(R"({"DayMemoryLimit": "two"})", data));

  fakes::ErrorLog log;
  // The same type twice is an error in the list of types only: the new limit of 5 is taken over,
  // while the enabled types stay as they were. That is Retention1 alone, hence the size of one.
  provider.Apply({5, {Entry(ENotificationType::LivesFull, 1), Entry(ENotificationType::LivesFull, 2)}});
  EXPECT_EQ(provider.DayMemoryLimit(), 5);
  EXPECT_EQ(provider.GetAvailableNotifications().size(), 1u);
  EXPECT_TRUE(log.OneLineWith({"NotificationDataProvider", "LivesFull"})) << log.All();

  // Ties the shipped defaults to the reader: a field renamed or given another type on one side
  // alone can be noticed here.
  std::ifstream shipped(DINER_CONTENT_DIR "/config/defaults/Notifications.json");
  const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(services::ReadConfig(text, data));
  EXPECT_GT(data.DayMemoryLimit, 0);
}

// ---- the device ----

class PresentedLines : public engine::INotificationPresenter {
 public:
  // Keeps a reference, so the list of lines must outlive the presenter and the device that owns
  // it.
  explicit PresentedLines(std::vector<std::string>& lines) : _lines(lines) {}
  bool Present(const engine::NotificationChannel& channel, const engine::DeviceNotification& n) override {
    // Joins channel, data, body and icon with blanks, so an empty icon leaves a trailing blank in
    // the expected lines.
    _lines.push_back(channel.id + " " + n.intentData + " " + n.body + " " + n.smallIcon);
    return true;
  }

 private:
  std::vector<std::string>& _lines;
};

TEST(DeviceNotifications, AreKeptInTheDataFolderAndShownOnceWhenDue) {
  namespace fs = std::filesystem;
  // The process id keeps two runs on one machine from using the same file.
  const fs::path file = fs::temp_directory_path() / ("diner_notifications_" + std::to_string(::getpid()) + ".json");
  fs::remove(file);
  std::vector<std::string> shown;
  {
    // This device is destroyed at the end of the block. What the next one lists can only have come
    // from the file.
    engine::DeviceNotifications device(file.string(), std::make_unique<PresentedLines>(shown));
    services::DeviceNotificationCenter center(device);
    ASSERT_TRUE(center.IsAuthorized());
    center.ScheduleNotification("LivesFull", "Lives!", {2026, 3, 10, 15, 0, 0});
    center.ScheduleNotification("DailyReward", "Treat!", {2026, 3, 11, 9, 0, 0});
  }
  engine::DeviceNotifications reopened(file.string(), std::make_unique<PresentedLines>(shown));
  services::DeviceNotificationCenter center(reopened);
  ASSERT_EQ(reopened.Scheduled().size(), 2u);
  // An entry due exactly now is shown, and showing it takes it off the list, so the call an hour
  // later adds nothing. The one for the next day keeps waiting.
  reopened.ShowDue({2026, 3, 10, 15, 0, 0});
  reopened.ShowDue({2026, 3, 10, 16, 0, 0});
  EXPECT_EQ(shown, std::vector<std::string>{"default LivesFull Lives! icon_0"});
  center.RemoveAllNotifications();
  // A third device reads the file again, so the removal must have been written and not only made
  // in memory. It needs no presenter, as nothing is shown through it.
  EXPECT_TRUE(engine::DeviceNotifications(file.string(), nullptr).Scheduled().empty());

  // Not authorized: refused with the service's error line.
  fakes::ErrorLog log;
  center.SetIsAuthorized(false);
  center.ScheduleNotification("LivesFull", "Lives!", {2026, 3, 12, 15, 0, 0});
  EXPECT_TRUE(log.OneLineWith({"Must be authorized to work with notification center."})) << log.All();
  EXPECT_FALSE(center.ApplicationResponseNotification());

  // A broken file is logged and read as empty; the next change replaces it.
  std::ofstream(file) << "{\"Scheduled\": 3";
  // Drops the line from the refused schedule above, so that the count below covers the broken file
  // alone.
  log.lines.clear();
  engine::DeviceNotifications broken(file.string(), nullptr);
  EXPECT_TRUE(broken.Scheduled().empty());
  EXPECT_EQ(log.lines.size(), 1u) << log.All();
  fs::remove(file);
}

TEST(DeviceNotifications, TheSavedListKeepsItsBytesAndDropsOnlyTheEntriesThatNameNoTime) {
  namespace fs = std::filesystem;
  const fs::path file =
      fs::temp_directory_path() / ("diner_notifications_bytes_" + std::to_string(::getpid()) + ".json");
  // Builds an entry exactly as the device saves it, with its keys in alphabetical order and one
  // blank per level. Body, id and time are inserted as raw JSON, so a caller adds the quotes of a
  // text itself, or passes a text where a number belongs.
  const auto entry = [](const std::string& body, const std::string& id, const std::string& fire) {
    return "  {\n   \"Body\": " + body + ",\n   \"Channel\": \"default\",\n   \"DeviceId\": " + id +
           ",\n   \"FireTime\": " + fire + ",\n   \"IntentData\": \"LivesFull\",\n   \"SmallIcon\": \"\"\n  }";
  };
  const auto list = [](const std::string& entries) {
    return "{\n \"LastId\": 7,\n \"Scheduled\": [\n" + entries + "\n ]\n}";
  };
  // An accented letter and escaped quotes are what a change of JSON writer would most likely store
  // differently, so the entry that must stay the same has both.
  const std::string kept = entry(R"("Ton café \"refroidit\" !")", "7", "200");
  // Binary mode keeps line ends untouched, so the comparison really is byte by byte.
  const auto read = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // As the list was written before: firing the first leaves the second in the same bytes.
  { std::ofstream(file, std::ios::binary) << list(entry(R"("Lives!")", "6", "100") + ",\n" + kept); }
  std::vector<std::string> shown;
  {
    engine::DeviceNotifications device(file.string(), std::make_unique<PresentedLines>(shown));
    ASSERT_EQ(device.Scheduled().size(), 2u);
    // Lies between the two times, 100 and 200, so just the first entry is due.
    device.ShowDue(DateTime::FromTicks(150));
  }
  EXPECT_EQ(shown, std::vector<std::string>{"default LivesFull Lives! "});
  // LastId stays at 7 as well: removing an entry does not make its number free again.
  EXPECT_EQ(read(), list(kept));

  // A time past the last possible one, or not a number, drops that entry alone.
  {
    std::ofstream(file, std::ios::binary)
        << list(entry(R"("a")", "1", "3155378976000000000") + ",\n" + entry(R"("b")", "2", R"("soon")") + ",\n" + kept);
  }
  engine::DeviceNotifications device(file.string(), nullptr);
  ASSERT_EQ(device.Scheduled().size(), 1u);
  // The id shows that the entry left is the sound one and not one of the two that had to go.
  EXPECT_EQ(device.Scheduled()[0].deviceId, 7);
  fs::remove(file);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the address sanitizer, while Clang answers through __has_feature. That
// question has its own nested #if, because a compiler without __has_feature could not parse it in
// the same condition.
#define DINER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DINER_ADDRESS_SANITIZER 1
#endif
#endif

TEST(DeviceNotifications, WithoutANotificationDaemonTheDesktopPresenterSaysSoOnceAndLogsThem) {
#ifdef DINER_ADDRESS_SANITIZER
  // Like the X11 drivers, the desktop's D-Bus libraries are kept out of the leak checker.
  GTEST_SKIP() << "D-Bus client under the sanitizers";
#endif
  // A session bus that cannot be reached: the desktop's service does not answer.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/diner-test-bus", 1);
  // Everything that is not a warning goes into the second list, whatever its level.
  std::vector<std::string> warnings, infos;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    (level == engine::LogLevel::Warning ? warnings : infos).push_back(line);
  });
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  engine::DesktopNotificationPresenter presenter("Diner tests");
  engine::NotificationChannel channel;
  channel.id = "default";
  engine::DeviceNotification notification;
  notification.intentData = "LivesFull";
  notification.body = "Lives!";
  // Reported as presented although the bus cannot be reached, because writing to the log takes the
  // place of showing. The second call checks that the warning is not repeated while the
  // notification itself is logged again.
  EXPECT_TRUE(presenter.Present(channel, notification));
  EXPECT_TRUE(presenter.Present(channel, notification));
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                          [](const std::string& line) { return line.find("LivesFull: Lives!") != std::string::npos; }),
            2);
}

// Waits until it is let go, as a notification service slow to answer.
struct Gate {
  // Guards both `open` and `shown`; the one condition variable announces changes of either, so
  // each wait has to check its own condition.
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::vector<std::string> shown;

  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  // Waits for at most ten seconds, so a presenter that loses a notification fails the comparison
  // instead of hanging the run. The copy is made under the lock, as the other thread may still be
  // adding.
  std::vector<std::string> WaitForShown(std::size_t count) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return shown.size() >= count; });
    return shown;
  }
};

class GatedPresenter : public engine::INotificationPresenter {
 public:
  // The gate is shared and not referenced, because a presenter that hangs can go on running after
  // the object that started it is gone.
  explicit GatedPresenter(std::shared_ptr<Gate> gate) : _gate(std::move(gate)) {}
  bool Present(const engine::NotificationChannel&, const engine::DeviceNotification& notification) override {
    std::unique_lock lock(_gate->mutex);
    // The wait gives up the mutex while it sleeps; otherwise Open() could never get in to open the
    // gate.
    _gate->changed.wait(lock, [&] { return _gate->open; });
    _gate->shown.push_back(notification.body);
    _gate->changed.notify_all();
    return true;
  }

 private:
  std::shared_ptr<Gate> _gate;
};

TEST(DeviceNotifications, TheBackgroundPresenterShowsInOrderWithoutHoldingTheGameOrItsQuit) {
  engine::NotificationChannel channel;
  engine::DeviceNotification notification;
  auto gate = std::make_shared<Gate>();
  {
    engine::BackgroundNotificationPresenter presenter(std::make_unique<GatedPresenter>(gate));
    // The gate is still closed. If Present() waited for the service, this loop would never end, as
    // the gate is opened only after it.
    for (const char* body : {"one", "two", "three"}) {
      notification.body = body;
      EXPECT_TRUE(presenter.Present(channel, notification)) << "answered while the service is still busy";
    }
    gate->Open();
    EXPECT_EQ(gate->WaitForShown(3), (std::vector<std::string>{"one", "two", "three"}));
  }
  // A service that hangs: destroying the presenter returns, and what was queued is
  // still shown once the service answers.
  auto hung = std::make_shared<Gate>();
  {
    // Destroyed at the end of the block with the gate still closed, so its destructor must not
    // wait for the service to finish. The notification has to survive the object that accepted it.
    engine::BackgroundNotificationPresenter presenter(std::make_unique<GatedPresenter>(hung));
    notification.body = "late";
    presenter.Present(channel, notification);
  }
  hung->Open();
  EXPECT_EQ(hung->WaitForShown(1), std::vector<std::string>{"late"});
}

// ---- the request window ----

TEST(NotificationRequestWindow, EveryButtonOnlyClosesAndReopeningListensOnce) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterRenderComponents(templates);
  engine::RegisterUiComponents(templates);
  ui::RegisterWindowComponents(templates);
  ui::RegisterSimpleWindowComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // The template is instantiated when the window first needs its view, and the same view is then
  // used for all three rounds below.
  ui::LazyView<ui::NotificationRequestWindowView> lazy([&]() -> ui::NotificationRequestWindowView& {
    return ui::InstantiateTemplateView<ui::NotificationRequestWindowView>(templates, "ui/windows/notification_request",
                                                                          root);
  });
  services::NotificationRequestWindow window(lazy);
  storage::GameSettingsStorage settings;
  ui::test::CountingWindowListener listener;
  int expectedBacks = 0;
  // One window is opened and closed three times, each time with another button. If every opening
  // subscribed to the buttons again, the second round would report two backs instead of one.
  for (const char* button : {"ButtonConfirm", "ButtonDeny", "ButtonClose"}) {
    // The type passed in is not the window's own, which is checked separately at the end.
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
    lazy.TryGet()->Owner().FindDeep(button)->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(listener.backs, ++expectedBacks) << button;
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  EXPECT_FALSE(settings.NotificationsEnabled());
  EXPECT_EQ(window.Type(), ui::EWindowType::NotificationRequest);
}

}  // namespace
