#pragma once
// A double-coins run: started by the home launch queue when the start rules hold, over
// when its end passes (or, when so configured, at the first multiplied purchase). While
// it runs the shop shows coin offers multiplied, and the shop's completed-purchase
// modifier grants their coins times the multiplier. One controller per scene scope, with
// its own finish timer and flags, over the one saved record.

#include <cstdint>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "config/conditions/event_condition_reporter.h"
#include "engine/core/event.h"
#include "shop/window/shop_offers.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}

namespace events {

class IEventDoubleCoinsConfigProvider;
class IEventDoubleCoinsStorage;

class IEventDoubleCoinsController : public shop::IEventDoubleCoinsController {
 public:
  engine::Event<> OnStartedEvent;
  engine::Event<> OnFinishedEvent;
  engine::Event<> OnShowBankWindow;
  // Where the window was opened from: "auto" (launcher) or "manually" (panel).
  engine::Event<const std::string&> OnShowWindow;
  // The main window is in front again after the event's window (and the shop it led to).
  engine::Event<> OnCloseEvent;

  virtual bool IsActiveEventWhenOpenShop() const = 0;
  virtual bool IsEventHaveTime() const = 0;
  virtual bool TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) = 0;
  // Seconds to the run's end, never below 0.
  virtual float GetRemainingTime() const = 0;
  virtual void CheckAbortEven() = 0;
  virtual void ShowEventWindow(const std::string& from) = 0;
  virtual void TryShowBankWindow() = 0;
};

class EventDoubleCoinsController : public IEventDoubleCoinsController,
                                   public app::IOrderedInitializable,
                                   public ui::IAfterWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  EventDoubleCoinsController(IEventDoubleCoinsStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                             IEventDoubleCoinsConfigProvider& config, app::IFiberManager& fibers,
                             ui::IUiController& uiController)
      : _storage(storage), _dateTimeProvider(dateTimeProvider), _config(config), _fibers(fibers), _ui(uiController) {}

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::EventDoubleCoinsController;
  }
  void Initialize() override;

  bool CheckRunEvent(const std::string& offerId) override;
  std::int32_t CoinMultiplier() const override;
  bool IsActiveEventWhenOpenShop() const override { return _isActiveEventWhenOpenShop; }
  bool IsEventHaveTime() const override;
  bool TryStartNewEvent(bool forceTimeSpan, bool customFirstStart) override;
  float GetRemainingTime() const override;
  void CheckAbortEven() override;
  void ShowEventWindow(const std::string& from) override;
  void TryShowBankWindow() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void StartNewEvent(bool forceTimeSpan, bool customFirstStart);
  engine::DateTime GetFinishTime(bool forceTimeSpan) const;
  engine::Routine OpenShopAfterSwitch();

  IEventDoubleCoinsStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventDoubleCoinsConfigProvider& _config;
  app::IFiberManager& _fibers;
  ui::IUiController& _ui;
  app::RoutineHandle _finishTimer;
  app::RoutineHandle _openShop;
  bool _isActiveEventWhenOpenShop = false;
  bool _closeNotification = true;
};

// What the event tells the rules: active while time is left.
class EventDoubleCoinsConditionReporter : public config::IEventConditionReporter {
 public:
  EventDoubleCoinsConditionReporter(IEventDoubleCoinsStorage& storage, app::IDateTimeProvider& dateTimeProvider)
      : _storage(storage), _dateTimeProvider(dateTimeProvider) {}
  app::ELauncherType EventId() const override { return app::ELauncherType::EventDoubleCoins; }
  bool IsActive() const override { return GetTimeLeft() > engine::TimeSpan::Zero; }
  engine::TimeSpan GetTimeLeft() const override;

 private:
  IEventDoubleCoinsStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
};

// The shop's completed-purchase modifier. The buy tap remembers the offer (saved) when
// the shop was opened during a run; the completion multiplies the coins of a remembered
// offer that qualifies, marks it multiplied and settles the run's end. The shop calls
// both inside the purchase's one change, so the doubled coins, the marks and the
// history entry are written together, once per store transaction.
class EventDoubleCoinsPurchaseModifierItem : public shop::IShopCompletedPurchaseModifierItem {
 public:
  EventDoubleCoinsPurchaseModifierItem(IEventDoubleCoinsStorage& storage, IEventDoubleCoinsConfigProvider& config,
                                       IEventDoubleCoinsController& controller)
      : _storage(storage), _config(config), _controller(controller) {}

  void SavePurchase(const std::string& purchaseId) override;
  std::vector<economy::CurrencyItemData> GetModifiedPurchase(const std::string& purchaseId,
                                                             const std::vector<economy::CurrencyItemData>& items,
                                                             bool& isChanged) override;
  void ClearPurchase() override;

 private:
  IEventDoubleCoinsStorage& _storage;
  IEventDoubleCoinsConfigProvider& _config;
  IEventDoubleCoinsController& _controller;
  bool _isActiveEventWhenOpenShop = false;
};

}  // namespace events
