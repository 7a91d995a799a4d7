/*
 * Carries a sign-in from the account service to the start of the cloud sync, and holds the
 * one-time reward for connecting. An account id, from a silent or an asked-for login, starts a
 * read of the cloud copy; once that read answers, OnConnected is raised and the scene's controller
 * chooses between a window, the reward and the sync itself. The sync waits for that controller to
 * call ContinueLoginProcess, which hands over the user id and the text just read. Failures and
 * cancels take the other path, the login callback, which drives the background and the windows.
 * LoginFocusWait covers a login screen that never answers, and the saved sync flags tell later
 * starts whether to log in silently.
 */
#include "services/cloud_sync/login.h"

#include <memory>

#include "app/global_settings.h"
#include "app/internet_check.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "storage/change_scope.h"

namespace services {

CommonAccountLoginController::CommonAccountLoginController(IAccountController& account, IRemoteSyncStorage& remote,
                                                           IDataStorageSyncRunner& sync,
                                                           app::ICheckInternetConnection& internet,
                                                           const app::GlobalSettingsData& settings,
                                                           app::IFiberManager& fibers)
    : _account(account),
      _remote(remote),
      _sync(sync),
      _internet(internet),
      _settings(settings),
      _readRetry(fibers, kFirstReadRetrySeconds, kLongestReadRetrySeconds) {}

// The pending internet check and the pending retry both hold callbacks that capture this, so they
// are dropped before the events are cleared.
void CommonAccountLoginController::Dispose() {
  _internetCheck.Reset();
  _readRetry.Reset();
  OnConnected.Clear();
  OnDisconnected.Clear();
  OnManuallyGetId.Clear();
}

// An error, a cancel or a missing or empty id changes no login state, yet `isDone` still runs, so
// start-up can go on. With a valid id it runs after OnReceivedId, when IsAutoLogin() already gives
// true.
void CommonAccountLoginController::TryAutoLogin(std::function<void()> isDone) {
  _account.TryAutoLogin([this, isDone = std::move(isDone)](const IAccountCallbackModel& answer) {
    if (!answer.IsError() && !answer.IsCancelled() && answer.UserId() && !answer.UserId()->empty()) {
      _receivedModel.emplace(answer);
      // Set before OnReceivedId, because the OnConnected handlers read it to choose between a
      // window and an immediate sync.
      _isAutoLogin = true;
      OnReceivedId(*answer.UserId());
    }
    if (isDone) isDone();
  });
}

// An account answer kept from an earlier login is handed back at once, with no internet check and
// no new cloud read. Otherwise the check comes first, then the account, and each failure on the
// way ends in `onCallback`.
void CommonAccountLoginController::Login(IAccountController::Callback onCallback) {
  _isAutoLogin = false;
  if (_receivedModel) {
    if (onCallback) onCallback(*_receivedModel);
    return;
  }
  _onCallback = std::move(onCallback);
  _internetCheck.Reset();
  _internetCheck = _internet.OnChecked.Subscribe([this](bool reachable) {
    // One answer is enough: without this reset, a later check made for another purpose would start
    // the account login again.
    _internetCheck.Reset();
    if (!reachable) {
      if (_onCallback) _onCallback(AccountCallbackModel(std::string(), "No Internet connection", false));
      return;
    }
    _account.Login([this](const IAccountCallbackModel& answer) {
      if (answer.IsCancelled() || answer.IsError() || !answer.UserId() || answer.UserId()->empty()) {
        if (_onCallback) _onCallback(answer);
        return;
      }
      // Raised before the cloud read starts, so a scene can stop its focus wait: the account has
      // answered, and the read with its retries may take longer than that wait.
      OnManuallyGetId.Raise();
      OnReceivedId(*answer.UserId());
      _receivedModel.emplace(answer);
    });
  });
  // Asked for only after subscribing, so an answer raised within this call is heard too.
  _internet.ForceCheckConnection();
}

void CommonAccountLoginController::OnReceivedId(const std::string& id) {
  _userId = id;
  if (_settings.IsDebug()) engine::Log::Info("Login:> Received user id " + id);
  // The remote storage must know the user's node before ReadCloudCopy loads from it.
  _remote.Initialize(_settings.CloudRealtimeDatabaseUrl(), _settings.CloudRealtimeUsersTableName(), _userId);
  // Drops a retry still waiting from an earlier id and gives this id its full number of tries.
  _readRetry.Reset();
  ReadCloudCopy();
}

void CommonAccountLoginController::ReadCloudCopy() {
  _remote.Load([this](const std::optional<std::string>& text) { OnRemoteStorageLoaded(text); },
               [this](const std::string& error) { OnRemoteStorageFailed(error); });
}

void CommonAccountLoginController::OnRemoteStorageFailed(const std::string& error) {
  // Tries() counts the retries so far, and the read that has just failed is the one added. With
  // kReadTries at 4, counts of 0, 1 and 2 lead to another read; at 3, 3 + 1 is not below 4 and the
  // login gives up.
  if (_readRetry.Tries() + 1 < kReadTries) {
    engine::Log::Warning("Cloud save: the cloud copy could not be read (" + error + "); trying again in " +
                         std::to_string(static_cast<int>(_readRetry.NextWait())) + " s");
    _readRetry.After([this] { ReadCloudCopy(); });
    return;
  }
  _readRetry.Reset();
  engine::Log::Error("Cloud save: sign-in not finished: the cloud copy could not be read in " +
                     std::to_string(kReadTries) + " tries (" + error + "); the local save stays and nothing is pushed");
  // The next Login asks the account again instead of answering with this one.
  _receivedModel.reset();
  // A silent login has no caller to tell, and _onCallback could only belong to an earlier
  // asked-for login.
  if (_isAutoLogin || !_onCallback) return;
  _onCallback(AccountCallbackModel(std::string(), "the cloud copy could not be read", false));
}

// Missing text and empty text both mean that the user has no cloud save yet. All fields are set
// before OnConnected is raised, since a handler may call ContinueLoginProcess from within the
// event and so use _remoteData at once.
void CommonAccountLoginController::OnRemoteStorageLoaded(const std::optional<std::string>& text) {
  _readRetry.Reset();
  _isFirstLogin = !text || text->empty();
  if (_settings.IsDebug()) engine::Log::Info(_isFirstLogin ? std::string("Login:> IS FIRST") : "Login:> " + *text);
  _remoteData = text.value_or(std::string());
  _isLoggedIn = true;
  OnConnected.Raise();
}

// Valid only after OnConnected: _userId and _remoteData then belong to the same login. The scene
// picks the moment, so that its window or reward comes first.
void CommonAccountLoginController::ContinueLoginProcess() { _sync.Sync(_userId, _remoteData); }

// The waiting retry goes first, or it could read the cloud copy and connect again after the
// logout. With _receivedModel empty, the next Login asks the account anew.
void CommonAccountLoginController::Logout() {
  _readRetry.Reset();
  _account.LogOut();
  _receivedModel.reset();
  _isLoggedIn = false;
  OnDisconnected.Raise();
}

// Logout clears the process flag as well, so the next start does not show the sync background for
// a sync that belonged to the old connection. The handlers keep a reference to `dataSyncStorage`,
// which must outlive the subscriptions.
SyncConnectionHandler::SyncConnectionHandler(ICommonAccountLoginController& login, IDataSyncStorage& dataSyncStorage) {
  _subscriptions += login.OnConnected.Subscribe([&dataSyncStorage] { dataSyncStorage.SetIsSyncEnabled(true); });
  _subscriptions += login.OnDisconnected.Subscribe([&dataSyncStorage] {
    dataSyncStorage.SetIsSyncEnabled(false);
    dataSyncStorage.SetIsSyncProcess(false);
  });
}

namespace {

// Both parameters are taken by value, so the coroutine frame owns them during the wait; a
// reference to the caller's temporary would dangle after the first suspension.
engine::Routine WaitRealtimeThen(float seconds, std::function<void()> then) {
  co_await engine::WaitForSecondsRealtime{seconds};
  then();
}

}  // namespace

void LoginFocusWait::End() {
  _waiting = false;
  _fibers.StopFiber(_wait);
}

// Does nothing unless a login is waiting. Each return of the focus starts the wait from zero: with
// 8 seconds, a return at 0 and another at 5 give the login up at 13, not at 8.
void LoginFocusWait::OnFocusBack(std::function<void()> onGivenUp) {
  if (!_waiting) return;
  _fibers.StopFiber(_wait);
  _wait = _fibers.StartFiber(WaitRealtimeThen(_seconds, [this, onGivenUp = std::move(onGivenUp)] {
    if (!_waiting) return;
    // Cleared before the callback, so the wait is already over for whatever `onGivenUp` starts.
    _waiting = false;
    onGivenUp();
  }));
}

MetaAccountLoginController::MetaAccountLoginController(
    ICommonAccountLoginController& login, ui::IUiController& ui,
    contracts::ISyncAccountBackgroundController& background, IDataSyncStorage& dataSyncStorage,
    IAccountRewardController& reward, app::IFiberManager& fibers,
    contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics, engine::Event<>* signInRequests)
    : _login(login),
      _ui(ui),
      _background(background),
      _dataSyncStorage(dataSyncStorage),
      _reward(reward),
      _connectionLostAnalytics(connectionLostAnalytics),
      _focusWait(fibers, WaitCallbackAfterFocusTime) {
  _subscriptions += _login.OnConnected.Subscribe([this] { OnConnected(); });
  // A successful login does not come through OnCallback, so this event is what ends the focus
  // wait. Without it the scene could fall back to the settings while the cloud copy is still being
  // read.
  _subscriptions += _login.OnManuallyGetId.Subscribe([this] { _focusWait.End(); });
  if (signInRequests) _subscriptions += signInRequests->Subscribe([this] { Login(); });
}

void MetaAccountLoginController::Dispose() {
  _focusWait.End();
  _subscriptions.Clear();
}

void MetaAccountLoginController::OnApplicationFocus(bool focusStatus) {
  if (!focusStatus) return;
  // No answer from the login screen: as a cancel.
  _focusWait.OnFocusBack([this] {
    _ui.OpenSingle(ui::EWindowType::Settings);
    _background.Show(false);
  });
}

// The account is asked only from the main window. If another window is open, BackFull closes the
// way back and OnAfterWindowSwitch starts the login once the main window is reached.
void MetaAccountLoginController::Login() {
  _focusWait.Begin();
  // Both flags are set before BackFull, because the window switch may be reported within that
  // call.
  _isWaitBack = true;
  _isWaitResult = true;
  _background.Show(true);
  if (_ui.Current() == ui::EWindowType::MainWindow) {
    _isWaitBack = false;
    _login.Login([this](const IAccountCallbackModel& a) { OnCallback(a); });
    return;
  }
  _ui.BackFull();
}

void MetaAccountLoginController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  // _isWaitResult ties these windows to a login: the first one left clears it, so the same windows
  // opened later for other reasons change nothing here.
  if (_isWaitResult) {
    if (oldWindow == ui::EWindowType::ConnectionLost) {
      _isWaitResult = false;
      _background.Show(false);
      _ui.OpenSingle(ui::EWindowType::Settings);
    } else if (oldWindow == ui::EWindowType::AccountConnected || oldWindow == ui::EWindowType::RewardUniversal) {
      _isWaitResult = false;
      // Moved to a local first: OnConnectedEnd sets _onConnectedEnd to null, which would otherwise
      // destroy the function while it runs.
      if (auto end = std::move(_onConnectedEnd)) end();
    }
  }
  if (newWindow == ui::EWindowType::MainWindow && _isWaitBack) {
    _isWaitBack = false;
    _login.Login([this](const IAccountCallbackModel& a) { OnCallback(a); });
  }
}

