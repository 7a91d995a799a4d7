/*
 * Reports the chain event to analytics: its first showing, coin spends, purchases, collected
 * rewards, and the keys that describe the current level and run. The helpers write single keys
 * into a parameter map passed to them, while the trackers react to signals or window switches,
 * build a map, add the progress of the other live events and send it. The chain's run is
 * identified by the event date id in storage, which leads to its launch entry in the
 * configuration. Spend, purchase and reward trackers drop the chain's own helper from the event
 * list, since they write its keys themselves.
 */
#include "events/chain/analytics/event_chain_analytics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/game_time.h"
#include "board/goals/core_health_controller.h"
#include "board/goals/level_reward.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/story_level_trackers.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "storage/player_records.h"

namespace events {

namespace {

// Of the other events, the chain's reports outside its levels name the streak, the
// competition's progress, the chest's chain and the season: its availability with the
// streak first, its spends, purchases and rewards with the competition first.
constexpr std::initializer_list<contracts::ELiveEventKeys> kStreakFirst = {
    contracts::ELiveEventKeys::WinStreak, contracts::ELiveEventKeys::Competition,
    contracts::ELiveEventKeys::SandboxChainName, contracts::ELiveEventKeys::BattlePass};
constexpr std::initializer_list<contracts::ELiveEventKeys> kCompetitionFirst = {
    contracts::ELiveEventKeys::Competition, contracts::ELiveEventKeys::WinStreak,
    contracts::ELiveEventKeys::SandboxChainName, contracts::ELiveEventKeys::BattlePass};

// Widens 32-bit numbers before they enter the parameter map, so the integers reported here all go
// in as 64-bit values.
std::int64_t Whole(std::int32_t value) { return static_cast<std::int64_t>(value); }

// The run's chain by its launch entry; a launch gone from the configuration names none.
std::string RunChainName(const IEventChainConfigProvider& config, const IEventChainStorage& storage) {
  const EventChainLaunchData* launch = config.TryGetLaunchData(storage.EventDateId());
  return launch ? launch->ChainName() : std::string();
}

}  // namespace

// Works on its own copy of the list, so the caller's stays intact, and keeps the order of the
// remaining helpers.
EventProgressKeys WithoutChain(EventProgressKeys events) {
  events.erase(std::remove_if(events.begin(), events.end(),
                              [](contracts::IEventProgressAnalyticsHelper* event) {
                                // Helpers are recognised by interface, not by identity, so any
                                // implementation of the chain's helper is removed. Left in, it
                                // could write the chain's keys a second time through
                                // WriteEventsProgress.
                                return dynamic_cast<IEventChainAnalyticsHelper*>(event) != nullptr;
                              }),
               events.end());
  return events;
}

// ---- the chain's keys ----

void EventChainAnalyticsHelper::TryWriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _levelNameProvider.GetLevelName();
}

void EventChainAnalyticsHelper::TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  data["ChainLevelNumber"] = Whole(_levelNameProvider.GetLevelNumber());
}

void EventChainAnalyticsHelper::TryWriteChainName(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _levelNameProvider.GetName();
}

void EventChainAnalyticsHelper::TryWriteEventsChainNames(contracts::AnalyticsParameters& data) {
  // The key is written strictly before the finish time; at that exact moment and later the map
  // stays untouched.
  if (!(_timeProvider.GetCurrentTime() < _eventStorage.EventFinishTime())) return;
  data["DuckChainName"] = _levelNameProvider.GetLevelName();
}

// Takes the level's number and name once, at loading. The two writers below use these copies, so a
// report sent late in the level still names the level that was loaded. This has to run before
// them.
void EventChainLevelAnalyticsHelper::OnLevelLoaded() {
  _cashedLevelNumber = _levelContext.GetLevelNumber();
  _cashedLevelName = _levelContext.GetLevelName();
}

void EventChainLevelAnalyticsHelper::WriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _cashedLevelName;
}

void EventChainLevelAnalyticsHelper::WriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  data["ChainLevelNumber"] = Whole(_cashedLevelNumber);
}

void EventChainLevelAnalyticsHelper::WriteChainName(contracts::AnalyticsParameters& data) {
  // Unlike the level's name, the chain's name is looked up at each write, and comes out empty when
  // the launch entry is gone from the configuration.
  data["ChainName"] = RunChainName(_eventChainConfigProvider, _eventChainStorage);
}

