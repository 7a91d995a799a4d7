#pragma once
// What the scheduler, the launcher, the purchase handlers, the window and the shop ask
// about special offers: which configured offers may start now and in which order,
// which running ones are still shown, which block-close offer ran out, when a running
// offer finishes, whether a slot is taken or cooling down, and when an offer type may
// be sold again. Readers over the catalogue and the saved state; the type cooldown and
// the run's show flag are project scope, the rest lives in each scene running offers.

#include <cstdint>
#include <vector>

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "engine/core/date_time.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offers_state.h"

namespace engine {
class IRandomSource;
}
namespace storage {
class IPlayerPurchaseHistoryStorage;
}

namespace shop {

// Whether the scheduler has opened the offer window for a running offer in this run.
// Starts false, never saved.
class ISpecialOfferSessionShowStateModel {
 public:
  virtual ~ISpecialOfferSessionShowStateModel() = default;
  virtual bool IsShowed() const = 0;
  virtual void SetIsShowed(bool isShowed) = 0;
};

class SpecialOfferSessionShowStateModel : public ISpecialOfferSessionShowStateModel {
 public:
  bool IsShowed() const override { return _isShowed; }
  void SetIsShowed(bool isShowed) override { _isShowed = isShowed; }

 private:
  bool _isShowed = false;
};

// When an offer type may be sold again; shared by the special and the combine offers.
class IOfferTypeCooldownController {
 public:
  virtual ~IOfferTypeCooldownController() = default;
  // Now + the type's configured cooldown x the time unit (a type without an entry
  // cools down for no time).
  virtual void SetNextOfferTypeShowTime(EOfferType offerType) = 0;
  // DateTime::MinValue when the type was never closed.
  virtual engine::DateTime GetNextOfferTypeShowTime(EOfferType offerType) const = 0;
};

class OfferTypeCooldownController : public IOfferTypeCooldownController {
 public:
  OfferTypeCooldownController(ISpecialOffersStateStorage& stateStorage, ISpecialOffersDataProvider& dataProvider,
                              app::IDateTimeProvider& dateTimeProvider)
      : _stateStorage(stateStorage), _dataProvider(dataProvider), _dateTimeProvider(dateTimeProvider) {}
  void SetNextOfferTypeShowTime(EOfferType offerType) override;
  engine::DateTime GetNextOfferTypeShowTime(EOfferType offerType) const override;

 private:
  ISpecialOffersStateStorage& _stateStorage;
  ISpecialOffersDataProvider& _dataProvider;
  app::IDateTimeProvider& _dateTimeProvider;
};

class ISpecialOffersCurrentInfoProvider {
 public:
  virtual ~ISpecialOffersCurrentInfoProvider() = default;
  // The running copies by Duration, shortest first (equal durations keep list order).
  virtual std::vector<SpecialOfferData> GetOffersOrderedByDuration() const = 0;
  virtual const SpecialOfferData* GetCurrentOffer(const std::string& offerID) const = 0;
  virtual bool IsBlockCloseOffer(EOfferType offerType) const = 0;
  // False when a running copy has the same OfferID or the same Priority.
  virtual bool IsOfferAbleToShow(const SpecialOfferData& offer) const = 0;
  // Whether one of the offer's rules is of a kind that ignores slot 0's cooldown.
  virtual bool IsOfferIgnoreSlotCoolDown(const SpecialOfferData& offer) const = 0;
};

class IReadyToStartOffersProvider {
 public:
  virtual ~IReadyToStartOffersProvider() = default;
  // At most one offer per priority, highest first: offers out of type cooldown whose
  // rules hold, one drawn at random from each group of equal priority.
  virtual std::vector<SpecialOfferData> GetReadyToStartOffers(const std::vector<SpecialOfferData>& source) = 0;
  // Some catalogue offer is able to show and its rules hold (cooldowns not looked at).
  virtual bool IsAnySpecialOfferReady() = 0;
};

class IContinueShowOffersProvider {
 public:
  virtual ~IContinueShowOffersProvider() = default;
  // Running copies still worth showing: shown, and either block-close or before their
  // finish time and not bought since their last start. In list order.
  virtual std::vector<SpecialOfferData> GetContinueShowOffers() const = 0;
  // The first running copy whose block-close flag is set and whose time has run out.
  virtual const SpecialOfferData* GetFinishedBlockClosedOffer() const = 0;
  // Last show + Duration x the time unit; DateTime::MinValue when never shown.
  virtual engine::DateTime GetFinishTime(const SpecialOfferData& offer) const = 0;
  // True when some running copy continues and the run's show flag is not set.
  virtual bool IsMustShowActualOffer(std::vector<SpecialOfferData>& actualOffers) const = 0;
};

class ISpecialOffersSlotController {
 public:
  virtual ~ISpecialOffersSlotController() = default;
  virtual bool IsSlotBusy(std::int32_t slot) const = 0;
  virtual bool IsSlotCooldown(std::int32_t slot) const = 0;
  // The number of offer slots (2; the scheduler fills only slot 0).
  virtual std::int32_t GetTotalSlotCount() const = 0;
};

// The five readers the scheduler, the launcher and the purchase handler reach through
// one door.
class ISpecialOffersProvidersFacade : public IContinueShowOffersProvider,
                                      public IReadyToStartOffersProvider,
                                      public ISpecialOffersCurrentInfoProvider,
                                      public ISpecialOffersTriggersDataProvider,
                                      public ISpecialOffersDataProvider {};

class SpecialOffersCurrentInfoProvider : public ISpecialOffersCurrentInfoProvider {
 public:
  SpecialOffersCurrentInfoProvider(ISpecialOffersStateStorage& stateStorage, SpecialOffersDatabaseAsset& asset)
      : _stateStorage(stateStorage), _asset(asset) {}
  std::vector<SpecialOfferData> GetOffersOrderedByDuration() const override;
  const SpecialOfferData* GetCurrentOffer(const std::string& offerID) const override;
  bool IsBlockCloseOffer(EOfferType offerType) const override;
  bool IsOfferAbleToShow(const SpecialOfferData& offer) const override;
  bool IsOfferIgnoreSlotCoolDown(const SpecialOfferData& offer) const override;

