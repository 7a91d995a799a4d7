/*
 * Turns the use of boosters, tools and extra-moves tokens into analytics events. The spend helper
 * listens to the controllers and raises OnResourceUsed with a currency and its cost; the story
 * tracker subscribes to that, adds level and live-event keys and sends the report. A separate
 * tracker reports the take-pre-boost window directly from the window switch. The spend helper
 * knows nothing of levels, so what counts as spending is decided there and what a report contains
 * is decided in the trackers.
 */
#include "services/analytics/resource_analytics.h"

#include <string>
#include <utility>

#include "board/boosters/preboost.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "board/boosters/tool_controller.h"
#include "board/tools/tool_behaviour.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "services/analytics/level_analytics_helper.h"

namespace services {

SpendResourcesAnalyticsHelper::SpendResourcesAnalyticsHelper(
    board::IPreboostController* preboostController, IResourcePriceAnalyticsHelper& resourcePricing,
    board::IToolController& toolController, economy::ICurrencyStorage& currencyStorage,
    board::IToolCurrencyConverter& toolConverter, economy::IInfiniteBoosterTimeProvider* infiniteBoosterTimeProvider,
    economy::IExtraMovesTokenController* extraMovesTokenController)
    : _resourcePricing(resourcePricing),
      _currencyStorage(currencyStorage),
      _toolConverter(toolConverter),
      _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider) {
  if (preboostController)
    _subscriptions += preboostController->OnPreboostConsumed.Subscribe([this](economy::ECurrencyType currency) {
      std::string time;
      // A booster running on infinite time costs nothing, so it is not raised. Only the answer
      // matters; the formatted time is discarded.
      if (_infiniteBoosterTimeProvider && _infiniteBoosterTimeProvider->TryGetInfinityFormattedTime(currency, time))
        return;
      OnResourceUsed.Raise(currency, _resourcePricing.GetCurrencyCost(currency));
    });
  // Remembers the balance before the use for the comparison at the finish. There is one slot for
  // all tools, so a use must finish before the next one starts, or the balances of different
  // currencies would be compared.
  _subscriptions += toolController.OnToolUseStarted.Subscribe(
      [this](board::EToolType tool) { _cashedToolCount = _currencyStorage.GetCurrency(_toolConverter.Convert(tool)); });
  _subscriptions += toolController.OnToolUseFinished.Subscribe([this](board::EToolType tool) {
    const auto currency = _toolConverter.Convert(tool);
    // A use that left the balance as it was (a free tool) spent nothing.
    if (_currencyStorage.GetCurrency(currency) == _cashedToolCount) return;
    // Raised once per use, whatever the size of the change: a balance of 3 at the start and 2 at
    // the finish gives one event, 3 and 3 gives none. The price is the cost of the currency and is
    // not multiplied by the difference.
    OnResourceUsed.Raise(currency, _resourcePricing.GetCurrencyCost(currency));
  });
  // Consumption itself is the signal here, so there is no balance check as there is for tools.
  if (extraMovesTokenController)
    _subscriptions += extraMovesTokenController->OnTokenConsumed.Subscribe([this](economy::ECurrencyType currency) {
      OnResourceUsed.Raise(currency, _resourcePricing.GetCurrencyCost(currency));
    });
}

void ResourceAnalyticsHelper::WriteBalanceData(contracts::AnalyticsParameters& data) {
  data["TokenMovesBalance"] = std::to_string(_currencyStorage.GetCurrency(economy::ECurrencyType::ExtraMovesToken));
}

void BoosterAnalyticsHelper::WriteAdvisedBooster(contracts::AnalyticsParameters& data) {
  // Returning early leaves the parameters as the caller passed them, so a report without
  // "Resource" is a normal outcome.
  if (!_preBoostStorage) return;
  if (const auto advised = _preBoostStorage->GetAdvised())
    data["Resource"] = std::string(economy::CurrencyName(*advised));
}

StorySpendResourcesAnalyticsTracker::StorySpendResourcesAnalyticsTracker(
    ISpendResourcesAnalyticsHelper& resourceAnalytics, contracts::ILevelAnalyticsHelper& levelAnalytics,
    contracts::IAnalyticsMediator& analyticsMediator, contracts::ICommonAnalyticsHelper& commonAnalytics,
    std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _events(std::move(events)),
      _levelAnalytics(levelAnalytics),
      _analyticsMediator(analyticsMediator),
      _commonAnalytics(commonAnalytics) {
  // Every raise builds fresh parameters, so no key carries over from one spending to the next. The
  // handler reads the members through this, so the subscription must be dropped before the tracker
  // goes.
  _subscription = resourceAnalytics.OnResourceUsed.Subscribe([this](economy::ECurrencyType currency, float price) {
    contracts::AnalyticsParameters data;
    data["Resource"] = std::string(economy::CurrencyName(currency));
    // One unit's cost as given by the event, widened to double for the report.
    data["SpendAmount"] = static_cast<double>(price);
    _levelAnalytics.WriteStoryLevelProgress(data);
    _levelAnalytics.WriteStoryLevelName(data);
    using K = contracts::ELiveEventKeys;
    contracts::WriteLiveEventKeys(_commonAnalytics, _events, data,
                                  {K::Attempt, K::Cohort, K::StoryProgress, K::Competition, K::WinStreak,
                                   K::SandboxChainName, K::DuckChainName, K::BattlePass});
    _analyticsMediator.ReportEvent("SpendResources", data);
  });
}

void StoryTakePreboostAnalyticsTracker::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Only entering the window counts; a switch that leaves it has another new window and ends here.
  if (newWindow != ui::EWindowType::TakePreboost) return;
  contracts::AnalyticsParameters data;
  _levelAnalyticsHelper.WriteStoryLevelProgress(data);
  _levelAnalyticsHelper.WriteStoryLevelName(data);
  // The advised booster between the chains' names and the season.
  using K = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(
      _commonAnalyticsHelper, _events, data,
      {K::Attempt, K::WinStreak, K::StoryProgress, K::Competition, K::SandboxChainName, K::DuckChainName});
  // Adds nothing when no booster is advised; the report is sent all the same.
  _boosterAnalyticsHelper.WriteAdvisedBooster(data);
  contracts::WriteLiveEventKeys(_commonAnalyticsHelper, _events, data, {K::BattlePass});
  _analytics.ReportEvent("TakePreboost", data);
}

}  // namespace services
