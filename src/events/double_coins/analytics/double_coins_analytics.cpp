/*
 * Adds the coin multiplier to purchase reports and sends the event's own reports. The helper
 * remembers the purchase id the shop announces and waits to be asked about it, while the tracker
 * is driven by the controller's events and completes each report with the shared keys before
 * sending it. Both work through subscriptions made in their constructors and dropped in Dispose.
 */
#include "events/double_coins/analytics/double_coins_analytics.h"

#include "app/game_time.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "shop/window/shop_contracts.h"

namespace events {

EventDoubleCoinsAnalyticsHelper::EventDoubleCoinsAnalyticsHelper(IEventDoubleCoinsConfigProvider& config,
                                                                 shop::IShopBuyingController& buying)
    : _config(config) {
  // One id is held at a time: a second announcement before the report replaces the first.
  _changedItems = buying.OnPurchaseChangedItems.Subscribe([this](const std::string& id) { _purchaseId = id; });
}

void EventDoubleCoinsAnalyticsHelper::WriteCoinsBonus(const std::string& purchaseId,
                                                      contracts::AnalyticsParameters& data) {
  // The empty check matters because _purchaseId is empty before an announcement and after a
  // report, so an empty id would otherwise match.
  if (purchaseId.empty() || purchaseId != _purchaseId) return;
  data["CoinsBonus"] = static_cast<std::int64_t>(_config.CoinMultiplier());
  // Clearing makes the bonus a one-time entry: a second report of the same id finds no match and
  // gets no "CoinsBonus".
  _purchaseId.clear();
}

EventDoubleCoinsAnalyticsTracker::EventDoubleCoinsAnalyticsTracker(
    contracts::IAnalyticsMediator& mediator, IEventDoubleCoinsStorage& storage,
    contracts::ICommonAnalyticsHelper& common, app::IDateTimeProvider& dateTimeProvider,
    IEventDoubleCoinsController& controller, std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _mediator(mediator),
      _storage(storage),
      _common(common),
      _dateTimeProvider(dateTimeProvider),
      _events(std::move(events)) {
  _subscriptions += controller.OnStartedEvent.Subscribe([this] { Report({{"Action", std::string("Start")}}); });
  _subscriptions += controller.OnFinishedEvent.Subscribe([this] { Report({{"Action", std::string("Timeout")}}); });
  _subscriptions += controller.OnShowWindow.Subscribe([this](const std::string& from) {
    Report({{"Action", std::string("ShowWindow")}, {"ShowWindowOpen", from}});
  });
  _subscriptions += controller.OnShowBankWindow.Subscribe([this] { Report({{"Action", std::string("ButtonUse")}}); });
}

void EventDoubleCoinsAnalyticsTracker::Report(contracts::AnalyticsParameters data) {
  WriteIdenticalData(data);
  _mediator.ReportEvent(EventName, data);
}

void EventDoubleCoinsAnalyticsTracker::WriteIdenticalData(contracts::AnalyticsParameters& data) {
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_common, {}, data, {K::LevelName, K::StoryLevel, K::Attempt, K::Cohort});
  // Seconds left in the run: a finish at 12:00:00 reported at 11:58:30 gives 90. Past the finish
  // time the value is negative.
  data["Timer"] = (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds();
  // The progress keys come from the event helpers, so this call passes them and no common helper;
  // the call above does the reverse.
  contracts::WriteLiveEventKeys(
      nullptr, _events, data,
      {K::WinStreak, K::BattlePass, K::DuckChainName, K::SandboxChainName, K::StoryProgress, K::Competition});
}

}  // namespace events
