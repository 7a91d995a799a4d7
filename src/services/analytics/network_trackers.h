/*
 * Declares trackers that hear of network moments through subscriptions kept in a bag and send
 * their reports through the analytics mediator. Services are held by reference, so they have to
 * outlive the tracker that uses them. Two trackers are also told of window switches: one only
 * remembers the new window, the other reports straight from the switch. Those calls reach the
 * tracker through the listener interface and not through the bag, so clearing the bag in Dispose
 * does not end them.
 */
#pragma once
// The moments the game leans on the network: content downloads ("PreloaderLoadBundle"),
// download windows opening ("WindowLoadBundle"), the account connected or disconnected
// ("SocialConnect"), the save kept in a conflict ("SocialSaveRewrite") and the
// connection-lost window ("WindowNoInternet").

#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class ICommonFetchablesController;
class IFetchablesPreloader;
class IWindowLoadBundleAnalyticReporter;
}  // namespace contracts
namespace startup {
class IRemoteFetchablesConfigDataProvider;
}  // namespace startup
namespace ui {
class IConnectionLostWindow;
}

namespace services {

class ICommonAccountLoginController;
class IDataStorageSyncWindow;
class IDataSyncStorage;
struct SyncConfigData;

// One start time for all labels: the preloader downloads one label after the other.
class CommonLoadBundleAnalyticsTracker : public engine::IDisposable {
 public:
  // Without a content-pack service nothing is downloaded and nothing reported.
  CommonLoadBundleAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::IFetchablesPreloader* preloader,
                                   app::IDateTimeProvider& dateTimeProvider,
                                   contracts::ICommonFetchablesController& fetchables,
                                   contracts::ICommonAnalyticsHelper& common,
                                   startup::IRemoteFetchablesConfigDataProvider& remoteConfig);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void ReportEvent(const char* action, const std::string& bundleName, bool writeTimeLoad);

  contracts::IAnalyticsMediator& _mediator;
  app::IDateTimeProvider& _dateTimeProvider;
  contracts::ICommonFetchablesController& _fetchables;
  contracts::ICommonAnalyticsHelper& _common;
  startup::IRemoteFetchablesConfigDataProvider& _remoteConfig;
  // A second label starting before the first has finished would overwrite this value, so load
  // times rely on the labels being downloaded in sequence.
  engine::DateTime _currentLoadingStartTime;
  engine::SubscriptionBag _subscriptions;
};

// Holds nothing but its subscriptions. Whatever the handlers need of the constructor's arguments
// must live in their captures, so the helper, the mediator and the reporters have to stay alive
// until Dispose.
class CommonWindowLoadBundleAnalyticTracker : public engine::IDisposable {
 public:
  CommonWindowLoadBundleAnalyticTracker(contracts::ICommonAnalyticsHelper& common,
                                        contracts::IAnalyticsMediator& mediator,
                                        std::vector<contracts::IWindowLoadBundleAnalyticReporter*> reporters);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

class SocialConnectAnalyticsTracker : public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  SocialConnectAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                ICommonAccountLoginController& login, const SyncConfigData& syncConfig,
                                IDataSyncStorage& dataSyncStorage);
  // Only the window switched to matters here; the one left behind is dropped.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) override { _currentWindow = newWindow; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendReport(bool isConnected);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  ICommonAccountLoginController& _login;
  // Kept by reference and not copied: the configuration must outlive the tracker, and later
  // changes to it are visible here.
  const SyncConfigData& _syncConfig;
  IDataSyncStorage& _dataSyncStorage;
  // Stays None until the first window switch arrives.
  ui::EWindowType _currentWindow = ui::EWindowType::None;
  engine::SubscriptionBag _subscriptions;
};

class SocialSaveRewriteAnalitycsTracker : public engine::IDisposable {
 public:
  // The sync window is not kept as a member, unlike the login controller, so it is in reach only
  // while the constructor runs or through what the handlers capture.
  SocialSaveRewriteAnalitycsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                    ICommonAccountLoginController& login, IDataStorageSyncWindow& syncWindow);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendReport(bool isLocal);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  ICommonAccountLoginController& _login;
  engine::SubscriptionBag _subscriptions;
};

// Three actions share one ReportEvent: "ShowWindow" comes from the window switch, "Close" and
// "Continue" from the two handlers below.
class WindowNoInternetAnalyticTracker : public contracts::IConnectionLostAnalyticsTracker,
                                        public ui::IAfterWindowSwitchListener,
                                        public engine::IDisposable {
 public:
  WindowNoInternetAnalyticTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                                  ui::IConnectionLostWindow& window);
  // Kept for every report until the next call.
  void SetTrigger(const std::string& triggerMode) override { _cachedTriggerMode = triggerMode; }
  // Reports at once, during the switch. A trigger set after the window has opened is therefore too
  // late for "ShowWindow" and counts only from the next report on. Switching away from the window
  // sends nothing from here.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) override {
    if (newWindow == ui::EWindowType::ConnectionLost) ReportEvent("ShowWindow");
  }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnWindowClose() { ReportEvent("Close"); }
  void OnWindowConfirm() { ReportEvent("Continue"); }
  void ReportEvent(const char* action);

  contracts::ICommonAnalyticsHelper& _common;
  contracts::IAnalyticsMediator& _mediator;
  // Stands until SetTrigger is first called. Reporting does not put this default back, so a caller
  // with another cause must name it before the window opens.
  std::string _cachedTriggerMode = "BundleDownload";
  engine::SubscriptionBag _subscriptions;
};

}  // namespace services