// After an error the background stays up behind the ConnectionLost window; OnAfterWindowSwitch
// hides it and opens the settings when that window is left.
void MetaAccountLoginController::OnCallback(const IAccountCallbackModel& answer) {
  _focusWait.End();
  if (answer.IsCancelled()) {
    _ui.OpenSingle(ui::EWindowType::Settings);
    _background.Show(false);
  } else if (answer.IsError()) {
    engine::Log::Warning("Cloud save: sign-in failed: " + answer.Error());
    if (_connectionLostAnalytics) _connectionLostAnalytics->SetTrigger(ACCOUNT_TRIGGER_NAME);
    _ui.OpenSingle(ui::EWindowType::ConnectionLost);
  }
}

void MetaAccountLoginController::OnConnected() {
  // Set before any window opens, so it is ready when the connected or the reward window is left.
  _onConnectedEnd = [this] { OnConnectedEnd(); };
  if (!_login.IsFirstLogin() || _dataSyncStorage.Record().IsRewardObtained) {
    _ui.OpenSingle(ui::EWindowType::AccountConnected);
    return;
  }
  // The reward comes before the sync, so the obtained flag is already set in the local record when
  // the sync starts.
  _reward.GiveReward();
  _login.ContinueLoginProcess();
}

void MetaAccountLoginController::OnConnectedEnd() {
  _onConnectedEnd = nullptr;
  // After a first login that gave the reward, OnConnected has already continued the sync; starting
  // it here as well would run it twice. Only the background is left to hide.
  if (_login.IsFirstLogin()) {
    _background.Show(false);
    return;
  }
  _login.ContinueLoginProcess();
}