 private:
  ISpecialOffersStateStorage& _stateStorage;
  const SpecialOffersDatabaseAsset& _asset;
};

class ReadyToStartOffersProvider : public IReadyToStartOffersProvider {
 public:
  ReadyToStartOffersProvider(ISpecialOffersDataProvider& dataProvider, ISpecialOffersCurrentInfoProvider& currentInfo,
                             IOfferTypeCooldownController& typeCooldown, config::IConditionsChecker& conditionsChecker,
                             app::IDateTimeProvider& dateTimeProvider, engine::IRandomSource& random)
      : _dataProvider(dataProvider),
        _currentInfo(currentInfo),
        _typeCooldown(typeCooldown),
        _conditionsChecker(conditionsChecker),
        _dateTimeProvider(dateTimeProvider),
        _random(random) {}
  std::vector<SpecialOfferData> GetReadyToStartOffers(const std::vector<SpecialOfferData>& source) override;
  bool IsAnySpecialOfferReady() override;

 private:
  ISpecialOffersDataProvider& _dataProvider;
  ISpecialOffersCurrentInfoProvider& _currentInfo;
  IOfferTypeCooldownController& _typeCooldown;
  config::IConditionsChecker& _conditionsChecker;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::IRandomSource& _random;
};

class ContinueShowOffersProvider : public IContinueShowOffersProvider {
 public:
  ContinueShowOffersProvider(ISpecialOffersStateStorage& stateStorage, ISpecialOffersDataProvider& dataProvider,
                             storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                             ISpecialOfferSessionShowStateModel& showState, app::IDateTimeProvider& dateTimeProvider)
      : _stateStorage(stateStorage),
        _dataProvider(dataProvider),
        _purchaseHistory(purchaseHistory),
        _showState(showState),
        _dateTimeProvider(dateTimeProvider) {}
  std::vector<SpecialOfferData> GetContinueShowOffers() const override;
  const SpecialOfferData* GetFinishedBlockClosedOffer() const override;
  engine::DateTime GetFinishTime(const SpecialOfferData& offer) const override;
  bool IsMustShowActualOffer(std::vector<SpecialOfferData>& actualOffers) const override;

 private:
  bool IsContinueShow(const SpecialOfferData& offer, engine::DateTime now) const;

