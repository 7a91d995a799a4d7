#pragma once
// The road from "sign in" to the sync: the run's login state (silent at start-up, or
// asked for), the read of the user's cloud node, the saved connected flag, and each
// scene's controller that decides when the sync may start and which windows it shows.

#include <functional>
#include <optional>
#include <string>

#include "app/fibers.h"
#include "app/launcher.h"
#include "app/main_loop.h"
#include "app/preloader_launcher.h"
#include "contracts/cloud_sync/settings_connect.h"
#include "contracts/cloud_sync/sync_account_background.h"
#include "engine/core/event.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/remote_services.h"
#include "services/cloud_sync/retry_backoff.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ICheckInternetConnection;
class GlobalSettingsData;
}  // namespace app
namespace economy {
class IRewardMemoryStorage;
class IRewardsController;
}  // namespace economy
namespace contracts {
class IConnectionLostAnalyticsTracker;
}
namespace storage {
class IStorageTransactions;
}

namespace services {

class ICommonAccountLoginController {
 public:
  virtual ~ICommonAccountLoginController() = default;
  // After every cloud read that followed an account id.
  engine::Event<> OnConnected;
  engine::Event<> OnDisconnected;
  // An asked-for login produced an account id.
  engine::Event<> OnManuallyGetId;
  virtual bool IsFirstLogin() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual bool IsAutoLogin() const = 0;
  virtual const std::string& UserId() const = 0;
  // `onCallback` hears only of failures; success comes as OnConnected.
  virtual void Login(IAccountController::Callback onCallback) = 0;
  virtual void Logout() = 0;
  virtual void ContinueLoginProcess() = 0;
  // `isDone` once the account has answered (the cloud read may still run).
  virtual void TryAutoLogin(std::function<void()> isDone) = 0;
};

// A cloud read that failed is not an empty cloud: it is tried again after a growing wait,
// kReadTries times in all, and the login connects only once a read has answered. Until
// then nothing is pushed, so a failed read never leads to a copy that hides the player's
// cloud save; an asked-for login that gives up reports the failure to its scene.
class CommonAccountLoginController : public ICommonAccountLoginController, public engine::IDisposable {
 public:
  static constexpr int kReadTries = 4;
  static constexpr float kFirstReadRetrySeconds = 2.0f;
  static constexpr float kLongestReadRetrySeconds = 16.0f;

  CommonAccountLoginController(IAccountController& account, IRemoteSyncStorage& remote, IDataStorageSyncRunner& sync,
                               app::ICheckInternetConnection& internet, const app::GlobalSettingsData& settings,
                               app::IFiberManager& fibers);
  bool IsFirstLogin() const override { return _isFirstLogin; }
  bool IsLoggedIn() const override { return _isLoggedIn; }
  bool IsAutoLogin() const override { return _isAutoLogin; }
  const std::string& UserId() const override { return _userId; }
  void Login(IAccountController::Callback onCallback) override;
  void Logout() override;
  void ContinueLoginProcess() override;
  void TryAutoLogin(std::function<void()> isDone) override;
  void Dispose() override;

 private:
  void OnReceivedId(const std::string& id);
  void ReadCloudCopy();
  void OnRemoteStorageLoaded(const std::optional<std::string>& text);
  void OnRemoteStorageFailed(const std::string& error);

  IAccountController& _account;
  IRemoteSyncStorage& _remote;
  IDataStorageSyncRunner& _sync;
  app::ICheckInternetConnection& _internet;
  const app::GlobalSettingsData& _settings;
  bool _isFirstLogin = false;
  bool _isLoggedIn = false;
  bool _isAutoLogin = false;
  std::string _userId;
  IAccountController::Callback _onCallback;
  std::string _remoteData;
  std::optional<AccountCallbackModel> _receivedModel;
  engine::Subscription _internetCheck;
  RetryBackoff _readRetry;
};

// Connection and logout as the saved connected flag.
class SyncConnectionHandler : public engine::IDisposable {
 public:
  SyncConnectionHandler(ICommonAccountLoginController& login, IDataSyncStorage& dataSyncStorage);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

class IAccountLoginController {
 public:
  virtual ~IAccountLoginController() = default;
  virtual void Login() = 0;
  virtual void Logout() = 0;
};

class IAccountRewardController {
 public:
  virtual ~IAccountRewardController() = default;
  virtual void GiveReward() = 0;
};

// A social login screen may hand the game back without an answer: once the game has the
// focus again, a scene waits this long (real time) for one before it gives the login up.
class LoginFocusWait {
 public:
  LoginFocusWait(app::IFiberManager& fibers, float seconds) : _fibers(fibers), _seconds(seconds) {}
  void Begin() { _waiting = true; }
  void End();
  bool IsWaiting() const { return _waiting; }
  // The focus came back: `onGivenUp` runs when no answer has come by the end of the wait.
  void OnFocusBack(std::function<void()> onGivenUp);

