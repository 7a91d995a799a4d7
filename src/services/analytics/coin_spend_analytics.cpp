/*
 * Builds the "CoinSpend" event from a spend's amount and target plus the shared live-event keys,
 * and sends it to the mediator. A scene tracker feeds it by subscribing to the currency storage
 * for as long as its subscription is held.
 */
#include "services/analytics/coin_spend_analytics.h"

#include "contracts/analytics/event_chest_report_condition.h"
#include "economy/currencies/currency.h"

namespace services {

void CoinSpendTracker::OnCoinsSpend(const economy::AnalyticsSpendCoinsData& spend) {
  contracts::AnalyticsParameters data;
  data["SpendAmount"] = static_cast<std::int64_t>(spend.SpendAmount);
  data["Target"] = spend.Target;
  // The attempt leads the shared keys here, and the streak comes before the competition.
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {K::Attempt, K::StoryLevel, K::LevelName, K::Cohort, K::StoryProgress, K::WinStreak,
                                 K::Competition, K::SandboxChainName, K::DuckChainName, K::BattlePass});
  _analyticsMediator.ReportEvent("CoinSpend", data);
}

SceneCoinSpendTracker::SceneCoinSpendTracker(economy::ICurrencyStorage& currencyStorage,
                                             ICoinSpendTracker& coinSpendTracker,
                                             const contracts::IEventChestAnalyticsReportCondition* eventReports) {
  // The callback keeps a reference to the reporter and the bare condition pointer, so both must
  // outlive the subscription.
  _spend = currencyStorage.OnCoinsSpend.Subscribe(
      [&coinSpendTracker, eventReports](const economy::AnalyticsSpendCoinsData& spend) {
        // Asked at every spend, so a change of the condition within the scene takes effect at
        // once; a null condition lets every spend through.
        if (eventReports && eventReports->CheckCondition()) return;
        coinSpendTracker.OnCoinsSpend(spend);
      });
}

}  // namespace services
