// How the game was opened, how long scene switches took, and the start screen's first
// actions.

#include "services/analytics/scene_trackers.h"

#include <gtest/gtest.h>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "services/analytics/tracker_fakes.h"
#include "services/notifications/notifications.h"
#include "startup/preloader/preloader.h"
#include "startup/preloader/preloader_view.h"

namespace {

using services::testing::Int;
using services::testing::Text;

// The response stays set after it is read, so the same tap is offered again at each resume.
// Reporting it once is left to the tracker.
struct Center : services::INotificationCenter {
  std::optional<services::NotificationResponseData> ApplicationResponseNotification() const override {
    return response;
  }
  bool IsAuthorized() const override { return true; }
  void RemoveAllNotifications() override {}
  void ScheduleNotification(const std::string&, const std::string&, engine::DateTime) override {}
  std::optional<services::NotificationResponseData> response;
};

struct Planned : services::INotificationsStorage {
  void AddPlannedNotificationTime(engine::DateTime dateTime, services::ENotificationType type) override {
    entries.emplace_back(dateTime, type);
  }
  std::vector<engine::DateTime> GetPlannedNotEventNotificationsTimes() const override {
    std::vector<engine::DateTime> times;
    for (const auto& [time, type] : entries) times.push_back(time);
    return times;
  }
  std::vector<engine::DateTime> GetPlannedEventNotificationsTimes() const override { return {}; }
  // Both outputs are first set to "none due", then overwritten by each entry whose time has come.
  // The last such entry in the order of adding wins, not the latest by time, so a test with
  // several entries should add them in time order.
  void GetLastOutOfTimeNotification(engine::DateTime time, engine::DateTime& notifyTime,
                                    services::ENotificationType& notifyType) const override {
    notifyTime = engine::DateTime::MinValue;
    notifyType = services::ENotificationType::None;
    for (const auto& [planned, type] : entries)
      if (planned <= time) {
        notifyTime = planned;
        notifyType = type;
      }
  }
  void RemovePlannedNotificationTime(engine::DateTime) override {}
  bool HasPlannedNotificationTime(std::int64_t, services::ENotificationType) const override { return false; }
  std::vector<std::pair<engine::DateTime, services::ENotificationType>> entries;
};

// Time stands still until a test moves it, which makes the reported timers exact.
struct PushClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

TEST(NotificationAnalytics, OpeningsAreReportedWhileNotificationsArePlannedAndATapOnlyOnce) {
  services::testing::RecordedEvents sent;
  Center center;
  Planned planned;
  PushClock clock;
  services::NotificationAnalyticsTracker tracker(center, sent, planned, clock);
  // The plan is still empty here, so starting the tracker reports nothing. The first event
  // expected below comes from the later resume.
  tracker.Initialize();
  EXPECT_TRUE(sent.events.empty()) << "nothing planned, nothing reported";

  planned.AddPlannedNotificationTime(clock.now.Add(engine::TimeSpan::FromSeconds(3600)),
                                     services::ENotificationType::LivesFull);
  // Going to the background reports nothing; coming back does. The pair therefore adds one event.
  // The planned notification is still an hour away, so the report has no type and a timer of 0.
  tracker.OnApplicationPause(true);
  tracker.OnApplicationPause(false);
  ASSERT_EQ(sent.events.size(), 1u);
  EXPECT_EQ(sent.events[0].second.at("Action"), Text("OpenApp"));
  EXPECT_FALSE(sent.events[0].second.count("Type")) << "none is due";
  EXPECT_EQ(sent.events[0].second.at("Timer"), Int(0));

  // The notification was due at 3600 s and the clock now stands at 3700.6 s. The 100.6 s in
  // between are cut to 100, not rounded to 101.
  clock.now = clock.now.Add(engine::TimeSpan::FromSeconds(3700.6));
  tracker.OnApplicationPause(false);
  EXPECT_EQ(sent.events[1].second.at("Type"), Text("LivesFull"));
  EXPECT_EQ(sent.events[1].second.at("Timer"), Int(100)) << "whole seconds since it was due";

  // The response takes the place of the plain opening. The second resume finds the same response
  // and adds nothing at all, not even an OpenApp, so the total stays at three.
  center.response = services::NotificationResponseData{"DailyReward", "41"};
  tracker.OnApplicationPause(false);
  tracker.OnApplicationPause(false);
  ASSERT_EQ(sent.events.size(), 3u) << "one tap is reported once";
  EXPECT_EQ(sent.events[2].second.at("Action"), Text("TapOnPush"));
  EXPECT_EQ(sent.events[2].second.at("Type"), Text("DailyReward"));
  // The type comes from the response, but the timer still counts from the planned entry; the clock
  // has not moved since the last report.
  EXPECT_EQ(sent.events[2].second.at("Timer"), Int(100));
  tracker.Dispose();
}

// Activating a scene only shifts the current one into the previous one. It does not raise the
// switch event, so a test decides when a switch counts as finished and how long it took.
struct SceneSwitcher : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return previous; }
  app::ESceneType CurrentScene() const override { return current; }
  app::ESceneType NextScene() const override { return current; }
  void Activate(app::ESceneType sceneType) override {
    previous = current;
    current = sceneType;
  }
  app::ESceneType previous = app::ESceneType::Preloader;
  app::ESceneType current = app::ESceneType::MetaStory;
};