 private:
  app::IFiberManager& _fibers;
  float _seconds;
  bool _waiting = false;
  app::RoutineHandle _wait;
};

// The home scene: the login asked for from the settings.
class MetaAccountLoginController : public IAccountLoginController,
                                   public ui::IAfterWindowSwitchListener,
                                   public app::IApplicationFocusListener,
                                   public engine::IDisposable {
 public:
  static constexpr const char* ACCOUNT_TRIGGER_NAME = "BundleDownload";
  static constexpr float WaitCallbackAfterFocusTime = 8.0f;

  // `signInRequests`: a sign-in asked for elsewhere in the scene (the avatar's social item
  // while signed out), run as the settings' own.
  MetaAccountLoginController(ICommonAccountLoginController& login, ui::IUiController& ui,
                             contracts::ISyncAccountBackgroundController& background, IDataSyncStorage& dataSyncStorage,
                             IAccountRewardController& reward, app::IFiberManager& fibers,
                             contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics = nullptr,
                             engine::Event<>* signInRequests = nullptr);
  void Login() override;
  void Logout() override { _login.Logout(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnApplicationFocus(bool focusStatus) override;
  void Dispose() override;

 private:
  void OnCallback(const IAccountCallbackModel& answer);
  void OnConnected();
  void OnConnectedEnd();

  ICommonAccountLoginController& _login;
  ui::IUiController& _ui;
  contracts::ISyncAccountBackgroundController& _background;
  IDataSyncStorage& _dataSyncStorage;
  IAccountRewardController& _reward;
  contracts::IConnectionLostAnalyticsTracker* _connectionLostAnalytics;
  LoginFocusWait _focusWait;
  bool _isWaitBack = false;
  bool _isWaitResult = false;
  std::function<void()> _onConnectedEnd;
  engine::SubscriptionBag _subscriptions;
};

// The start screen's connect button: offered once the privacy terms are accepted (by
// pressing Play) and while the player is not connected.
class IPreloaderSyncButtonController {
 public:
  virtual ~IPreloaderSyncButtonController() = default;
  engine::Event<> OnLoginPressed;
  virtual void SetButtonAvailable(bool value) = 0;
};

// The start screen: a silent login whose cloud copy is known goes straight to the sync;
// the connect button asks for a login at once.
class PreloaderAccountLoginController : public IAccountLoginController,
                                        public ui::IAfterWindowSwitchListener,
                                        public app::IApplicationFocusListener,
                                        public engine::IDisposable {
 public:
  static constexpr const char* ACCOUNT_TRIGGER_NAME = "BundleDownload";
  static constexpr float WaitCallbackAfterFocusTime = 2.0f;

  PreloaderAccountLoginController(ICommonAccountLoginController& login, IDataSyncStorage& dataSyncStorage,
                                  IAccountRewardController& reward, ui::IUiController& ui,
                                  contracts::ISyncAccountBackgroundController& background,
                                  IPreloaderSyncButtonController& button, app::IFiberManager& fibers,
                                  contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics = nullptr);
  void Login() override;
  void Logout() override { _login.Logout(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void OnApplicationFocus(bool focusStatus) override;
  void Dispose() override;

 private:
  void OnCallback(const IAccountCallbackModel& answer);
  void OnConnected();

  ICommonAccountLoginController& _login;
  IDataSyncStorage& _dataSyncStorage;
  IAccountRewardController& _reward;
  ui::IUiController& _ui;
  contracts::ISyncAccountBackgroundController& _background;
  IPreloaderSyncButtonController& _button;
  app::IFiberManager& _fibers;
  contracts::IConnectionLostAnalyticsTracker* _connectionLostAnalytics;
  LoginFocusWait _focusWait;
  std::function<void()> _onConnectedClose;
  engine::SubscriptionBag _subscriptions;
};

class SettingsConnectController : public contracts::ISettingsConnectController {
 public:
  SettingsConnectController(IAccountLoginController& login, IDataSyncStorage& dataSyncStorage)
      : _login(login), _dataSyncStorage(dataSyncStorage) {}
  void OnSignIn(std::function<void()> onChangedSign) override;
  bool GetSignInState() const override { return !_dataSyncStorage.Record().IsSyncEnabled; }

 private:
  IAccountLoginController& _login;
  IDataSyncStorage& _dataSyncStorage;
};

// The one-time reward for connecting: shown at once in the home scene, kept in the reward
// memory for the home scene when it comes on the start screen. The reward's record and the
// obtained flag are written together, so a kill neither loses the reward nor gives it twice.
class AccountRewardController : public IAccountRewardController {
 public:
  AccountRewardController(const SyncConfigData& config, IDataSyncStorage& dataSyncStorage,
                          std::function<void(const std::vector<economy::CurrencyItemData>&)> deliver,
                          storage::IStorageTransactions* transactions = nullptr)
      : _config(config), _dataSyncStorage(dataSyncStorage), _deliver(std::move(deliver)), _transactions(transactions) {}
  void GiveReward() override;

 private:
  const SyncConfigData& _config;
  IDataSyncStorage& _dataSyncStorage;
  std::function<void(const std::vector<economy::CurrencyItemData>&)> _deliver;
  storage::IStorageTransactions* _transactions;
};

// The home scene shows the reward at once (without a reward presentation it keeps it in
// the reward memory).
class MetaAccountRewardController : public AccountRewardController {
 public:
  MetaAccountRewardController(const SyncConfigData& config, IDataSyncStorage& dataSyncStorage,
                              economy::IRewardsController* rewards, economy::IRewardMemoryStorage* memory,
                              storage::IStorageTransactions* transactions = nullptr);
};

// The start screen leaves the reward to the home scene's launch queue, which shows what
// the reward memory holds.
class PreloaderAccountRewardController : public AccountRewardController {
 public:
  PreloaderAccountRewardController(const SyncConfigData& config, IDataSyncStorage& dataSyncStorage,
                                   economy::IRewardMemoryStorage* memory,
                                   storage::IStorageTransactions* transactions = nullptr);
};

// Both scenes carry out the player's choice; the home scene opens the settings after
// keeping its own copy, the start screen simply closes its windows.
class SceneSyncLoadingBehaviour : public ISyncLoadingBehaviour, public engine::IDisposable {
 public:
  SceneSyncLoadingBehaviour(IDataStorageSyncRunner& sync, contracts::ISyncAccountBackgroundController& background,
                            ui::IUiController& ui, bool openSettingsAfterLocal);
  void RemoteToLocal() override;
  void LocalToRemote() override;
  void Dispose() override {
    _subscription.Reset();
    _refused.Reset();
  }

 private:
  contracts::ISyncAccountBackgroundController& _background;
  ui::IUiController& _ui;
  bool _openSettingsAfterLocal;
  std::function<void()> _onLocalToRemote;
  std::function<void()> _onRemoteToLocal;
  engine::Subscription _subscription;
  engine::Subscription _refused;
};

class MetaSyncLoadingBehaviour : public SceneSyncLoadingBehaviour {
 public:
  MetaSyncLoadingBehaviour(IDataStorageSyncRunner& sync, contracts::ISyncAccountBackgroundController& background,
                           ui::IUiController& ui)
      : SceneSyncLoadingBehaviour(sync, background, ui, /*openSettingsAfterLocal=*/true) {}
};

class PreloaderSyncLoadingBehaviour : public SceneSyncLoadingBehaviour {
 public:
  PreloaderSyncLoadingBehaviour(IDataStorageSyncRunner& sync, contracts::ISyncAccountBackgroundController& background,
                                ui::IUiController& ui)
      : SceneSyncLoadingBehaviour(sync, background, ui, /*openSettingsAfterLocal=*/false) {}
};

// The start-up step: a silent login when the player is connected and the internet is there.
class PreloaderDataSyncPreparateController : public app::IOrderedLauncher,
                                             public app::IPreloaderLauncher,
                                             public engine::IDisposable {
 public:
  PreloaderDataSyncPreparateController(app::ICheckInternetConnection& internet, ICommonAccountLoginController& login,
                                       IDataSyncStorage& dataSyncStorage,
                                       contracts::ISyncAccountBackgroundController& background);
  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::PreloaderDataSync; }
  void Launch() override;
  void Reset() override {}
  void Dispose() override { _check.Reset(); }

 private:
  app::ICheckInternetConnection& _internet;
  ICommonAccountLoginController& _login;
  IDataSyncStorage& _dataSyncStorage;
  contracts::ISyncAccountBackgroundController& _background;
  engine::Subscription _check;
};

}  // namespace services
