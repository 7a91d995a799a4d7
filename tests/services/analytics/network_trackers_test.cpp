// The network trackers: a label's download start and finish, download windows opened by
// the player or by the game, the account connected and disconnected, the save kept in a
// conflict and the connection-lost window with what sent the player there.

#include "services/analytics/network_trackers.h"

#include <gtest/gtest.h>

#include "contracts/fetchables/common_fetchables.h"
#include "services/analytics/tracker_fakes.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/sync_state.h"
#include "startup/content/download_fakes.h"
#include "startup/content/loader_windows.h"
#include "ui/simple_windows/simple_windows.h"

namespace {

using services::testing::Int;
using services::testing::Text;

// Stands still until a test moves now, so the measured load times are exact. Just the difference
// between two readings matters, not the starting value.
struct DownloadClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now = engine::DateTime::FromTicks(638000000000000000);
};

// Caller and reason are plain fields the test changes between rounds; the tracker holds this
// object by reference and sees the new values at the next event.
struct Fetchables : contracts::ICommonFetchablesController {
  const contracts::IDownloadStateModel& StateModel() const override { return *model; }
  void CheckRemote(contracts::ELoadingCallerType) override {}
  void CheckRemote(contracts::ELoadingCallerType, const std::vector<std::string>&) override {}
  int GetLoadedLabelsCount() const override { return 0; }
  void StopLoading() override {}
  bool IsLabelLoaded(const std::string&) const override { return false; }
  contracts::ELoadingCallerType LoadingCaller() const override { return caller; }
  contracts::ELoadingReason LoadingReason() const override { return reason; }
  // Has to point to a model before StateModel is called, which dereferences it.
  const contracts::IDownloadStateModel* model = nullptr;
  contracts::ELoadingCallerType caller = contracts::ELoadingCallerType::MetaScene;
  contracts::ELoadingReason reason = contracts::ELoadingReason::None;
};

// The two limits differ so that a mix-up shows: 30 turns up in "DoneLevel 30" and 5 in
// "NewDayQuest 5".
struct Limits : download_fakes::DownloadLabels {
  std::int32_t GetMaximumAtLevelLimit() const override { return 30; }
  std::int32_t GetMaximumAtProgressLimit() const override { return 5; }
};

TEST(DownloadAnalytics, ALabelsStartAndFinishCarryWhyAndWhoStartedItAndHowLongItTook) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  download_fakes::DownloadPreloader preloader;
  DownloadClock clock;
  Fetchables fetchables;
  Limits limits;
  services::CommonLoadBundleAnalyticsTracker tracker(sent, &preloader, clock, fetchables, common, limits);
  using contracts::ELoadingCallerType;
  using contracts::ELoadingReason;
  struct Case {
    ELoadingCallerType caller;
    ELoadingReason reason;
    double seconds;
    const char* condition;  // nullptr: no key
    const char* trigger;
    // Whole seconds, cut and not rounded: 12.7 becomes 12, where rounding would give 13.
    std::int64_t timeLoad;
  };
  // The reason decides the condition: Level and Quest give a text, Debug and None give no key. The
  // caller gives the trigger, and of these callers NewDayQuest alone has a number added to its
  // name.
  for (const Case& c :
       {Case{ELoadingCallerType::MetaScene, ELoadingReason::Level, 12.7, "DoneLevel 30", "MetaScene", 12},
        Case{ELoadingCallerType::NewDayQuest, ELoadingReason::Quest, 0.4, "DoneQuest 0", "NewDayQuest 5", 0},
        Case{ELoadingCallerType::DebugConsole, ELoadingReason::Debug, 3.0, nullptr, "DebugConsole", 3},
        Case{ELoadingCallerType::Preloader, ELoadingReason::None, 1.5, nullptr, "Preloader", 1}}) {
    // One tracker serves all rounds, so the events of the round before must go, or the count of
    // two below would fail from the second round on.
    sent.events.clear();
    fetchables.caller = c.caller;
    fetchables.reason = c.reason;
    preloader.OnStartLoadBundle.Raise("houses");
    // Moved between start and finish, since the tracker takes the load time from the clock it was
    // given and not from the event.
    clock.now = clock.now.Add(engine::TimeSpan::FromSeconds(c.seconds));
    preloader.OnFinishLoadBundle.Raise("houses");
    const auto reported = sent.Named("PreloaderLoadBundle");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].at("Action"), Text("StartLoadBundle"));
    // At the start no time is known, and the key is left out altogether; a zero would look like a
    // finished load, as the 0.4 s case does report 0.
    EXPECT_FALSE(reported[0].count("TimeLoad"));
    EXPECT_EQ(reported[1].at("Action"), Text("FinishLoadBundle"));
    EXPECT_EQ(reported[1].at("TimeLoad"), Int(c.timeLoad)) << c.trigger;
    EXPECT_EQ(reported[1].at("BundleName"), Text("houses"));
    EXPECT_EQ(reported[1].at("TriggerAction"), Text(c.trigger));
    if (c.condition)
      EXPECT_EQ(reported[1].at("ConditionAction"), Text(c.condition));
    else
      EXPECT_FALSE(reported[1].count("ConditionAction")) << c.trigger;
    EXPECT_EQ(reported[1].at("LevelName"), Text("L7"));
  }
  // Ends the tracker's work while the preloader and the other objects it refers to are still
  // alive.
  tracker.Dispose();
}

