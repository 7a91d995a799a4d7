// The scenes' login controllers when a social login screen hands the game back without an
// answer: once the focus returns, the home scene gives the login up after 8 seconds as a
// cancel (the settings again), the start screen after 2 (the background hidden); an answer
// that comes in time keeps the login going.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "services/cloud_sync/login.h"

namespace {

using services::AccountCallbackModel;
using ui::EWindowType;

// A login whose account answers when the test says.
class HeldLogin : public services::ICommonAccountLoginController {
 public:
  bool IsFirstLogin() const override { return firstLogin; }
  bool IsLoggedIn() const override { return false; }
  bool IsAutoLogin() const override { return false; }
  const std::string& UserId() const override { return _id; }
  void Login(services::IAccountController::Callback onCallback) override { callback = std::move(onCallback); }
  void Logout() override {}
  void ContinueLoginProcess() override { ++continued; }
  void TryAutoLogin(std::function<void()>) override {}

  services::IAccountController::Callback callback;
  bool firstLogin = false;
  int continued = 0;

 private:
  std::string _id;
};

class Windows : public ui::IUiController {
 public:
  EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(EWindowType type) override { opened.push_back(type); }
  void OpenSingle(EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}

  EWindowType current = EWindowType::MainWindow;
  std::vector<EWindowType> opened;
};

class Background : public contracts::ISyncAccountBackgroundController {
 public:
  void Show(bool value) override { shown = value; }
  bool shown = false;
};

class SyncRecord : public services::IDataSyncStorage {
 public:
  const services::DataSyncStorageData& Record() const override { return data; }
  void SetUserId(const std::string&) override {}
  void SetLastSyncTick(std::int64_t) override {}
  void SetIsSyncEnabled(bool) override {}
  void SetLoggedInDevice(const std::string&) override {}
  void SetIsRewardObtained(bool) override {}
  void SetIsSyncProcess(bool) override {}
  void SetIsAcceptPrivacySettings(bool) override {}
  services::DataSyncStorageData data;
};

class NoReward : public services::IAccountRewardController {
 public:
  void GiveReward() override { ++given; }
  int given = 0;
};

class Triggers : public contracts::IConnectionLostAnalyticsTracker {
 public:
  void SetTrigger(const std::string& trigger) override { set.push_back(trigger); }
  std::vector<std::string> set;
};

class Button : public services::IPreloaderSyncButtonController {
 public:
  void SetButtonAvailable(bool) override {}
};

struct LoginScene {
  HeldLogin login;
  Windows windows;
  Background background;
  SyncRecord sync;
  NoReward reward;
  Button button;
  Triggers triggers;
  app::testing::FiberTestDouble fibers;

  void Seconds(float seconds) { fibers.Frame(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }
};

TEST(AccountLoginFocus, TheHomeSceneGivesALoginUpEightSecondsAfterTheFocusReturnsWithoutAnAnswer) {
  struct Case {
    const char* name;
    bool focusBack;
    float answerAfter;  // seconds after the focus came back; below 0: never
    bool givenUp;
  };
  for (const Case c : {Case{"no answer", true, -1.0f, true}, Case{"an answer in time", true, 5.0f, false},
                       Case{"the focus never came back", false, -1.0f, false}}) {
    SCOPED_TRACE(c.name);
    LoginScene scene;
    services::MetaAccountLoginController home(scene.login, scene.windows, scene.background, scene.sync, scene.reward,
                                              scene.fibers);
    home.Login();
    ASSERT_TRUE(scene.login.callback) << "on the main window the login goes out at once";
    EXPECT_TRUE(scene.background.shown);
    if (c.focusBack) {
      home.OnApplicationFocus(false);
      home.OnApplicationFocus(true);
    }
    if (c.answerAfter >= 0.0f) {
      scene.Seconds(c.answerAfter);
      scene.login.OnManuallyGetId.Raise();
    }
    scene.Seconds(8.5f);
    EXPECT_EQ(scene.windows.opened == std::vector<EWindowType>{EWindowType::Settings}, c.givenUp);
    EXPECT_EQ(scene.background.shown, !c.givenUp);
    home.Dispose();
  }
}

TEST(AccountLoginFocus, TheStartScreenHidesItsBackgroundAfterTwoSecondsAndShowsAFailureAsALostConnection) {
  LoginScene scene;
  services::PreloaderAccountLoginController start(scene.login, scene.sync, scene.reward, scene.windows,
                                                  scene.background, scene.button, scene.fibers, &scene.triggers);
  start.Login();
  start.OnApplicationFocus(true);
  scene.Seconds(1.5f);
  EXPECT_TRUE(scene.background.shown) << "still waiting";
  scene.Seconds(1.0f);
  EXPECT_FALSE(scene.background.shown);
  EXPECT_TRUE(scene.windows.opened.empty());

  // A failed sign-in: the lost-connection window, whose close hides the background.
  start.Login();
  scene.login.callback(AccountCallbackModel{std::nullopt, "No Internet connection", false});
  EXPECT_EQ(scene.windows.opened, std::vector<EWindowType>{EWindowType::ConnectionLost});
  EXPECT_EQ(scene.triggers.set, std::vector<std::string>{"BundleDownload"}) << "the window reports who sent it";
  EXPECT_TRUE(scene.background.shown);
  start.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ConnectionLost);
  EXPECT_FALSE(scene.background.shown);
  start.OnApplicationFocus(true);
  scene.Seconds(3.0f);
  EXPECT_EQ(scene.windows.opened.size(), 1u) << "an answered login waits no more";
  start.Dispose();
}

TEST(AccountLoginFocus, AFailedHomeSignInTellsTheNoInternetWindowWhoSentThePlayer) {
  LoginScene scene;
  services::MetaAccountLoginController home(scene.login, scene.windows, scene.background, scene.sync, scene.reward,
                                            scene.fibers, &scene.triggers);
  home.Login();
  scene.login.callback(AccountCallbackModel{std::nullopt, "No Internet connection", false});
  EXPECT_EQ(scene.windows.opened, std::vector<EWindowType>{EWindowType::ConnectionLost});
  EXPECT_EQ(scene.triggers.set, std::vector<std::string>{"BundleDownload"});
  home.Dispose();
}

// The start screen answers a connection on the frame after it: the window, or the sync
// after the reward, never inside the cloud read's own callback.
TEST(AccountLoginConnected, TheStartScreenOpensTheConnectedWindowOrStartsTheSyncOnTheNextFrame) {
  struct Case {
    const char* name;
    bool firstLogin;
    bool rewardObtained;
    bool window;  // else the reward and the sync
  };
  for (const Case c : {Case{"a cloud copy", false, false, true}, Case{"empty, reward already given", true, true, true},
                       Case{"empty, first connection", true, false, false}}) {
    SCOPED_TRACE(c.name);
    LoginScene scene;
    scene.login.firstLogin = c.firstLogin;
    scene.sync.data.IsRewardObtained = c.rewardObtained;
    services::PreloaderAccountLoginController start(scene.login, scene.sync, scene.reward, scene.windows,
                                                    scene.background, scene.button, scene.fibers, &scene.triggers);
    scene.login.OnConnected.Raise();
    EXPECT_TRUE(scene.windows.opened.empty());
    EXPECT_EQ(scene.login.continued, 0);
    EXPECT_EQ(scene.reward.given, c.window ? 0 : 1);
    scene.fibers.Frame(1, 0.02f);
    EXPECT_EQ(scene.windows.opened.size(), c.window ? 1u : 0u);
    EXPECT_EQ(scene.login.continued, c.window ? 0 : 1);
    if (c.window) {
      start.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::AccountConnected);
      EXPECT_EQ(scene.login.continued, 1) << "closing the window starts the sync";
    }
    start.Dispose();
  }
}

