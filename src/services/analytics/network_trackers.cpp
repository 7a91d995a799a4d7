/*
 * Reports bundle loading, account connection, save choices and the connection-lost window as
 * analytics events. Each tracker subscribes in its constructor, and its handlers build a fresh
 * parameter set for every report and pass it to the mediator. The level keys, and in the social
 * trackers the cohort, come from the shared common helper. The services passed in are held by
 * reference, so they must outlive the subscriptions.
 */
#include "services/analytics/network_trackers.h"

#include "app/game_time.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "economy/currencies/currency.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/sync_state.h"
#include "startup/content/loader_windows.h"
#include "startup/content/remote_fetchables_config.h"
#include "ui/simple_windows/simple_windows.h"

namespace services {

namespace {

// Shared by the reports that carry both the story level's number and its name. Asking for the name
// can also record the level as last run, so this is more than a plain read.
void WriteLevelKeys(contracts::ICommonAnalyticsHelper& common, contracts::AnalyticsParameters& data) {
  common.WriteCurrentStoryLevel(data);
  common.WriteCurrentStoryLevelName(data);
}

}  // namespace

CommonLoadBundleAnalyticsTracker::CommonLoadBundleAnalyticsTracker(
    contracts::IAnalyticsMediator& mediator, contracts::IFetchablesPreloader* preloader,
    app::IDateTimeProvider& dateTimeProvider, contracts::ICommonFetchablesController& fetchables,
    contracts::ICommonAnalyticsHelper& common, startup::IRemoteFetchablesConfigDataProvider& remoteConfig)
    : _mediator(mediator),
      _dateTimeProvider(dateTimeProvider),
      _fetchables(fetchables),
      _common(common),
      _remoteConfig(remoteConfig) {
  // Without a preloader nothing is subscribed and the tracker stays idle.
  if (!preloader) return;
  _subscriptions += preloader->OnStartLoadBundle.Subscribe([this](const std::string& label) {
    // Kept for the finish report, whose TimeLoad is measured from the latest start.
    _currentLoadingStartTime = _dateTimeProvider.GetCurrentTime();
    ReportEvent("StartLoadBundle", label, false);
  });
  _subscriptions += preloader->OnFinishLoadBundle.Subscribe(
      [this](const std::string& label) { ReportEvent("FinishLoadBundle", label, true); });
}

// Used for both ends of a load. The reason and the caller are read from the fetchables controller
// at the moment of reporting, not remembered from the start.
void CommonLoadBundleAnalyticsTracker::ReportEvent(const char* action, const std::string& bundleName,
                                                   bool writeTimeLoad) {
  contracts::AnalyticsParameters data;
  WriteLevelKeys(_common, data);
  data["Action"] = std::string(action);
  // With a level limit of 30, the Level reason gives "DoneLevel 30". The Quest reason has a fixed
  // text, and for other reasons ConditionAction is left out.
  switch (_fetchables.LoadingReason()) {
    case contracts::ELoadingReason::Level:
      data["ConditionAction"] = "DoneLevel " + std::to_string(_remoteConfig.GetMaximumAtLevelLimit());
      break;
    case contracts::ELoadingReason::Quest: data["ConditionAction"] = std::string("DoneQuest 0"); break;
    default: break;
  }
  const auto caller = _fetchables.LoadingCaller();
  std::string trigger = contracts::LoadingCallerName(caller);
  // This caller also carries the progress limit: with a limit of 5, the caller's name is followed
  // by " 5". Other callers are sent by name alone.
  if (caller == contracts::ELoadingCallerType::NewDayQuest)
    trigger += " " + std::to_string(_remoteConfig.GetMaximumAtProgressLimit());
  data["TriggerAction"] = trigger;
  data["BundleName"] = bundleName;
  // Only the finish report has a duration, in whole seconds with the fraction dropped: 12.7
  // seconds is sent as 12.
  if (writeTimeLoad)
    data["TimeLoad"] =
        static_cast<std::int64_t>((_dateTimeProvider.GetCurrentTime() - _currentLoadingStartTime).TotalSeconds());
  _mediator.ReportEvent("PreloaderLoadBundle", data);
}

CommonWindowLoadBundleAnalyticTracker::CommonWindowLoadBundleAnalyticTracker(
    contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
    std::vector<contracts::IWindowLoadBundleAnalyticReporter*> reporters) {
  // The handler captures the helper and the mediator themselves, not this tracker, so the two must
  // live as long as the subscriptions. Entries in the list are dereferenced without a check and
  // must not be null.
  for (auto* reporter : reporters)
    _subscriptions += reporter->OnWindowOpenAuto.Subscribe([&common, &mediator](bool isAutoOpen) {
      contracts::AnalyticsParameters data;
      WriteLevelKeys(common, data);
      data["Action"] = std::string("ShowWindow");
      data["CurrentWindow"] = std::string("DonwloadBundle");
      data["ShowWindowOpen"] = std::string(isAutoOpen ? "auto" : "manually");
      mediator.ReportEvent("WindowLoadBundle", data);
    });
}

SocialConnectAnalyticsTracker::SocialConnectAnalyticsTracker(contracts::IAnalyticsMediator& mediator,
                                                             contracts::ICommonAnalyticsHelper& common,
                                                             ICommonAccountLoginController& login,
                                                             const SyncConfigData& syncConfig,
                                                             IDataSyncStorage& dataSyncStorage)
    : _mediator(mediator), _common(common), _login(login), _syncConfig(syncConfig), _dataSyncStorage(dataSyncStorage) {
  _subscriptions += login.OnConnected.Subscribe([this] { SendReport(true); });
  _subscriptions += login.OnDisconnected.Subscribe([this] { SendReport(false); });
}

// Serves both directions: connecting and disconnecting differ in ConnectType and in whether the
// reward keys can appear.
void SocialConnectAnalyticsTracker::SendReport(bool isConnected) {
  contracts::AnalyticsParameters data;
  data["ConnectType"] = std::string(isConnected ? "Connect" : "Disconnect");
  data["CurrentWindow"] = std::string(ui::WindowTypeName(_currentWindow));
  WriteLevelKeys(_common, data);
  const std::string& loginId = _login.UserId();
  // The login's own id comes first. When it is empty, the id in the saved sync record is sent
  // instead, so the event can still be tied to an account.
  data["SocialID"] = !loginId.empty() ? loginId : _dataSyncStorage.Record().UserId;
  // Reward amounts go out under their currency names just for a first login. A later connect or a
  // disconnect carries none of them.
  if (isConnected && _login.IsFirstLogin())
    for (const auto& item : _syncConfig.RewardItems)
      data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
  _common.WritePlayerCohort(data);
  _mediator.ReportEvent("SocialConnect", data);
}

// The sync window is needed only here, for subscribing, so it is not kept as a member.
SocialSaveRewriteAnalitycsTracker::SocialSaveRewriteAnalitycsTracker(contracts::IAnalyticsMediator& mediator,
                                                                     contracts::ICommonAnalyticsHelper& common,
                                                                     ICommonAccountLoginController& login,
                                                                     IDataStorageSyncWindow& syncWindow)
    : _mediator(mediator), _common(common), _login(login) {
  // Choosing the local save is reported as "Local" and choosing the remote one as "Cloud".
  _subscriptions += syncWindow.OnLocalSelected.Subscribe([this] { SendReport(true); });
  _subscriptions += syncWindow.OnRemoteSelected.Subscribe([this] { SendReport(false); });
}

// Carries the level's number but not its name, so it does not use WriteLevelKeys. SocialID is the
// login's current id as it stands, with no fallback to the sync record, and may therefore be
// empty.
void SocialSaveRewriteAnalitycsTracker::SendReport(bool isLocal) {
  contracts::AnalyticsParameters data;
  data["SaveType"] = std::string(isLocal ? "Local" : "Cloud");
  _common.WriteCurrentStoryLevel(data);
  data["SocialID"] = _login.UserId();
  _common.WritePlayerCohort(data);
  _mediator.ReportEvent("SocialSaveRewrite", data);
}

// Closing and confirming are separate window events, each with its own handler.
WindowNoInternetAnalyticTracker::WindowNoInternetAnalyticTracker(contracts::ICommonAnalyticsHelper& common,
                                                                 contracts::IAnalyticsMediator& mediator,
                                                                 ui::IConnectionLostWindow& window)
    : _common(common), _mediator(mediator) {
  _subscriptions += window.OnClose.Subscribe([this] { OnWindowClose(); });
  _subscriptions += window.OnConfirm.Subscribe([this] { OnWindowConfirm(); });
}

// The action is the only value passed in. The trigger mode is read from the member when the report
// is built, so it has to be set before that, and the window name and the "auto" opening are fixed
// for this window.
void WindowNoInternetAnalyticTracker::ReportEvent(const char* action) {
  contracts::AnalyticsParameters data;
  WriteLevelKeys(_common, data);
  data["TriggerFunction"] = _cachedTriggerMode;
  data["Action"] = std::string(action);
  data["CurrentWindow"] = std::string("NoInternet");
  data["ShowWindowOpen"] = std::string("auto");
  _mediator.ReportEvent("WindowNoInternet", data);
}

}  // namespace services
