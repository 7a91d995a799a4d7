#pragma once
// Reports of no single feature: how the game was opened ("Push"), how long each scene
// switch took ("LoadingTime"), the start screen's first Play and its legal links, the
// language of the first start and the start of the configuration fetch.

#include <string>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_type.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
}  // namespace app
namespace config {
class IRemoteConfigFetchController;
}
namespace contracts {
class ILocalization;
}
namespace startup {
class IPreloader;
class PreloaderView;
}  // namespace startup

namespace services {

class INotificationCenter;
class INotificationsStorage;

// "Push" at the start of the run and at each return from the background, while any
// notification is planned: "TapOnPush" once per tapped notification, else "OpenApp".
class NotificationAnalyticsTracker : public app::IApplicationPauseListener,
                                     public app::ICommonInitializable,
                                     public engine::IDisposable {
 public:
  static constexpr const char* OPEN_BY_PUSH_TAG = "TapOnPush";
  static constexpr const char* OPEN_TAG = "OpenApp";

  NotificationAnalyticsTracker(INotificationCenter& notificationCenter, contracts::IAnalyticsMediator& mediator,
                               INotificationsStorage& notificationsStorage, app::IDateTimeProvider& dateTimeProvider)
      : _notificationCenter(notificationCenter),
        _mediator(mediator),
        _notificationsStorage(notificationsStorage),
        _dateTimeProvider(dateTimeProvider) {}
  void Initialize() override { TryTrack(); }
  void OnApplicationPause(bool isPaused) override {
    if (!isPaused) TryTrack();
  }
  void Dispose() override { _inited.Reset(); }

 private:
  void TryTrack();
  void Track();
  std::int64_t NearestNotificationSeconds() const;

  INotificationCenter& _notificationCenter;
  contracts::IAnalyticsMediator& _mediator;
  INotificationsStorage& _notificationsStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  std::string _lastResponseId;
  engine::Subscription _inited;
};

// "LoadingTime" after every scene switch, with the scenes left and entered.
// An event's chain run as the scene reports name it: "ChainName" and "ChainLevelNumber"
// (the number of the level played next), answered by the chest and the chain events.
class IChainRunAnalyticsKeys {
 public:
  virtual ~IChainRunAnalyticsKeys() = default;
  // Whether the scene is one of this event's.
  virtual bool IsEventScene(app::ESceneType scene) const = 0;
  // Both keys when a run is known; nothing otherwise.
  virtual void TryWriteChainRun(contracts::AnalyticsParameters& data) = 0;
};

class SceneChangeAnalyticsTracker : public engine::IDisposable {
 public:
  // `chainRuns`: the events whose scenes the switch reports add their run to.
  SceneChangeAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                              app::IContextSwitcherController& contextSwitcher,
                              std::vector<IChainRunAnalyticsKeys*> chainRuns = {});
  void Dispose() override { _afterSwitch.Reset(); }

 private:
  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  app::IContextSwitcherController& _contextSwitcher;
  std::vector<IChainRunAnalyticsKeys*> _chainRuns;
  engine::Subscription _afterSwitch;
};

// "PreloaderButtonPlay" for the first Play of the scene; "PrivacyPolicy" per legal link.
class PreloaderButtonPlayAnalyticsTracker : public engine::IDisposable {
 public:
  PreloaderButtonPlayAnalyticsTracker(startup::PreloaderView& view, contracts::IAnalyticsMediator& mediator);
  void Dispose() override {
    _subscriptions.Clear();
    _play.Reset();
  }

 private:
  engine::SubscriptionBag _subscriptions;
  engine::Subscription _play;
};

// "LanguageSettings" with the shown language when the start screen allows play with the
// intro due (the first start).
class PreloaderLanguageSelectTracker : public engine::IDisposable {
 public:
  PreloaderLanguageSelectTracker(startup::IPreloader& preloader, contracts::IAnalyticsMediator& mediator,
                                 contracts::ILocalization& localization);
  void Dispose() override { _allowPlay.Reset(); }

 private:
  engine::Subscription _allowPlay;
};

// "PreloaderLoadConfigs" when the remote configuration fetch starts.
class PreloaderLoadConfigsAnalyticsTracker : public engine::IDisposable {
 public:
  PreloaderLoadConfigsAnalyticsTracker(contracts::IAnalyticsMediator& mediator,
                                       config::IRemoteConfigFetchController& fetch);
  void Dispose() override { _start.Reset(); }

 private:
  engine::Subscription _start;
};

}  // namespace services