// Adds nothing to the interface; the test raises the inherited event itself, in place of a real
// window.
struct Reporter : contracts::IWindowLoadBundleAnalyticReporter {};
struct LostWindow : ui::IConnectionLostWindow {};

TEST(DownloadAnalytics, DownloadWindowsAndTheConnectionLostWindowReportHowTheyOpenedAndWhy) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  Reporter panel, window;
  // One tracker listens to both reporters, and the order of the reports follows the order in which
  // the events are raised, not the order of this list.
  services::CommonWindowLoadBundleAnalyticTracker windows(common, sent, {&panel, &window});
  // The flag tells whether the game opened the window: false is reported as "manually", true as
  // "auto".
  panel.OnWindowOpenAuto.Raise(false);
  window.OnWindowOpenAuto.Raise(true);
  const auto opened = sent.Named("WindowLoadBundle");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].at("ShowWindowOpen"), Text("manually"));
  EXPECT_EQ(opened[1].at("ShowWindowOpen"), Text("auto"));
  // The spelling is part of the reported value and has to match the tracker's letter for letter.
  EXPECT_EQ(opened[1].at("CurrentWindow"), Text("DonwloadBundle"));
  EXPECT_EQ(opened[1].at("Action"), Text("ShowWindow"));

  LostWindow lost;
  services::WindowNoInternetAnalyticTracker noInternet(common, sent, lost);
  // The window just opened comes first, the one left behind second. No trigger has been set yet,
  // so this report shows the default.
  noInternet.OnAfterWindowSwitch(ui::EWindowType::ConnectionLost, ui::EWindowType::MainWindow);
  noInternet.SetTrigger("IAP");
  // A switch to another window neither reports nor resets the trigger: the confirm that follows
  // still says "IAP".
  noInternet.OnAfterWindowSwitch(ui::EWindowType::Settings, ui::EWindowType::MainWindow);
  lost.OnConfirm.Raise();
  // The trigger is read when a report is made, so this change touches the close and leaves the
  // earlier "Continue" report as it was.
  noInternet.SetTrigger("BundleDownload");
  lost.OnClose.Raise();
  const auto reports = sent.Named("WindowNoInternet");
  ASSERT_EQ(reports.size(), 3u) << "another window's switch reports nothing";
  struct Row {
    const char* action;
    const char* trigger;
  };
  // In the order raised: the switch with the default trigger, the confirm under "IAP", the close
  // after the trigger was set back.
  const Row rows[] = {{"ShowWindow", "BundleDownload"}, {"Continue", "IAP"}, {"Close", "BundleDownload"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[i].at("Action"), Text(rows[i].action));
    EXPECT_EQ(reports[i].at("TriggerFunction"), Text(rows[i].trigger)) << "a new scene starts with BundleDownload";
    EXPECT_EQ(reports[i].at("CurrentWindow"), Text("NoInternet"));
  }
  windows.Dispose();
  noInternet.Dispose();
}

