/*
 * Reports how the application was opened, how long scene switches took and what was done on the
 * start screen. Most of the trackers subscribe in their constructors and report from the handlers,
 * reading the current state when the event fires. The notification tracker is started by TryTrack
 * instead and may have to wait for the mediator to be initialized. Handlers capture this or
 * references to services, so both must live as long as the subscriptions.
 */
#include "services/analytics/scene_trackers.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "config/config_chain.h"
#include "contracts/localization/localization.h"
#include "services/notifications/notifications.h"
#include "startup/preloader/preloader.h"
#include "startup/preloader/preloader_view.h"

namespace services {

namespace {

// The first time of the latest calendar day in the list, if any.
std::optional<engine::DateTime> LatestDay(const std::vector<engine::DateTime>& times) {
  std::optional<engine::DateTime> latest;
  // Only calendar days are compared, and strictly, so the first time listed for the latest day is
  // kept. With the 5th 09:00, the 6th 18:00 and the 6th 08:00, the result is the 6th 18:00. An
  // empty list gives no value.
  for (const auto& time : times)
    if (!latest || time.Date() > latest->Date()) latest = time;
  return latest;
}

}  // namespace

void NotificationAnalyticsTracker::TryTrack() {
  if (_mediator.IsInitialized()) {
    Track();
    return;
  }
  // Not ready yet: the report is put off until the mediator announces itself, and Track then drops
  // this subscription.
  _inited = _mediator.OnInited.Subscribe([this] { Track(); });
}

std::int64_t NotificationAnalyticsTracker::NearestNotificationSeconds() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  std::optional<std::int64_t> nearest;
  for (const auto& list : {_notificationsStorage.GetPlannedEventNotificationsTimes(),
                           _notificationsStorage.GetPlannedNotEventNotificationsTimes()})
    if (const auto latest = LatestDay(list)) {
      // Positive for a time already past, negative for one still ahead; the cast cuts fractions
      // towards zero.
      const auto seconds = static_cast<std::int64_t>((now - *latest).TotalSeconds());
      // The smaller signed value wins, not the smaller distance: of 3600 and -600 seconds, -600 is
      // taken.
      if (!nearest || seconds < *nearest) nearest = seconds;
    }
  return nearest.value_or(0);
}

void NotificationAnalyticsTracker::Track() {
  // Dropped first, so that a repeated OnInited cannot report a second time. When TryTrack called
  // directly there is nothing waiting.
  _inited.Reset();
  // With nothing planned in either list no report is sent, not even for an opening through a
  // notification.
  if (_notificationsStorage.GetPlannedEventNotificationsTimes().empty() &&
      _notificationsStorage.GetPlannedNotEventNotificationsTimes().empty())
    return;
  contracts::AnalyticsParameters data;
  if (const auto response = _notificationCenter.ApplicationResponseNotification()) {
    // A response already reported ends the call altogether; it does not fall through to the plain
    // opening below.
    if (response->ResponseId == _lastResponseId) return;
    _lastResponseId = response->ResponseId;
    data["Type"] = response->NotificationType;
    data["Action"] = std::string(OPEN_BY_PUSH_TAG);
    data["Timer"] = NearestNotificationSeconds();
    _mediator.ReportEvent("Push", data);
    return;
  }
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  engine::DateTime notifyTime;
  ENotificationType notifyType = ENotificationType::None;
  _notificationsStorage.GetLastOutOfTimeNotification(now, notifyTime, notifyType);
  // None means that no type was found, and the key is then left out.
  if (notifyType != ENotificationType::None) data["Type"] = NotificationTypeName(notifyType);
  // MinValue marks a missing time. Without this case the timer would count the seconds from the
  // start of the calendar.
  data["Timer"] = notifyTime == engine::DateTime::MinValue
                      ? std::int64_t{0}
                      : static_cast<std::int64_t>((now - notifyTime).TotalSeconds());
  data["Action"] = std::string(OPEN_TAG);
  _mediator.ReportEvent("Push", data);
}