void EventChainLevelAnalyticsHelper::WriteChainPassAttempt(contracts::AnalyticsParameters& data) {
  data["RestartCount"] = Whole(_eventChainStorage.ChainPassAttempt());
}

void EventChainLevelAnalyticsHelper::WriteChainTimer(contracts::AnalyticsParameters& data) {
  const double seconds = (_eventChainStorage.EventFinishTime() - _timeProvider.GetCurrentTime()).TotalSeconds();
  // Time left is rounded up to whole seconds and never goes below zero: 59.2 seconds are reported
  // as 60, and an event that ended 5 seconds ago as 0.
  data["ChainTimer"] = static_cast<std::int64_t>(static_cast<std::int32_t>(std::ceil(std::max(0.0, seconds))));
}

// ---- the home scene ----

void EventChainAvailableTracker::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Reports just the first showing of the event window. The flag lives in the event's storage, not
  // in this tracker, so a new tracker on the same storage does not report again.
  if (newWindow != ui::EWindowType::ChainEvent || _storage.EventWindowShown()) return;
  contracts::AnalyticsParameters data;
  _common.WriteCurrentStoryLevel(data);
  data["ChainName"] = RunChainName(_config, _storage);
  WriteEventsProgress(_events, data, kStreakFirst);
  _analytics.ReportEvent("ChainAvailable", data);
  // Set after the report, and it is what makes the check at the top turn away later openings.
  _storage.SetEventWindowShown(true);
}

// ---- coins and purchases ----

EventChainCoinSpendTracker::EventChainCoinSpendTracker(contracts::IAnalyticsMediator& analytics,
                                                       economy::ICurrencyStorage& currency,
                                                       contracts::ICommonAnalyticsHelper& common,
                                                       IEventChainStorage& storage, IEventChainAnalyticsHelper& chain,
                                                       EventProgressKeys events)
    : _analytics(analytics), _common(common), _storage(storage), _chain(chain), _events(WithoutChain(events)) {
  _spend =
      currency.OnCoinsSpend.Subscribe([this](const economy::AnalyticsSpendCoinsData& spend) { OnCoinsSpend(spend); });
}

// Runs on each coin spend the currency storage announces. The chain's keys come from its helper
// directly, and the other events follow in the competition-first order.
void EventChainCoinSpendTracker::OnCoinsSpend(const economy::AnalyticsSpendCoinsData& spend) {
  contracts::AnalyticsParameters data;
  data["SpendAmount"] = static_cast<std::int64_t>(spend.SpendAmount);
  data["Target"] = spend.Target;
  _chain.TryWriteChainAttemp(data);
  _chain.TryWriteChainName(data);
  _chain.TryWriteChainLevelNumber(data);
  _chain.TryWriteChainLevelName(data);
  data["RestartCount"] = Whole(_storage.ChainPassAttempt());
  _common.WriteCurrentStoryLevel(data);
  _common.WritePlayerCohort(data);
  WriteEventsProgress(_events, data, kCompetitionFirst);
  _analytics.ReportEvent("CoinSpendChain", data);
}

EventChainIAPTracker::EventChainIAPTracker(contracts::IAnalyticsMediator& analytics, shop::IIAPController& iap,
                                           IEventChainStorage& storage, IEventChainLevelNameProvider& names,
                                           services::ICommonIAPAnalyticsHelper& common,
                                           shop::ISpecialOffersAnalyticsTracker* specialOffers,
                                           shop::ICombineOffersAnalyticsHelper* combineOffers, EventProgressKeys events)
    : _analytics(analytics),
      _storage(storage),
      _names(names),
      _common(common),
      _combineOffers(combineOffers),
      _events(WithoutChain(events)) {
  // The purchase's own keys go in first, then the shared ones, and the test mark last. A test
  // purchase is reported like a real one and told apart by isTest.
  _subscriptions +=
      iap.OnPurchaseAnalyticValidate.Subscribe([this](const shop::PurchasedProduct& product, bool isTest) {
        contracts::AnalyticsParameters data;
        _common.WritePurchaseSuccess(product, data);
        WriteSharedKeys(data);
        data["isTest"] = isTest;
        _analytics.ReportEvent("IAPChain", data);
      });
  // One handler serves both failure signals, so either kind of failure yields the same event with
  // the product and the reason. It captures just this, and each subscription gets its own copy of
  // it.
  const auto fail = [this](const std::string& productId, const std::string& reason) {
    contracts::AnalyticsParameters data;
    _common.WritePurchaseFail(productId, reason, data);
    WriteSharedKeys(data);
    _analytics.ReportEvent("IAPChainFail", data);
  };
  _subscriptions += iap.OnPurchaseFailure.Subscribe(fail);
  _subscriptions += iap.OnProductFailed.Subscribe(fail);
  // The special offers tracker may be absent. Its signal comes when the player tries to buy,
  // before the outcome is known, so the offer's id is held until the next purchase report.
  if (specialOffers)
    _subscriptions +=
        specialOffers->OnOfferTryBuy.Subscribe([this](const std::string& offerId) { _buyOfferId = offerId; });
}

