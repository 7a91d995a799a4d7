/*
 * Turns offer and window events into "SpecialOfferEvent" reports. SpecialOffersAnalyticsTracker
 * repeats the offer and buying controllers' events as bare offer ids; the two event trackers
 * subscribe to those ids or to the offer window, update the counts in IShowOfferStorage and call
 * SpecialOfferEventReport::Send. Send reads the counts and the time left at the moment it runs, so
 * the order of counting and sending inside a handler decides which numbers are reported.
 */
#include "shop/special_offers/special_offers_analytics.h"

#include "shop/special_offers/special_offer_window.h"

namespace shop {

SpecialOffersAnalyticsTracker::SpecialOffersAnalyticsTracker(ISpecialOffersDataProvider& dataProvider,
                                                             app::IDateTimeProvider& dateTimeProvider,
                                                             ISpecialOffersStateStorage& stateStorage,
                                                             ISpecialOffersController& controller,
                                                             IOfferBuyingController& buying)
    : _dataProvider(dataProvider), _dateTimeProvider(dateTimeProvider), _stateStorage(stateStorage) {
  _subscriptions +=
      controller.OnOfferStart.Subscribe([this](const SpecialOfferData& offer) { OnOfferStart.Raise(offer.OfferID); });
  _subscriptions += controller.OnOfferExpired.Subscribe(
      [this](const SpecialOfferData& offer) { OnOfferTimeout.Raise(offer.OfferID); });
  _subscriptions += buying.OnSpecialOfferTryBought.Subscribe(
      [this](const OfferPurchaseModel& model) { OnOfferTryBuy.Raise(model.OfferID); });
  _subscriptions +=
      buying.OnSpecialOfferBought.Subscribe([this](const SpecialOfferData& offer) { OnOfferBuy.Raise(offer.OfferID); });
}

// Time left is worked out on each call from the stored offer's duration and the time it was last
// shown. With a Duration of 2 and a unit of 3600 seconds the whole is 7200: 1800 seconds after
// showing 5400 remain, and after 8000 the negative rest becomes 0. An offer missing from the
// stored ones also gives 0, so an event sent after its removal carries no time.
double SpecialOffersAnalyticsTracker::GetTimeOffer(const std::string& offerId) const {
  for (const auto& offer : _stateStorage.GetStoredOffers()) {
    if (offer.OfferID != offerId) continue;
    const double whole = static_cast<double>(offer.Duration * _dataProvider.SecondsPerTimeUnit());
    const double passed =
        (_dateTimeProvider.GetCurrentTime() - _stateStorage.GetLastTimeOfferShown(offerId)).TotalSeconds();
    const double left = whole - passed;
    return left > 0.0 ? left : 0.0;
  }
  return 0.0;
}

// The incoming subscriptions go first, so no controller event is passed on while the outgoing
// events lose their listeners.
void SpecialOffersAnalyticsTracker::Dispose() {
  _subscriptions.Clear();
  OnOfferTimeout.Clear();
  OnOfferBuy.Clear();
  OnOfferTryBuy.Clear();
  OnOfferStart.Clear();
}

CommonSpecialOfferEventTracker::CommonSpecialOfferEventTracker(
    ISpecialOffersAnalyticsTracker& tracker, contracts::IShowOfferStorage& counts,
    contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& common,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _report(tracker, counts, analytics, common, std::move(events)) {
  // Counted before sending, so the report includes this start: a stored count of 0 goes out as
  // RestartCount 1.
  _subscriptions += tracker.OnOfferStart.Subscribe([this](const std::string& id) {
    _report.Counts().SetStartCount(id, _report.Counts().GetStartCount(id) + 1);
    _report.Send(id, "Start", nullptr);
  });
  // Sent before the reset, so the purchase still reports how many starts it took; an offer bought
  // on its third start sends 3, and its next start sends 1.
  _subscriptions += tracker.OnOfferBuy.Subscribe([this](const std::string& id) {
    _report.Send(id, "Buy", nullptr);
    _report.Counts().SetStartCount(id, 0);
  });
  _subscriptions +=
      tracker.OnOfferTimeout.Subscribe([this](const std::string& id) { _report.Send(id, "Timeout", nullptr); });
}

MetaSpecialOfferEventTracker::MetaSpecialOfferEventTracker(
    ISpecialOffersAnalyticsTracker& tracker, ISpecialOfferWindow& window, contracts::IShowOfferStorage& counts,
    contracts::IAnalyticsMediator& analytics, contracts::ICommonAnalyticsHelper& common,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _report(tracker, counts, analytics, common, std::move(events)) {
  // The show is added first, so ShowtimesOffer includes the one being reported. The placement's
  // address is needed just for the length of the call, as Send copies the text.
  _subscriptions += window.OnShowOffer.Subscribe([this](const SpecialOfferData& offer, const std::string& placement) {
    _report.Counts().AddShowCount(offer.OfferID, 1);
    _report.Send(offer.OfferID, "ShowWindow", &placement);
  });
  _subscriptions += window.OnShowWindowAlert.Subscribe(
      [this](const SpecialOfferData& offer) { _report.Send(offer.OfferID, "WindowAlert", nullptr); });
  _subscriptions += window.OnAlertButtonYes.Subscribe(
      [this](const SpecialOfferData& offer) { _report.Send(offer.OfferID, "ButtonYes", nullptr); });
  _subscriptions += window.OnAlertButtonNo.Subscribe(
      [this](const SpecialOfferData& offer) { _report.Send(offer.OfferID, "ButtonNo", nullptr); });
}

// A null placement leaves the ShowWindowOpen key out altogether instead of sending it empty.
void SpecialOfferEventReport::Send(const std::string& offerId, const std::string& action,
                                   const std::string* placement) {
  contracts::AnalyticsParameters data;
  data["offerId"] = offerId;
  data["RestartCount"] = static_cast<std::int64_t>(_counts.GetStartCount(offerId));
  data["Action"] = action;
  data["TimerOffer"] = contracts::AnalyticsNumberText(_tracker.GetTimeOffer(offerId));
  if (placement) data["ShowWindowOpen"] = *placement;
  using K = contracts::ELiveEventKeys;
  // Attempt is written by itself because its place is between TimerOffer and ShowtimesOffer, apart
  // from the other shared keys.
  contracts::WriteLiveEventKeys(_common, _events, data, {K::Attempt});
  data["ShowtimesOffer"] = static_cast<std::int64_t>(_counts.GetShowCount(offerId));
  // The events in this report's own order: the streak first, the chest's chain after the duck's.
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak, K::StoryProgress, K::Competition,
                                 K::DuckChainName, K::SandboxChainName, K::BattlePass});
  _analytics.ReportEvent("SpecialOfferEvent", data);
}

}  // namespace shop
