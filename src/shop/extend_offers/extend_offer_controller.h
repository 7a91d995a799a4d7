#pragma once
// When an extend offer starts and ends, and what buying one does to the season: the
// controller starts the first configured offer whose rules hold while the slot is open,
// ends it when its rules fail, the season runs out or it is bought, and on a purchase
// moves the season's end later and sets its points multiplier. The launcher opens the
// offer's window by itself once per offer from the home scene's launch queue.

#include <cstdint>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}

namespace shop {

class IExtendOfferAnalyticsTracker;
class IExtendOfferBuyingController;
class IExtendOfferPanel;
class IExtendOfferWindowViewBuilder;

// The running battle-pass season as an extend offer sees it; the battle pass answers it
// in the home scene.
class IExtendableSeason {
 public:
  virtual ~IExtendableSeason() = default;
  // The running season's time has run out.
  engine::Event<> OnEventFinish;
  virtual engine::DateTime FinishDate() const = 0;
  // Moves the finish later by whole hours (saved).
  virtual void AddFinishDate(std::int32_t hours) = 0;
  // The multiplier of the points of each level won until the season finishes (saved).
  virtual void SetPointsModifier(std::int32_t modifier) = 0;
  // The season's keys of other features' analytics events, while a season runs.
  virtual void WriteEventProgress(contracts::AnalyticsParameters& data) = 0;
};

class IExtendOfferController {
 public:
  virtual ~IExtendOfferController() = default;
  // Ends the running offer when it may no longer run.
  virtual void TryFinishOffers() = 0;
  // True when an offer was started.
  virtual bool TryRunExtendOffers() = 0;
};

class ExtendOfferController : public IExtendOfferController,
                              public app::ICommonInitializable,
                              public engine::IDisposable {
 public:
  ExtendOfferController(IExtendOfferPanel& panel, IExtendOfferWindowViewBuilder& viewBuilder,
                        IExtendOfferBuyingController& buying, IExtendOffersDataProvider& dataProvider,
                        IExtendOffersStateStorage& storage, ui::IUiController& uiController,
                        config::IConditionsChecker& conditions, IExtendableSeason& season,
                        app::IDateTimeProvider& dateTimeProvider, IExtendOfferAnalyticsTracker& tracker);

  void TryFinishOffers() override;
  bool TryRunExtendOffers() override;
  void Initialize() override;
  void Dispose() override;

 private:
  void EndUnbought(const ExtendOfferData& offer);
  void OnEventFinish();
  void OnBought(const ExtendOfferData& offer);
  void OnPanelClick();

  IExtendOfferPanel& _panel;
  IExtendOfferWindowViewBuilder& _viewBuilder;
  IExtendOfferBuyingController& _buying;
  IExtendOffersDataProvider& _dataProvider;
  IExtendOffersStateStorage& _storage;
  ui::IUiController& _uiController;
  config::IConditionsChecker& _conditions;
  IExtendableSeason& _season;
  app::IDateTimeProvider& _dateTimeProvider;
  IExtendOfferAnalyticsTracker& _tracker;
  engine::SubscriptionBag _subscriptions;
};

class ExtendOffersLauncher : public app::IEventLauncher,
                             public ui::IAfterWindowSwitchListener,
                             public engine::IDisposable {
 public:
  ExtendOffersLauncher(IExtendOfferController& controller, IExtendOffersStateStorage& storage,
                       IExtendOfferWindowViewBuilder& viewBuilder, IExtendOfferPanel& panel,
                       ui::IUiController& uiController, IExtendOfferAnalyticsTracker& tracker)
      : _controller(controller),
        _storage(storage),
        _viewBuilder(viewBuilder),
        _panel(panel),
        _uiController(uiController),
        _tracker(tracker) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::ExtendOffers; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  IExtendOfferController& _controller;
  IExtendOffersStateStorage& _storage;
  IExtendOfferWindowViewBuilder& _viewBuilder;
  IExtendOfferPanel& _panel;
  ui::IUiController& _uiController;
  IExtendOfferAnalyticsTracker& _tracker;
  // The launcher opened the window and owes its OnDone until the main window is back.
  bool _isLaunchOpen = false;
};

}  // namespace shop