SceneChangeAnalyticsTracker::SceneChangeAnalyticsTracker(contracts::IAnalyticsMediator& mediator,
                                                         contracts::ICommonAnalyticsHelper& common,
                                                         app::IContextSwitcherController& contextSwitcher,
                                                         std::vector<IChainRunAnalyticsKeys*> chainRuns)
    : _mediator(mediator), _common(common), _contextSwitcher(contextSwitcher), _chainRuns(std::move(chainRuns)) {
  _afterSwitch = contextSwitcher.OnAfterSwitch.Subscribe([this](float loadingTime) {
    // The start screen shown at the start of the run is no switch.
    if (_contextSwitcher.PreviousScene() == app::ESceneType::Preloader &&
        _contextSwitcher.CurrentScene() == app::ESceneType::Preloader)
      return;
    contracts::AnalyticsParameters data;
    data["PrevScreen"] = std::string(app::SceneTypeName(_contextSwitcher.PreviousScene()));
    // The scene now shown: after a switch the next scene, and the first scene too.
    data["NextScreen"] = std::string(app::SceneTypeName(_contextSwitcher.CurrentScene()));
    _common.WriteCurrentStoryLevel(data);
    // Rounded up to a whole number: 2.1 becomes 3, while 2.0 stays 2.
    data["LoadTime"] = static_cast<std::int64_t>(std::ceil(loadingTime));
    // The first event either scene belongs to names its run.
    for (auto* run : _chainRuns)
      if (run &&
          (run->IsEventScene(_contextSwitcher.PreviousScene()) || run->IsEventScene(_contextSwitcher.CurrentScene()))) {
        run->TryWriteChainRun(data);
        // Stops at the first match even if that run wrote nothing, so at most one run is asked to
        // write. The order of the list decides when two would match.
        break;
      }
    _mediator.ReportEvent("LoadingTime", data);
  });
}

PreloaderButtonPlayAnalyticsTracker::PreloaderButtonPlayAnalyticsTracker(startup::PreloaderView& view,
                                                                         contracts::IAnalyticsMediator& mediator) {
  // The handler removes its own subscription, so only the first press is reported; the privacy
  // links below report each click.
  _play = view.OnPlay.Subscribe([this, &mediator] {
    _play.Reset();
    mediator.ReportEvent("PreloaderButtonPlay");
  });
  _subscriptions +=
      view.OnClickPrivacySettings.Subscribe([&mediator](startup::EPrivacySettingsType type, const std::string&) {
        // The link is sent as the enum's number, so renumbering the enum would change the meaning
        // of the reports.
        mediator.ReportEvent("PrivacyPolicy", {{"Link", static_cast<std::int64_t>(type)}});
      });
}

PreloaderLanguageSelectTracker::PreloaderLanguageSelectTracker(startup::IPreloader& preloader,
                                                               contracts::IAnalyticsMediator& mediator,
                                                               contracts::ILocalization& localization) {
  _allowPlay = preloader.OnShowAllowPlay.Subscribe([&mediator, &localization](bool isFirstLoad) {
    // Later loads are skipped, which limits the language report to a first load.
    if (!isFirstLoad) return;
    mediator.ReportEvent("LanguageSettings",
                         {{"Type", localization.CurrentLanguage()}, {"CurrentWindow", std::string("PreLoader")}});
  });
}

PreloaderLoadConfigsAnalyticsTracker::PreloaderLoadConfigsAnalyticsTracker(
    contracts::IAnalyticsMediator& mediator, config::IRemoteConfigFetchController& fetch) {
  // Only the start of the loading is subscribed to, so this tracker says nothing about how it
  // ended.
  _start = fetch.OnStartLoadConfigs.Subscribe([&mediator] {
    mediator.ReportEvent("PreloaderLoadConfigs", {{"Action", std::string("StartLoadConfigs")}});
  });
}

}  // namespace services
