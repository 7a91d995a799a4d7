/*
 * Puts together and sends the analytics event for a step in an extend offer's life. The report
 * calls all end in Send, which reads the running offer, its slot time and its counts from the
 * storages at that moment, then lets the shared helper and the season add their keys.
 * ReportShowWindowEvent leaves its flag in _windowParameters first, because Send takes it from
 * there. With no running offer the event still goes out, but without the offer's keys.
 */
#include "shop/extend_offers/extend_offer_analytics.h"

#include "app/game_time.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/show_offer_counts.h"
#include "shop/extend_offers/extend_offer_controller.h"
#include "shop/extend_offers/extend_offers_data.h"

namespace shop {

const char* ExtendEventTypeName(ExtendEventTypes type) {
  switch (type) {
    case ExtendEventTypes::ShowWindow: return "ShowWindow";
    case ExtendEventTypes::Buy: return "Buy";
    case ExtendEventTypes::Timeout: return "Timeout";
    case ExtendEventTypes::Start: return "Start";
  }
  return "";
}

void ExtendOfferAnalyticsTracker::ReportShowWindowEvent(bool isAutoShow) {
  _windowParameters["ShowWindowOpen"] = isAutoShow;
  // Automatic showings and the player's taps count alike; without a running offer nothing is
  // counted.
  if (const ExtendOfferData* offer = _storage.GetActiveOffer()) _showOffers.AddShowCount(offer->OfferID, 1);
  Send(ExtendEventTypes::ShowWindow);
}

void ExtendOfferAnalyticsTracker::Send(ExtendEventTypes action) {
  contracts::AnalyticsParameters data;
  data["Action"] = std::string(ExtendEventTypeName(action));
  if (action == ExtendEventTypes::ShowWindow) data["ShowWindowOpen"] = _windowParameters["ShowWindowOpen"];
  if (const ExtendOfferData* offer = _storage.GetActiveOffer()) {
    data["offerId"] = offer->OfferID;
    // The controller moves the slot time before it reports a purchase or a timeout, so those
    // events carry the new cooldown: with a CooldownNonBuy of 2, about 7200 seconds. A start
    // carries the time left in the season.
    const double left = (_storage.GetSlotCooldown() - _dateTimeProvider.GetCurrentTime()).TotalSeconds();
    data["TimerOffer"] = contracts::AnalyticsNumberText(left);
    data["ShowtimesOffer"] = _storage.GetShowtime().Ticks();
    data["RestartCount"] = static_cast<std::int64_t>(_showOffers.GetStartCount(offer->OfferID));
  }
  // The season the offer extends writes its own keys, right after the streak.
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::WinStreak});
  _season.WriteEventProgress(data);
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {K::StoryProgress, K::Competition, K::DuckChainName, K::SandboxChainName});
  _analytics.ReportEvent("SpecialOfferEvent", data);
}

}  // namespace shop