void EventChainIAPTracker::WriteChainData(contracts::AnalyticsParameters& data) {
  // The level's name is read first and written after the chain's name and number.
  const std::string levelName = _names.GetLevelName();
  data["ChainName"] = _names.GetName();
  data["ChainLevelNumber"] = Whole(_names.GetLevelNumber());
  data["ChainLevelName"] = levelName;
  data["RestartCount"] = Whole(_storage.ChainPassAttempt());
  // The offer's id goes into one report and is then forgotten. If offer A is tried and the
  // purchase fails, the failure carries A, and a later ordinary purchase carries no offerId.
  if (!_buyOfferId.empty()) {
    data["offerId"] = _buyOfferId;
    _buyOfferId.clear();
  }
}

// Shared by the success and failure reports. It uses up the pending offer id through
// WriteChainData, so it must be called once per report; a second call would find the id already
// gone.
void EventChainIAPTracker::WriteSharedKeys(contracts::AnalyticsParameters& data) {
  WriteChainData(data);
  WriteEventsProgress(_events, data, kCompetitionFirst);
  // Combine offers are optional too; without them the report just lacks their keys.
  if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
}

// ---- the chain's scene ----

EventChainRewardTracker::EventChainRewardTracker(contracts::IAnalyticsMediator& analytics, IEventChainStorage& storage,
                                                 IEventChainLevelNameProvider& names,
                                                 storage::IPlayerProgressStorage& progress,
                                                 ICollectRewardController& collect,
                                                 contracts::ICommonAnalyticsHelper& common, EventProgressKeys events)
    : _analytics(analytics),
      _storage(storage),
      _names(names),
      _progress(progress),
      _common(common),
      _events(WithoutChain(std::move(events))) {
  // One report per collected reward. The handler dereferences the pointer straight away, so the
  // signal has to carry a real reward.
  _collect = collect.OnCollectReward.Subscribe(
      [this](const std::shared_ptr<const economy::RewardInfo>& reward) { SendReport(*reward); });
}

void EventChainRewardTracker::SendReport(const economy::RewardInfo& reward) {
  contracts::AnalyticsParameters data;
  // Each item becomes a key named after its currency with the amount as value. A reward without an
  // item list adds no such keys, but the report is still sent.
  if (const auto* items = reward.Items())
    for (const auto& item : *items) data[std::string(economy::CurrencyName(item.Type()))] = Whole(item.IntField());
  // Joins the chain's name and the last rewarded progress: a chain called "Farm" at progress 3
  // gives "Farm / 3".
  data["Reason"] = _names.GetName() + " / " + std::to_string(_storage.LastRewardedProgress());
  // This is the level from the player's overall progress, separate from ChainLevelNumber below,
  // which counts inside the chain.
  data["Level_id"] = Whole(_progress.Level());
  _common.WritePlayerCohort(data);
  data["ChainName"] = _names.GetName();
  data["ChainLevelNumber"] = Whole(_names.GetLevelNumber());
  // The level's name is read before the restart count and written after it.
  const std::string levelName = _names.GetLevelName();
  data["RestartCount"] = Whole(_storage.ChainPassAttempt());
  data["ChainLevelName"] = levelName;
  WriteEventsProgress(_events, data, kCompetitionFirst);
  _analytics.ReportEvent("RewardChain", data);
}

void EventChainRunAnalyticsKeys::TryWriteChainRun(contracts::AnalyticsParameters& data) {
  const EventChainLaunchData* launch = _config.TryGetLaunchData(_storage.EventDateId());
  // Without a launch entry neither key is written, whereas RunChainName would give an empty name.
  // Reports made outside a known run thus stay free of chain keys.
  if (!launch) return;
  data["ChainName"] = launch->ChainName();
  // Stored progress counts from zero and the reported level from one, so progress 4 is reported as
  // level 5.
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_storage.Progress() + 1);
}

}  // namespace events