PreloaderAccountLoginController::PreloaderAccountLoginController(
    ICommonAccountLoginController& login, IDataSyncStorage& dataSyncStorage, IAccountRewardController& reward,
    ui::IUiController& ui, contracts::ISyncAccountBackgroundController& background,
    IPreloaderSyncButtonController& button, app::IFiberManager& fibers,
    contracts::IConnectionLostAnalyticsTracker* connectionLostAnalytics)
    : _login(login),
      _dataSyncStorage(dataSyncStorage),
      _reward(reward),
      _ui(ui),
      _background(background),
      _button(button),
      _fibers(fibers),
      _connectionLostAnalytics(connectionLostAnalytics),
      _focusWait(fibers, WaitCallbackAfterFocusTime) {
  _subscriptions += _login.OnConnected.Subscribe([this] { OnConnected(); });
  _subscriptions += _button.OnLoginPressed.Subscribe([this] { Login(); });
}

void PreloaderAccountLoginController::Dispose() {
  _focusWait.End();
  _subscriptions.Clear();
}

// Unlike the home scene, no window has to close first, so the account is asked at once.
void PreloaderAccountLoginController::Login() {
  _focusWait.Begin();
  _background.Show(true);
  _login.Login([this](const IAccountCallbackModel& answer) { OnCallback(answer); });
}