TEST(SceneChangeAnalytics, EverySwitchReportsBothScenesAndItsTimeRoundedUp) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  SceneSwitcher switcher;
  // The first switch event finds the start screen as both the previous and the current scene, and
  // it must not appear among the reports.
  switcher.current = app::ESceneType::Preloader;
  services::SceneChangeAnalyticsTracker tracker(sent, common, switcher);
  switcher.OnAfterSwitch.Raise(0.0f);  // the start screen shown at the start of the run
  // Two activations before one event leave MetaStory as the previous scene and CoreStory as the
  // current one. The report describes that last pair only.
  switcher.Activate(app::ESceneType::MetaStory);
  switcher.Activate(app::ESceneType::CoreStory);
  // 2.1 s is reported as 3, while the exact 3.0 s below stays 3: the time is rounded up, not
  // increased by one.
  switcher.OnAfterSwitch.Raise(2.1f);
  switcher.Activate(app::ESceneType::MetaStory);
  switcher.OnAfterSwitch.Raise(3.0f);
  const auto reports = sent.Named("LoadingTime");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].at("PrevScreen"), Text("MetaStory"));
  EXPECT_EQ(reports[0].at("NextScreen"), Text("CoreStory"));
  EXPECT_EQ(reports[0].at("LoadTime"), Int(3));
  EXPECT_EQ(reports[0].at("Level_id"), Int(7));
  EXPECT_FALSE(reports[0].count("ChainName"));
  EXPECT_EQ(reports[1].at("LoadTime"), Int(3));
  tracker.Dispose();
}

TEST(SceneChangeAnalytics, ASwitchIntoOrOutOfAnEventsSceneNamesItsChainRun) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  SceneSwitcher switcher;
  // No switch below touches this run's scene. It stands first in the list so that the keys have to
  // come from the second run, which shows that the search goes past a run that does not match.
  services::testing::KnownChainRun chest({app::ESceneType::CoreChest});
  services::testing::KnownChainRun chain({app::ESceneType::CoreChain, app::ESceneType::MetaChain});
  services::SceneChangeAnalyticsTracker tracker(sent, common, switcher, {&chest, &chain});
  // From MetaStory the switches go into the chain, stay within it, leave it, and then join two
  // story scenes. The first three touch a chain scene on at least one side and carry its keys; the
  // fourth does not.
  for (const auto scene : {app::ESceneType::MetaChain, app::ESceneType::CoreChain, app::ESceneType::MetaStory,
                           app::ESceneType::CoreStory}) {
    switcher.Activate(scene);
    switcher.OnAfterSwitch.Raise(1.0f);
  }
  const auto reports = sent.Named("LoadingTime");
  ASSERT_EQ(reports.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[i].at("ChainName"), Text("spring")) << i;
    EXPECT_EQ(reports[i].at("ChainLevelNumber"), Int(3)) << i;
  }
  EXPECT_FALSE(reports[3].count("ChainName")) << "home to a story level";
  tracker.Dispose();
}

struct StartScreen : startup::IPreloader {
  void AllowPlay() override {}
};
// Returns each key as its own text; only the language matters to this test.
struct ShownLanguage : contracts::ILocalization {
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }
  std::string language = "French";
};

TEST(PreloaderAnalytics, TheFirstPlayLegalLinksAndTheFirstStartsLanguageAreReported) {
  services::testing::RecordedEvents sent;
  startup::PreloaderView view;
  services::PreloaderButtonPlayAnalyticsTracker play(view, sent);
  // Play is pressed twice and reported once. The legal link is a separate event that the earlier
  // presses do not hold back.
  view.OnPlay.Raise();
  view.OnPlay.Raise();
  view.OnClickPrivacySettings.Raise(startup::EPrivacySettingsType::PrivacyConcerns, "https://example.org/p");
  EXPECT_EQ(sent.Named("PreloaderButtonPlay").size(), 1u);
  ASSERT_EQ(sent.Named("PrivacyPolicy").size(), 1u);
  // The kind of link is reported as a number, and it is the only parameter, so the address cannot
  // slip in under another key.
  EXPECT_EQ(sent.Named("PrivacyPolicy")[0].at("Link"), Int(1));
  EXPECT_EQ(sent.Named("PrivacyPolicy")[0].size(), 1u) << "the address is not reported";

  StartScreen preloader;
  ShownLanguage texts;
  services::PreloaderLanguageSelectTracker language(preloader, sent, texts);
  // The flag decides: false reports nothing, and true reports the language chosen at that moment.
  preloader.OnShowAllowPlay.Raise(false);
  preloader.OnShowAllowPlay.Raise(true);
  const auto languages = sent.Named("LanguageSettings");
  ASSERT_EQ(languages.size(), 1u) << "only when the intro is due";
  EXPECT_EQ(languages[0].at("Type"), Text("French"));
  EXPECT_EQ(languages[0].at("CurrentWindow"), Text("PreLoader"));
  play.Dispose();
  language.Dispose();
}

}  // namespace
