#pragma once
// The running season's keys in other features' analytics records, and the battle-pass
// window the player is in and came from (kept for the run only).

#include <optional>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/common/ports/battle_pass_analytics.h"

namespace app {
class IDateTimeProvider;
}

namespace events {

enum class EBattlePassPointsType : std::int32_t {
  Undefined = 0,
  WinCoreGame = 1,
};

class EventBattlePassAnalyticsHelper : public IEventBattlePassAnalyticsHelper {
 public:
  EventBattlePassAnalyticsHelper(IBattlePassStorage& storage, app::IDateTimeProvider& clock)
      : _storage(storage), _clock(clock) {}
  const std::optional<std::string>& CurrentWindow() const override { return _currentWindow; }
  void SetCurrentWindow(std::string value) override { _currentWindow = std::move(value); }
  const std::optional<std::string>& PreviousWindow() const override { return _previousWindow; }
  void SetPreviousWindow(std::string value) override { _previousWindow = std::move(value); }
  void WriteWindowData(contracts::AnalyticsParameters& data) override;
  void WriteEventProgress(contracts::AnalyticsParameters& data) override;
  void WriteEventInfo(contracts::AnalyticsParameters& data) override;

 private:
  IBattlePassStorage& _storage;
  app::IDateTimeProvider& _clock;
  std::optional<std::string> _currentWindow;
  std::optional<std::string> _previousWindow;
};

}  // namespace events

namespace events {

class IBattlePassEventLauncher;
class IBattlePassBuyingController;
class IBattlePassPremiumController;
class IBattlePassCoreScoreController;

// A main window of the battle pass that says when it has opened.
class IBattlePassMainWindow {
 public:
  virtual ~IBattlePassMainWindow() = default;
  engine::Event<> OnWindowShow;
  // The golden-pass button was tapped; its offer opens next.
  engine::Event<> OnBuyPremiumWindowShow;
  // What the golden-pass button does (its tutorial's tap too): says so, then opens the
  // offer.
  virtual void OpenBuyPremium() = 0;
};

// The golden pass's offer, as analytics follow it.
class IBattlePassBuyPremiumWindow {
 public:
  virtual ~IBattlePassBuyPremiumWindow() = default;
  // About to open.
  engine::Event<> OnWindowShow;
  // Closed by its close control.
  engine::Event<> OnWindowHide;
  // The preview of the golden designs started from the offer, and ended.
  engine::Event<> OnPreviewShow;
  engine::Event<> OnPreviewHide;
  // What the preview button does (its tutorial's tap too): plays the preview between
  // the two events.
  virtual void ShowPreview() = 0;
};

// The event "BattlePass": the action, the season's keys and the common keys.
class IBattlePassAnalyticsTracker {
 public:
  virtual ~IBattlePassAnalyticsTracker() = default;
  virtual void ReportEvent(const std::string& action) = 0;
  // With the window names.
  virtual void ReportWindowOpenEvent(const std::string& action) = 0;
};

class BattlePassAnalyticsTracker : public IBattlePassAnalyticsTracker {
 public:
  BattlePassAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                             IEventBattlePassAnalyticsHelper& helper, IBattlePassStorage& storage,
                             contracts::EventProgressHelpers events = {})
      : _mediator(mediator), _common(common), _helper(helper), _storage(storage), _events(std::move(events)) {}
  void ReportEvent(const std::string& action) override { Report(action, false); }
  void ReportWindowOpenEvent(const std::string& action) override { Report(action, true); }

 private:
  void Report(const std::string& action, bool withWindows);
  // The Ready rewards left unclaimed, on each track the player can claim.
  void WriteEventRewardData(contracts::AnalyticsParameters& data);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  IEventBattlePassAnalyticsHelper& _helper;
  IBattlePassStorage& _storage;
  contracts::EventProgressHelpers _events;
};

// The trackers' own interfaces ask nothing: they are bound under them so a scene's
// composition names what reports the pass.
class IMetaBattlePassAnalyticsTracker {
 public:
  virtual ~IMetaBattlePassAnalyticsTracker() = default;
};
class IBattlePassPremiumAnalyticsTracker {
 public:
  virtual ~IBattlePassPremiumAnalyticsTracker() = default;
};
class ICoreBattlePassAnalyticsTracker {
 public:
  virtual ~ICoreBattlePassAnalyticsTracker() = default;
};

// When the home scene reports: a season started, its time ran out, the main window
// opened (and where its golden-pass button leads).
class MetaBattlePassAnalyticsTracker : public IMetaBattlePassAnalyticsTracker, public engine::IDisposable {
 public:
  MetaBattlePassAnalyticsTracker(IBattlePassEventLauncher& launcher, IBattlePassStorage& storage,
                                 IBattlePassMainWindow& mainWindow, IBattlePassAnalyticsTracker& tracker,
                                 IEventBattlePassAnalyticsHelper& helper);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// The golden pass's offer, its purchase and its bundle, in a level as at home: the
// offer's window events with the places the player came from, "Buy", and "Reward" with
// Reason "BattlePassPremium" for the bundle.
class BattlePassPremiumAnalyticsTracker : public IBattlePassPremiumAnalyticsTracker, public engine::IDisposable {
 public:
  BattlePassPremiumAnalyticsTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                    std::vector<contracts::IEventProgressAnalyticsHelper*> events,
                                    IEventBattlePassAnalyticsHelper& helper, IBattlePassPremiumController& premium,
                                    IBattlePassAnalyticsTracker& tracker, IBattlePassBuyPremiumWindow& window,
                                    IBattlePassBuyingController& buying);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

// "BattlePassPoints" when a won level's points are credited.
class CoreBattlePassAnalyticsTracker : public ICoreBattlePassAnalyticsTracker, public engine::IDisposable {
 public:
  CoreBattlePassAnalyticsTracker(IBattlePassCoreScoreController& scores, contracts::IAnalyticsMediator& mediator,
                                 contracts::ICommonAnalyticsHelper& common, IEventBattlePassAnalyticsHelper& helper,
                                 contracts::EventProgressHelpers events = {});
  void Dispose() override { _taken.Reset(); }

 private:
  engine::Subscription _taken;
};

}  // namespace events