// A cancel just uncovers the start screen. An error leaves the background up until the
// ConnectionLost window is left.
void PreloaderAccountLoginController::OnCallback(const IAccountCallbackModel& answer) {
  _focusWait.End();
  if (answer.IsCancelled()) {
    _background.Show(false);
  } else if (answer.IsError()) {
    engine::Log::Warning("Cloud save: sign-in failed: " + answer.Error());
    if (_connectionLostAnalytics) _connectionLostAnalytics->SetTrigger(ACCOUNT_TRIGGER_NAME);
    _ui.OpenSingle(ui::EWindowType::ConnectionLost);
  }
}

void PreloaderAccountLoginController::OnApplicationFocus(bool focusStatus) {
  if (focusStatus) _focusWait.OnFocusBack([this] { _background.Show(false); });
}

void PreloaderAccountLoginController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::ConnectionLost) _background.Show(false);
  if (oldWindow == ui::EWindowType::AccountConnected) {
    // The stored function clears _onConnectedClose while it runs, so it is called from a local
    // that keeps it alive.
    if (auto close = std::move(_onConnectedClose)) close();
  }
}

// The button goes away first, as the player is now connected on every path below. A returning
// player, or one who already has the reward, gets no reward: a silent login syncs straight away,
// an asked-for one syncs after the AccountConnected window is left.
void PreloaderAccountLoginController::OnConnected() {
  _button.SetButtonAvailable(false);
  if (!_login.IsFirstLogin() || _dataSyncStorage.Record().IsRewardObtained) {
    if (_login.IsAutoLogin()) {
      _login.ContinueLoginProcess();
      return;
    }
    // Put off to the next frame, so the window does not open from inside the OnConnected event.
    _fibers.StartOnNextFrame([this] {
      _ui.OpenSingle(ui::EWindowType::AccountConnected);
      _onConnectedClose = [this] {
        _onConnectedClose = nullptr;
        _login.ContinueLoginProcess();
      };
    });
    return;
  }
  _reward.GiveReward();
  _fibers.StartOnNextFrame([this] { _login.ContinueLoginProcess(); });
}

// The saved flag, not the run's login state, decides the direction. `onChangedSign` is called only
// after a logout, which is done on return; a login ends later, through its own events and windows.
void SettingsConnectController::OnSignIn(std::function<void()> onChangedSign) {
  if (!_dataSyncStorage.Record().IsSyncEnabled) {
    _login.Login();
    return;
  }
  _login.Logout();
  if (onChangedSign) onChangedSign();
}

// `change` lives to the end of the method, so the delivery and the flag fall into one change.
// Without `_transactions` the two writes are made separately.
void AccountRewardController::GiveReward() {
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  if (_deliver && !_config.RewardItems.empty()) _deliver(_config.RewardItems);
  // Set even when RewardItems is empty or there is no `_deliver`, so the connection counts as
  // rewarded and later logins skip this step.
  _dataSyncStorage.SetIsRewardObtained(true);
}

