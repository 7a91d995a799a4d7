#pragma once
// The life of a combine offer in the home scene: at each start the launcher shows the
// running offer again (once a run) or starts the best ready one; a countdown reports the
// time left every half second; the offer ends when its time is up or its last part is
// bought, and the time from which the next one may start is set by how it ended.

#include <vector>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_purchase.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class IConditionsChecker;
}

namespace shop {

class IOfferTypeCooldownController;

class ICombineOffersInfoProvider {
 public:
  virtual ~ICombineOffersInfoProvider() = default;
  // In configuration order: the offers whose rules hold and none of whose parts' offer
  // types is in its cooldown.
  virtual std::vector<const CombineOfferData*> GetReadyToStartOffers() = 0;
};

class CombineOffersInfoProvider : public ICombineOffersInfoProvider {
 public:
  CombineOffersInfoProvider(ICombineOffersDataProvider& dataProvider, config::IConditionsChecker& conditionsChecker,
                            IOfferTypeCooldownController& typeCooldown, app::IDateTimeProvider& dateTimeProvider)
      : _dataProvider(dataProvider),
        _conditionsChecker(conditionsChecker),
        _typeCooldown(typeCooldown),
        _dateTimeProvider(dateTimeProvider) {}
  std::vector<const CombineOfferData*> GetReadyToStartOffers() override;

 private:
  ICombineOffersDataProvider& _dataProvider;
  config::IConditionsChecker& _conditionsChecker;
  IOfferTypeCooldownController& _typeCooldown;
  app::IDateTimeProvider& _dateTimeProvider;
};

class ICombineOfferTimeController {
 public:
  virtual ~ICombineOfferTimeController() = default;
  // The finish time minus now; zero or negative once the time is up.
  engine::Event<engine::TimeSpan> OnTimeLeft;
  engine::Event<> OnStart;
  virtual bool IsTimerActive() const = 0;
  virtual void Start(engine::DateTime finishTime) = 0;
  virtual void Stop() = 0;
};

// Starts `offer` at `now`: it runs its duration, the slot stays closed for its unbought
// cooldown after that, its show count starts again and the timer runs. Answers the
// finish time. The launcher's rules and the debug console both start offers this way.
engine::DateTime StartCombineOffer(ICombineOffersStorage& storage, ICombineOfferTimeController& timeController,
                                   const CombineOfferData& offer, engine::DateTime now);

class CombineOfferTimeController : public ICombineOfferTimeController,
                                   public app::IUpdatable,
                                   public engine::IDisposable {
 public:
  static constexpr float UpdateRate = 0.5f;

  explicit CombineOfferTimeController(app::IDateTimeProvider& dateTimeProvider) : _dateTimeProvider(dateTimeProvider) {}
  bool IsTimerActive() const override { return _isActive; }
  void Start(engine::DateTime finishTime) override;
  void Stop() override { _isActive = false; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  bool _isActive = false;
  engine::DateTime _finishTime;
  float _timeToUpdate = 0.0f;
};

class ICombineOfferFinishController {
 public:
  virtual ~ICombineOfferFinishController() = default;
  // True when the running offer's time was over and it has just been finished.
  virtual bool CheckFinish() = 0;
};

class CombineOfferStartFinishController : public ICombineOfferFinishController,
                                          public app::ICommonInitializable,
                                          public engine::IDisposable,
                                          public ICombineOffersActionReporter {
 public:
  CombineOfferStartFinishController(ICombineOffersStorage& storage, ICombineOfferTimeController& timeController,
                                    ICombineOfferPurchaseController& purchaseController,
                                    app::IDateTimeProvider& dateTimeProvider, ui::IUiController& uiController);
  bool CheckFinish() override;
  void Initialize() override;
  void Dispose() override;

 private:
  void OnTimeLeft(engine::TimeSpan timeLeft);
  void OnPurchaseFinish();
  void Finish();

  ICombineOffersStorage& _storage;
  ICombineOfferTimeController& _timeController;
  app::IDateTimeProvider& _dateTimeProvider;
  ui::IUiController& _uiController;
  engine::SubscriptionBag _subscriptions;
};

class CombineOffersLauncher : public app::IEventLauncher,
                              public ui::IAfterWindowSwitchListener,
                              public engine::IDisposable,
                              public ICombineOffersActionReporter {
 public:
  CombineOffersLauncher(ICombineOffersStorage& storage, ICombineOffersVirtualStorage& virtualStorage,
                        ICombineOfferFinishController& finishController, ICombineOffersInfoProvider& infoProvider,
                        ICombineOfferTimeController& timeController, ui::IUiController& uiController,
                        app::IDateTimeProvider& dateTimeProvider, storage::IStorageTransactions& transactions)
      : _storage(storage),
        _virtualStorage(virtualStorage),
        _finishController(finishController),
        _infoProvider(infoProvider),
        _timeController(timeController),
        _uiController(uiController),
        _dateTimeProvider(dateTimeProvider),
        _transactions(transactions) {}

  app::ELauncherType LauncherType() const override { return app::ELauncherType::CombineOffers; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  bool TryShowRunningOffer();
  bool TryStartNewOffer();

  ICombineOffersStorage& _storage;
  ICombineOffersVirtualStorage& _virtualStorage;
  ICombineOfferFinishController& _finishController;
  ICombineOffersInfoProvider& _infoProvider;
  ICombineOfferTimeController& _timeController;
  ui::IUiController& _uiController;
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IStorageTransactions& _transactions;
  bool _isLaunchOpen = false;
};

}  // namespace shop