// A refused cloud copy ends with a word to the player, in either scene, and the
// background that covered the sync goes.
TEST(SyncLoadingBehaviour, ARefusedCloudCopyHidesTheBackgroundAndSaysSo) {
  struct Runner : services::IDataStorageSyncRunner {
    void Sync(const std::string&, const std::string&) override {}
    void ForceSync(const std::string&) override {}
  };
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "start screen");
    Runner runner;
    Windows windows;
    Background background;
    background.shown = true;
    std::unique_ptr<services::SceneSyncLoadingBehaviour> made;
    if (home)
      made = std::make_unique<services::MetaSyncLoadingBehaviour>(runner, background, windows);
    else
      made = std::make_unique<services::PreloaderSyncLoadingBehaviour>(runner, background, windows);
    services::SceneSyncLoadingBehaviour& loading = *made;
    runner.OnCopyRefused.Raise();
    EXPECT_FALSE(background.shown);
    EXPECT_EQ(windows.opened, std::vector<EWindowType>{EWindowType::SyncRefused});
    loading.Dispose();
  }
}

}  // namespace

namespace {

// The avatar's social item asks the home scene for a sign-in: the home's own login runs
// it, with the waiting screen over the main window and the settings after a lost
// connection, and a success goes on with the sync once the connected window closes.
TEST(AccountLoginRequests, ASignInAskedForElsewhereInTheHomeRunsTheHomeLoginWithItsWindows) {
  LoginScene scene;
  engine::Event<> requests;
  services::MetaAccountLoginController home(scene.login, scene.windows, scene.background, scene.sync, scene.reward,
                                            scene.fibers, &scene.triggers, &requests);
  scene.windows.current = EWindowType::ProfileEdit;
  requests.Raise();
  EXPECT_TRUE(scene.background.shown) << "the waiting screen";
  EXPECT_FALSE(scene.login.callback) << "the windows go back to the main window first";
  scene.windows.current = EWindowType::MainWindow;
  home.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ProfileEdit);
  ASSERT_TRUE(scene.login.callback);
  scene.login.callback(AccountCallbackModel{std::nullopt, "No Internet connection", false});
  EXPECT_EQ(scene.windows.opened, std::vector<EWindowType>{EWindowType::ConnectionLost});
  home.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::ConnectionLost);
  EXPECT_EQ(scene.windows.opened.back(), EWindowType::Settings);
  EXPECT_FALSE(scene.background.shown);

  // Asked again, the sign-in succeeds: the connected window, then the sync goes on.
  scene.windows.opened.clear();
  requests.Raise();
  ASSERT_TRUE(scene.login.callback);
  scene.login.OnConnected.Raise();
  EXPECT_EQ(scene.windows.opened, std::vector<EWindowType>{EWindowType::AccountConnected});
  home.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::AccountConnected);
  EXPECT_EQ(scene.login.continued, 1);
  home.Dispose();
  requests.Raise();
  EXPECT_EQ(scene.windows.opened.size(), 1u) << "a disposed login hears no request";
}

}  // namespace