namespace {

// Shared by both scenes: the start screen's only way to deliver, and the home scene's fallback
// when it has no rewards controller.
void KeepAccountReward(economy::IRewardMemoryStorage* memory, const std::vector<economy::CurrencyItemData>& items) {
  if (memory)
    memory->AddReward(std::make_shared<economy::RewardInfo>(std::string(), economy::EVisualDataTypeId::Account, items));
  else
    engine::Log::Error("Cloud save: no reward memory on the start screen; the account reward is not kept");
}

}  // namespace

MetaAccountRewardController::MetaAccountRewardController(const SyncConfigData& config,
                                                         IDataSyncStorage& dataSyncStorage,
                                                         economy::IRewardsController* rewards,
                                                         economy::IRewardMemoryStorage* memory,
                                                         storage::IStorageTransactions* transactions)
    : AccountRewardController(
          config, dataSyncStorage,
          [rewards, memory](const std::vector<economy::CurrencyItemData>& items) {
            if (rewards)
              rewards->ShowRewardSingle(std::make_shared<economy::RewardInfo>(
                  std::string("SocialConnect"), economy::EVisualDataTypeId::Account, items));
            else
              KeepAccountReward(memory, items);
          },
          transactions) {}

PreloaderAccountRewardController::PreloaderAccountRewardController(const SyncConfigData& config,
                                                                   IDataSyncStorage& dataSyncStorage,
                                                                   economy::IRewardMemoryStorage* memory,
                                                                   storage::IStorageTransactions* transactions)
    : AccountRewardController(
          config, dataSyncStorage,
          [memory](const std::vector<economy::CurrencyItemData>& items) { KeepAccountReward(memory, items); },
          transactions) {}

SceneSyncLoadingBehaviour::SceneSyncLoadingBehaviour(IDataStorageSyncRunner& sync,
                                                     contracts::ISyncAccountBackgroundController& background,
                                                     ui::IUiController& ui, bool openSettingsAfterLocal)
    : _background(background), _ui(ui), _openSettingsAfterLocal(openSettingsAfterLocal) {
  // Only the actions of the latest conflict are kept, for the moment when the player chooses; a
  // new conflict replaces both.
  _subscription = sync.OnConflict.Subscribe([this](const IConflictModel& conflict) {
    _onLocalToRemote = conflict.OnLocalToRemote();
    _onRemoteToLocal = conflict.OnRemoteToLocal();
  });
  // A refused copy offers no choice, so the background is hidden and the player is told through
  // the window.
  _refused = sync.OnCopyRefused.Subscribe([this] {
    _background.Show(false);
    _ui.OpenSingle(ui::EWindowType::SyncRefused);
  });
}

// Does nothing before a conflict has been reported, and leaves windows and background as they are.
void SceneSyncLoadingBehaviour::RemoteToLocal() {
  if (_onRemoteToLocal) _onRemoteToLocal();
}

// The choice is carried out before the windows change. With _openSettingsAfterLocal the settings
// open after the background is hidden; without it BackFull closes the windows first.
void SceneSyncLoadingBehaviour::LocalToRemote() {
  if (_onLocalToRemote) _onLocalToRemote();
  if (!_openSettingsAfterLocal) _ui.BackFull();
  _background.Show(false);
  if (_openSettingsAfterLocal) _ui.OpenSingle(ui::EWindowType::Settings);
}

PreloaderDataSyncPreparateController::PreloaderDataSyncPreparateController(
    app::ICheckInternetConnection& internet, ICommonAccountLoginController& login, IDataSyncStorage& dataSyncStorage,
    contracts::ISyncAccountBackgroundController& background)
    : _internet(internet), _login(login), _dataSyncStorage(dataSyncStorage), _background(background) {}

// OnDone is raised on each path: with no internet, with sync switched off, or once the account has
// answered. It does not wait for the retries of the cloud read, so a slow cloud does not hold up
// the start.
void PreloaderDataSyncPreparateController::Launch() {
  _check.Reset();
  _check = _internet.OnChecked.Subscribe([this](bool reachable) {
    _check.Reset();
    if (!reachable || !_dataSyncStorage.Record().IsSyncEnabled) {
      OnDone.Raise();
      return;
    }
    _login.TryAutoLogin([this] {
      // A process flag still set in the saved record means a sync was under way, so the background
      // covers the start screen while the silent login goes on to it.
      if (_login.IsAutoLogin() && _dataSyncStorage.Record().IsSyncProcess) _background.Show(true);
      OnDone.Raise();
    });
  });
  _internet.ForceCheckConnection();
}

}  // namespace services
