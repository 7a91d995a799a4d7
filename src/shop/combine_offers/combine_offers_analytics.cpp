/*
 * Gathers the analytics parameters of combine offers and sends one event for each reported action.
 * The reporter subscribes to the action sources and passes each action to the tracker, which fills
 * a parameter map from the helper, the offer storage and the live event writers, then hands it to
 * the mediator. The helper also remembers the part and offer of the latest purchase start, for
 * callers that report a purchase.
 */
#include "shop/combine_offers/combine_offers_analytics.h"

#include <algorithm>
#include <utility>

#include "app/game_time.h"
#include "storage/player_records.h"

namespace shop {

CombineOffersAnalyticsHelper::CombineOffersAnalyticsHelper(ICombineOffersStorage& storage,
                                                           app::IDateTimeProvider& dateTimeProvider,
                                                           ICombineOfferPurchaseController& purchaseController)
    : _storage(storage), _dateTimeProvider(dateTimeProvider) {
  // Part and offer are taken together when a purchase starts, so they belong to the same moment.
  // Nothing here clears them: they stay until the next start replaces them.
  _purchaseStart = purchaseController.OnPurchaseStart.Subscribe([this](const PartOfferData& part) {
    _purchasedOffer = part;
    _currentOffer = _storage.CurrentOffer();
  });
}

void CombineOffersAnalyticsHelper::TryWriteOfferId(contracts::AnalyticsParameters& data) const {
  // Without a current offer the key is left out; the next line dereferences the offer, so this
  // check must come first.
  if (!_storage.IsCurrentOfferExist()) return;
  data["CombineOfferId"] = _storage.CurrentOffer()->_combineOfferID;
}

void CombineOffersAnalyticsHelper::TryWriteOfferInfo(contracts::AnalyticsParameters& data) const {
  if (!_storage.IsCurrentOfferExist()) return;
  data["ShowtimesOffer"] = static_cast<std::int64_t>(_storage.OfferShowCount());
  // Seconds left, finish time minus now: an offer ending in a minute and a half gives 90, one
  // already past its end a negative number.
  data["TimerOffer"] = (_storage.CurrentOfferFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds();
}

// Works from the remembered purchase, not from the storage's present offer. Before any purchase
// start it writes nothing; a part without an offer still writes both keys, with an empty offer id.
void CombineOffersAnalyticsHelper::TryWriteOfferWithPart(contracts::AnalyticsParameters& data) const {
  if (!_purchasedOffer) return;
  data["CombineOfferId"] = _currentOffer ? _currentOffer->_combineOfferID : std::string();
  data["PartOfferId"] = _purchasedOffer->_offerID;
}

CombineOfferEventTracker::CombineOfferEventTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                                   contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                                   storage::IPlayerProgressStorage& playerProgressStorage,
                                                   ICombineOffersStorage& storage,
                                                   ICombineOffersAnalyticsHelper& analyticsHelper,
                                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _analyticsMediator(analyticsMediator),
      _commonAnalyticsHelper(commonAnalyticsHelper),
      _playerProgressStorage(playerProgressStorage),
      _storage(storage),
      _analyticsHelper(analyticsHelper),
      _events(std::move(events)) {}

void CombineOfferEventTracker::ReportEvent(EActionType action) {
  contracts::AnalyticsParameters data;
  _analyticsHelper.TryWriteOfferId(data);
  if (const auto& offer = _storage.CurrentOffer()) {
    std::size_t n = 1;
    // Numbers follow the parts' order from 1, so two parts give "offerId 1" and "offerId 2".
    for (const auto& part : offer->_partOfferDatas) data["offerId " + std::to_string(n++)] = part._offerID;
  }
  contracts::WriteLiveEventKeys(_commonAnalyticsHelper, {}, data, {contracts::ELiveEventKeys::Attempt});
  // Both ways of opening the window share one action name and are told apart by "ShowWindowOpen",
  // which the other actions leave out.
  switch (action) {
    case EActionType::ShowWindowManually:
      data["Action"] = std::string("ShowWindow");
      data["ShowWindowOpen"] = std::string("manually");
      break;
    case EActionType::ShowWindowAuto:
      data["Action"] = std::string("ShowWindow");
      data["ShowWindowOpen"] = std::string("auto");
      break;
    case EActionType::Start: data["Action"] = std::string("Start"); break;
    case EActionType::Timeout: data["Action"] = std::string("Timeout"); break;
    case EActionType::Buy: data["Action"] = std::string("Buy"); break;
  }
  contracts::WriteLiveEventKeys(
      _commonAnalyticsHelper, {}, data,
      {contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::LevelName, contracts::ELiveEventKeys::Cohort});
  _analyticsHelper.TryWriteOfferInfo(data);
  using K = contracts::ELiveEventKeys;
  // These keys are written from the event helpers, so the common helper is null; the calls above
  // do the reverse and pass no events.
  contracts::WriteLiveEventKeys(
      nullptr, _events, data,
      {K::BattlePass, K::DuckChainName, K::SandboxChainName, K::StoryProgress, K::Competition, K::WinStreak});
  _analyticsMediator.ReportEvent("CombineOfferEvent", data);
}

CombineOffersAnalyticsReporter::CombineOffersAnalyticsReporter(ICombineOfferEventTracker& tracker,
                                                               std::vector<ICombineOffersActionReporter*> reporters) {
  // The handlers hold the tracker by reference, so it must outlive these subscriptions. Each
  // reporter pointer must be non-null.
  for (ICombineOffersActionReporter* reporter : reporters)
    _subscriptions += reporter->OnAction.Subscribe([&tracker](EActionType action) { tracker.ReportEvent(action); });
}

}  // namespace shop