// Stands in for the login: the test sets firstLogin and userId, then raises the events. The
// tracker asks for both values at each report, so they must be set before the event.
struct AccountLogin : services::ICommonAccountLoginController {
  bool IsFirstLogin() const override { return firstLogin; }
  bool IsLoggedIn() const override { return true; }
  bool IsAutoLogin() const override { return false; }
  const std::string& UserId() const override { return userId; }
  void Login(services::IAccountController::Callback) override {}
  void Logout() override {}
  void ContinueLoginProcess() override {}
  void TryAutoLogin(std::function<void()>) override {}
  bool firstLogin = true;
  std::string userId = "player-17";
};

struct SyncWindow : services::IDataStorageSyncWindow {
  void SetRemoteData(const services::IRemoteViewDataModel&) override {}
  void OpenChoice() override {}
};

TEST(AccountAnalytics, ConnectionsCarryTheAccountAndTheFirstConnectionsRewardAndSaveChoicesTheirSide) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  AccountLogin login;
  services::SyncConfigData config;
  // The currency's name becomes the key and the amount its value, so this reward is expected as
  // "Coin" with 500.
  config.RewardItems = {{economy::ECurrencyType::Coin, 500}};
  services::DataSyncStorage syncStorage;
  services::SocialConnectAnalyticsTracker connect(sent, common, login, config, syncStorage);
  login.OnConnected.Raise();
  // Comes after the first connection, so that report says "None" and the second says "Settings".
  connect.OnAfterWindowSwitch(ui::EWindowType::Settings, ui::EWindowType::MainWindow);
  // The reward hangs on IsFirstLogin alone; the config still holds it, yet the second connection
  // must not list it.
  login.firstLogin = false;
  login.OnConnected.Raise();
  login.OnDisconnected.Raise();
  // With no user id left in the login, the tracker falls back to the one in the sync storage. In
  // the disconnect before this one the login still had its id, and that one was used.
  login.userId.clear();
  syncStorage.SetUserId("saved-3");
  login.OnDisconnected.Raise();

  const auto reports = sent.Named("SocialConnect");
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].at("ConnectType"), Text("Connect"));
  EXPECT_EQ(reports[0].at("CurrentWindow"), Text("None")) << "no window switch yet";
  EXPECT_EQ(reports[0].at("Coin"), Int(500));
  EXPECT_EQ(reports[0].at("SocialID"), Text("player-17"));
  EXPECT_FALSE(reports[1].count("Coin")) << "only the first connection";
  EXPECT_EQ(reports[1].at("CurrentWindow"), Text("Settings"));
  EXPECT_EQ(reports[2].at("ConnectType"), Text("Disconnect"));
  EXPECT_EQ(reports[2].at("SocialID"), Text("player-17"));
  EXPECT_EQ(reports[3].at("SocialID"), Text("saved-3")) << "the id cloud sync saved";
  EXPECT_TRUE(reports[3].count("Cohort"));

  SyncWindow window;
  // The id was cleared above for the fallback, so it is set again before the save choices are
  // reported.
  login.userId = "player-17";
  services::SocialSaveRewriteAnalitycsTracker rewrite(sent, common, login, window);
  // The window's event alone tells the side: the local choice is sent as "Local", the remote one
  // as "Cloud".
  window.OnLocalSelected.Raise();
  window.OnRemoteSelected.Raise();
  const auto choices = sent.Named("SocialSaveRewrite");
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].at("SaveType"), Text("Local"));
  EXPECT_EQ(choices[1].at("SaveType"), Text("Cloud"));
  EXPECT_EQ(choices[1].at("SocialID"), Text("player-17"));
  connect.Dispose();
  rewrite.Dispose();
}

}  // namespace
