#pragma once
// Every step in the life of an extend offer (start, window shown, bought, timed out) as
// one "SpecialOfferEvent", the name the special offers report under too, told apart by
// "Action" and the offer id. The running offer is read from the saved state at the call,
// so the controller reports before it removes an offer.

#include <cstdint>

#include "contracts/analytics/analytics.h"

namespace app {
class IDateTimeProvider;
}
namespace contracts {
class IShowOfferStorage;
}

namespace shop {

class IExtendOffersStateStorage;
class IExtendableSeason;

enum class ExtendEventTypes : std::int32_t { ShowWindow = 0, Buy = 1, Timeout = 2, Start = 3 };

class IExtendOfferAnalyticsTracker {
 public:
  virtual ~IExtendOfferAnalyticsTracker() = default;
  virtual void ReportStartEvent() = 0;
  virtual void ReportTimeOutEvent() = 0;
  virtual void ReportBuyEvent() = 0;
  // `isAutoShow`: the launcher opened the window, not the player's tap.
  virtual void ReportShowWindowEvent(bool isAutoShow) = 0;
};

class ExtendOfferAnalyticsTracker : public IExtendOfferAnalyticsTracker {
 public:
  ExtendOfferAnalyticsTracker(contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& common,
                              contracts::IShowOfferStorage& showOffers, IExtendOffersStateStorage& storage,
                              app::IDateTimeProvider& dateTimeProvider, IExtendableSeason& season,
                              contracts::EventProgressHelpers events = {})
      : _analytics(analytics),
        _common(common),
        _showOffers(showOffers),
        _storage(storage),
        _dateTimeProvider(dateTimeProvider),
        _season(season),
        _events(std::move(events)) {}
  void ReportStartEvent() override { Send(ExtendEventTypes::Start); }
  void ReportTimeOutEvent() override { Send(ExtendEventTypes::Timeout); }
  void ReportBuyEvent() override { Send(ExtendEventTypes::Buy); }
  void ReportShowWindowEvent(bool isAutoShow) override;

 private:
  void Send(ExtendEventTypes action);

  contracts::IAnalyticsMediator& _analytics;
  contracts::ICommonAnalyticsHelper& _common;
  contracts::IShowOfferStorage& _showOffers;
  IExtendOffersStateStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  IExtendableSeason& _season;
  contracts::EventProgressHelpers _events;
  contracts::AnalyticsParameters _windowParameters;  // "ShowWindowOpen" of the last showing
};

// "ShowWindow", "Buy", "Timeout", "Start".
const char* ExtendEventTypeName(ExtendEventTypes type);

}  // namespace shop