  ISpecialOffersStateStorage& _stateStorage;
  ISpecialOffersDataProvider& _dataProvider;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  ISpecialOfferSessionShowStateModel& _showState;
  app::IDateTimeProvider& _dateTimeProvider;
};

class SpecialOffersSlotController : public ISpecialOffersSlotController {
 public:
  static constexpr std::int32_t TotalSlotCount = 2;
  SpecialOffersSlotController(ISpecialOffersStateStorage& stateStorage, app::IDateTimeProvider& dateTimeProvider)
      : _stateStorage(stateStorage), _dateTimeProvider(dateTimeProvider) {}
  bool IsSlotBusy(std::int32_t slot) const override;
  bool IsSlotCooldown(std::int32_t slot) const override;
  std::int32_t GetTotalSlotCount() const override { return TotalSlotCount; }

 private:
  ISpecialOffersStateStorage& _stateStorage;
  app::IDateTimeProvider& _dateTimeProvider;
};

class SpecialOffersProvidersFacade : public ISpecialOffersProvidersFacade {
 public:
  SpecialOffersProvidersFacade(IContinueShowOffersProvider& continueShow, IReadyToStartOffersProvider& readyToStart,
                               ISpecialOffersCurrentInfoProvider& currentInfo,
                               ISpecialOffersTriggersDataProvider& triggers, ISpecialOffersDataProvider& data)
      : _continueShow(continueShow),
        _readyToStart(readyToStart),
        _currentInfo(currentInfo),
        _triggers(triggers),
        _data(data) {}

  std::vector<SpecialOfferData> GetContinueShowOffers() const override { return _continueShow.GetContinueShowOffers(); }
  const SpecialOfferData* GetFinishedBlockClosedOffer() const override {
    return _continueShow.GetFinishedBlockClosedOffer();
  }
  engine::DateTime GetFinishTime(const SpecialOfferData& offer) const override {
    return _continueShow.GetFinishTime(offer);
  }
  bool IsMustShowActualOffer(std::vector<SpecialOfferData>& actualOffers) const override {
    return _continueShow.IsMustShowActualOffer(actualOffers);
  }
  std::vector<SpecialOfferData> GetReadyToStartOffers(const std::vector<SpecialOfferData>& source) override {
    return _readyToStart.GetReadyToStartOffers(source);
  }
  bool IsAnySpecialOfferReady() override { return _readyToStart.IsAnySpecialOfferReady(); }
  std::vector<SpecialOfferData> GetOffersOrderedByDuration() const override {
    return _currentInfo.GetOffersOrderedByDuration();
  }
  const SpecialOfferData* GetCurrentOffer(const std::string& offerID) const override {
    return _currentInfo.GetCurrentOffer(offerID);
  }
  bool IsBlockCloseOffer(EOfferType offerType) const override { return _currentInfo.IsBlockCloseOffer(offerType); }
  bool IsOfferAbleToShow(const SpecialOfferData& offer) const override { return _currentInfo.IsOfferAbleToShow(offer); }
  bool IsOfferIgnoreSlotCoolDown(const SpecialOfferData& offer) const override {
    return _currentInfo.IsOfferIgnoreSlotCoolDown(offer);
  }
  const SpecialOffersTriggersData& TriggersData() const override { return _triggers.TriggersData(); }
  const std::vector<SpecialOfferData>& AllOffers() const override { return _data.AllOffers(); }
  const SpecialOffersControllerData& ControllerData() const override { return _data.ControllerData(); }
  std::int32_t SecondsPerTimeUnit() const override { return _data.SecondsPerTimeUnit(); }
  const std::map<EOfferType, std::int32_t>& OfferTypesCooldown() const override { return _data.OfferTypesCooldown(); }
  const SpecialOfferData* GetOffer(const std::string& offerId) const override { return _data.GetOffer(offerId); }
  void MarkStarted(const std::string& offerId, std::int32_t slot, bool isBlockClose) override {
    _data.MarkStarted(offerId, slot, isBlockClose);
  }

 private:
  IContinueShowOffersProvider& _continueShow;
  IReadyToStartOffersProvider& _readyToStart;
  ISpecialOffersCurrentInfoProvider& _currentInfo;
  ISpecialOffersTriggersDataProvider& _triggers;
  ISpecialOffersDataProvider& _data;
};

// Time units of the offers' clock as a span.
engine::TimeSpan OfferTimeUnits(const ISpecialOffersDataProvider& dataProvider, std::int64_t units);

}  // namespace shop
