// The chest event's analytics: its helper, the condition that counts the player's
// activity as the event's, and the trackers of the home scene and the chest's level scene.
//
// Sections:
//   the helper             the chain's keys and attempt written into a report
//   report condition       whether a report of the home scene counts as the event's
//   home                   the start, each chest's reward, coin spends, purchases
//   the chest level scene  a level's course, spends, purchases, boosters, the shop

#include "events/chest/analytics/event_chest_analytics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/goals/level_reward.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/rewards/rewards.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/common/event_level_analytics.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/story_level_trackers.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "storage/player_records.h"

namespace events {

// ---- the helper ----

namespace {

// The other events' keys of the chest level's finish report (the story progress alone)
// and of its parameters (the streak the level began with, the competition, the chain's
// name and the pass), as the level began.
void WriteLevelFinishEvents(const EventProgressHelpers& events, contracts::AnalyticsParameters& data) {
  // The trailing true is passed by the two finish writers alone; the other progress writes in
  // these trackers leave that argument at its default. Dropping it here would put this report on
  // the same footing as the spend and purchase reports.
  WriteEventsProgress(events, data, {contracts::ELiveEventKeys::StoryProgress}, true);
}
// Goes into the second finish report, while the story progress above goes into the first. An event
// key added to one of the two lists therefore reaches only that report; the shared MergeId is what
// ties them together.
void WriteLevelFinishParamsEvents(const EventProgressHelpers& events, contracts::AnalyticsParameters& data) {
  using K = contracts::ELiveEventKeys;
  WriteEventsProgress(events, data, {K::WinStreak, K::Competition, K::DuckChainName, K::BattlePass}, true);
}

// The chain as the home scene's name provider describes its next level.
void WriteNextChainLevel(IEventChestLevelNameProvider& names, contracts::AnalyticsParameters& data) {
  // Uses the same three keys as WriteChain below but takes them straight from the name provider,
  // so the home trackers that call it do not depend on which analytics helper they were given.
  data["ChainName"] = names.GetName();
  data["ChainLevelNumber"] = static_cast<std::int64_t>(names.GetLevelNumber());
  data["ChainLevelName"] = names.GetLevelName();
}

// Of the other events, the chest's reports of either scene name the streak, the
// competition's progress, the chain's name and the season: most with the streak first,
// the level scene's spends and purchases and the chest's reward with the competition first.
constexpr std::initializer_list<contracts::ELiveEventKeys> kStreakFirst = {
    contracts::ELiveEventKeys::WinStreak, contracts::ELiveEventKeys::Competition,
    contracts::ELiveEventKeys::DuckChainName, contracts::ELiveEventKeys::BattlePass};
// Holds the same four keys as the list above, in another order, so a key added to one belongs in
// the other too. Both lists sit at namespace scope, which keeps their arrays alive for the
// callbacks that use them long after the constructors have returned.
constexpr std::initializer_list<contracts::ELiveEventKeys> kCompetitionFirst = {
    contracts::ELiveEventKeys::Competition, contracts::ELiveEventKeys::WinStreak,
    contracts::ELiveEventKeys::DuckChainName, contracts::ELiveEventKeys::BattlePass};

// The values come through the helper's virtual writers, so one call serves both kinds of helper:
// one asks the name provider at the moment of writing, the other gives the level number and name
// kept since the level loaded.
void WriteChain(IEventChestAnalyticsHelper& chest, contracts::AnalyticsParameters& data) {
  chest.WriteChainName(data);
  chest.WriteChainLevelNumber(data);
  chest.WriteChainLevelName(data);
}

// "CoinSpendChain" of either scene: the spend, the chain's keys as that scene names them,
// the common keys, the other events' progress in that scene's order, and what the scene
// writes last (the home's attempt).
void ReportCoinSpend(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                     const EventProgressHelpers& events, const economy::AnalyticsSpendCoinsData& spend,
                     std::initializer_list<contracts::ELiveEventKeys> eventsOrder,
                     const std::function<void(contracts::AnalyticsParameters&)>& writeChain,
                     const std::function<void(contracts::AnalyticsParameters&)>& writeLast) {
  // The order of the writes below is deliberate: a key keeps the place of its first write, and a
  // later write to it changes only the value. Moving a step moves its keys in the report.
  contracts::AnalyticsParameters data;
  data["SpendAmount"] = static_cast<std::int64_t>(spend.SpendAmount);
  data["Target"] = spend.Target;
  // Called without a check, so the caller must pass a real function; an empty std::function would
  // throw here. Only writeLast may be empty.
  writeChain(data);
  common.WriteCurrentStoryLevel(data);
  common.WritePlayerCohort(data);
  WriteEventsProgress(events, data, eventsOrder);
  if (writeLast) writeLast(data);
  mediator.ReportEvent("CoinSpendChain", data);
}

}  // namespace

// Never below MIN_LEVEL_ATTEMPT: a missing record gives that minimum, and a smaller stored number
// is raised to it. Callers that must tell "no record" from "first attempt" have to look at the
// record themselves, as TryWriteLevelAttempt does.
std::int32_t EventChestAnalyticsHelper::LevelAttempt() const {
  const auto attempt = _playerProgressStorage.GetAttemptData(storage::ECoreType::Sandbox);
  return attempt ? std::max(MIN_LEVEL_ATTEMPT, attempt->LevelAttempt) : MIN_LEVEL_ATTEMPT;
}

// This helper keeps no copy: each of its three chain writers asks the name provider again, so two
// reports sent before and after the chain moves on can name different levels.
void EventChestAnalyticsHelper::WriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _levelNameProvider.GetLevelName();
}

void EventChestAnalyticsHelper::WriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_levelNameProvider.GetLevelNumber());
}

void EventChestAnalyticsHelper::WriteChainName(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _levelNameProvider.GetName();
}

namespace {

// Shared by both helpers so that their timers agree. The seconds are rounded up and never
// negative: 0.2 seconds left is reported as 1, and a finish that passed 5 seconds ago gives -5,
// which is raised to 0.
void WriteChestChainTimer(IEventChestStorage& storage, app::IDateTimeProvider& time,
                          contracts::AnalyticsParameters& data) {
  // Outside the timed state the key is left out altogether, so a missing ChainTimer is different
  // from a ChainTimer of 0, which means that the timer has run out.
  if (storage.State() != EEventChestState::ActiveWithTimer) return;
  const double seconds = std::max(0.0, (storage.EventFinishTime() - time.GetCurrentTime()).TotalSeconds());
  data["ChainTimer"] = static_cast<std::int64_t>(std::ceil(seconds));
}

// Writes under its own key, SandboxChainName, not the ChainName of WriteChainName, so both can
// stand in one report without one replacing the other. With the event in state None nothing is
// written.
void TryWriteChestChainName(IEventChestStorage& storage, contracts::AnalyticsParameters& data) {
  if (storage.State() == EEventChestState::None) return;
  data["SandboxChainName"] = storage.ChainName();
}

}  // namespace

void EventChestAnalyticsHelper::WriteChainTimer(contracts::AnalyticsParameters& data) {
  WriteChestChainTimer(_sandboxEventStorage, _timeProvider, data);
}

void EventChestAnalyticsHelper::TryWriteChainName(contracts::AnalyticsParameters& data) {
  TryWriteChestChainName(_sandboxEventStorage, data);
}

// Must run before this helper writes a level's number or name, since those writers read only the
// two fields set here. Later changes in the level context stay out of the reports until the next
// load.
void EventChestLevelAnalyticsHelper::OnLevelLoaded() {
  _cashedLevelNumber = _levelContext.GetLevelNumber();
  _cashedLevelName = _levelContext.GetLevelName();
}

void EventChestLevelAnalyticsHelper::WriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _cashedLevelName;
}

void EventChestLevelAnalyticsHelper::WriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_cashedLevelNumber);
}

// Unlike the level's number and name, the chain's name is not kept at load: it is read from the
// event's storage each time, as the timer is.
void EventChestLevelAnalyticsHelper::WriteChainName(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _sandboxEventStorage.ChainName();
}

void EventChestLevelAnalyticsHelper::WriteChainTimer(contracts::AnalyticsParameters& data) {
  WriteChestChainTimer(_sandboxEventStorage, _timeProvider, data);
}

void EventChestLevelAnalyticsHelper::TryWriteChainName(contracts::AnalyticsParameters& data) {
  TryWriteChestChainName(_sandboxEventStorage, data);
}

// Checks the record first because LevelAttempt would hide its absence behind the minimum. Without
// a record no Attempt key is written. The value goes out as text, not as a number, and
// WriteEarlierAttempts keeps to the same form.
void EventChestAnalyticsHelper::TryWriteLevelAttempt(contracts::AnalyticsParameters& data) {
  if (!_playerProgressStorage.GetAttemptData(storage::ECoreType::Sandbox)) return;
  data["Attempt"] = std::to_string(LevelAttempt());
}

// Takes the list by value, so the caller's own list stays whole, and returns it without the
// chest's helper; the others keep their order. This keeps the event from reporting its own
// progress among the other events.
EventProgressHelpers OtherEventHelpers(EventProgressHelpers all, const IEventChestAnalyticsHelper& chest) {
  // The chest interface and the progress interface are separate types, so the cast looks for the
  // second one on the same object. If the object does not have it, the result is null and no real
  // helper is removed.
  const auto* own = dynamic_cast<const contracts::IEventProgressAnalyticsHelper*>(&chest);
  all.erase(std::remove(all.begin(), all.end(), own), all.end());
  return all;
}

// Counts the attempts before the current one: attempt 3 gives "2", attempt 1 gives "0", and the
// result never drops below "0". Unlike TryWriteLevelAttempt it writes even without a record, and
// it replaces an Attempt already in the data, so the two must not be swapped.
void WriteEarlierAttempts(const IEventChestAnalyticsHelper& chest, contracts::AnalyticsParameters& data) {
  data["Attempt"] = std::to_string(std::max(0, chest.LevelAttempt() - 1));
}

// ---- report condition ----

bool EventChestAnalyticsReportCondition::CheckCondition() const {
  // An inactive event ends the check before the window history or the previous scene is looked at.
  // After that either sign is enough: the event's window was opened since the main window last
  // showed, or the player came from a chest level. The second sign holds whatever windows are
  // opened.
  if (!_eventChestController.IsEventActive()) return false;
  return std::find(_windowHistory.begin(), _windowHistory.end(), ui::EWindowType::SandboxEvent) !=
             _windowHistory.end() ||
         _contextSwitcherController.PreviousScene() == app::ESceneType::CoreChest;
}

// The history covers one trip away from the main window. Main window, SandboxEvent, then a further
// window still counts as the event's activity, because SandboxEvent remains in the list. Going
// back to the main window empties it, so the next trip has to pass the event's window again.
void EventChestAnalyticsReportCondition::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow == ui::EWindowType::MainWindow)
    _windowHistory.clear();
  else
    _windowHistory.push_back(newWindow);
}

// ---- home ----

EventChestStartTracker::EventChestStartTracker(IEventChestController& eventController,
                                               contracts::IAnalyticsMediator& analytics,
                                               IEventChestStorage& eventStorage,
                                               contracts::ICommonAnalyticsHelper& commonAnalytics,
                                               EventProgressHelpers events) {
  // The helper list is captured by value because the constructor's parameter is gone by the time
  // the event fires. The other captures are references to objects that must outlive the
  // subscription kept in _start. The trackers below follow the same pattern with [&, events].
  _start = eventController.OnEventStart.Subscribe([&analytics, &eventStorage, &commonAnalytics, events] {
    contracts::AnalyticsParameters data;
    data["ChainName"] = eventStorage.ChainName();
    commonAnalytics.WriteCurrentStoryLevel(data);
    WriteEventsProgress(events, data, kStreakFirst);
    analytics.ReportEvent("ChainAvailable", data);
  });
}

EventChestRewardTracker::EventChestRewardTracker(IEventChestWindow& eventWindow, IEventChestStorage& eventStorage,
                                                 contracts::ICommonAnalyticsHelper& commonAnalytics,
                                                 contracts::IAnalyticsMediator& analyticsMediator,
                                                 IEventChestLevelNameProvider& levelNameProvider,
                                                 IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                                 EventProgressHelpers events) {
  // Runs before the reward is given, so the progress and the level names are those of that moment.
  // A null reward, or one without items, still sends the report, only without currency keys.
  _reward = eventWindow.OnBeforeRewardGiven.Subscribe([&, events](const economy::RewardInfoPtr& reward) {
    contracts::AnalyticsParameters data;
    // A later line of a currency replaces the earlier amount.
    if (reward && reward->Items())
      for (const auto& item : *reward->Items())
        data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
    // Joins the provider's chain name and the stored progress: a chain named "Forest" at progress
    // 4 gives "Forest / 4". The number is the raw progress from storage, while ChainLevelNumber
    // below comes from the name provider.
    data["Reason"] = levelNameProvider.GetName() + " / " + std::to_string(eventStorage.Progress());
    // The level's name first here.
    data["ChainLevelName"] = levelNameProvider.GetLevelName();
    data["ChainName"] = levelNameProvider.GetName();
    data["ChainLevelNumber"] = static_cast<std::int64_t>(levelNameProvider.GetLevelNumber());
    commonAnalytics.WriteCurrentStoryLevel(data);
    commonAnalytics.WritePlayerCohort(data);
    eventChestAnalyticsHelper.TryWriteLevelAttempt(data);
    // The event keys come after the attempt here, while the home's coin spend writes its attempt
    // after them.
    WriteEventsProgress(events, data, kCompetitionFirst);
    analyticsMediator.ReportEvent("RewardChain", data);
  });
}

namespace Meta {

// Counts a home spend as the event's only when the condition holds. The level scene's tracker of
// the same name, in namespace Core, has no such condition.
EventChestCoinSpendTracker::EventChestCoinSpendTracker(
    contracts::IAnalyticsMediator& analyticsMediator, economy::ICurrencyStorage& currencyStorage,
    contracts::ICommonAnalyticsHelper& commonAnalyticsHelper, IEventChestLevelNameProvider& levelNameProvider,
    const contracts::IEventChestAnalyticsReportCondition& reportCondition,
    IEventChestAnalyticsHelper& eventChestAnalyticsHelper, EventProgressHelpers events) {
  _spend = currencyStorage.OnCoinsSpend.Subscribe([&, events](const economy::AnalyticsSpendCoinsData& spend) {
    // Asked at each spend, not once at construction, because the answer changes as windows open
    // and close during the visit.
    if (!reportCondition.CheckCondition()) return;
    // The home's attempt comes last.
    ReportCoinSpend(
        analyticsMediator, commonAnalyticsHelper, events, spend, kStreakFirst,
        [&](contracts::AnalyticsParameters& data) { WriteNextChainLevel(levelNameProvider, data); },
        [&](contracts::AnalyticsParameters& data) { eventChestAnalyticsHelper.TryWriteLevelAttempt(data); });
  });
}

}  // namespace Meta

// Shared by the home and the level purchase trackers, which differ in WriteChestData and in the
// gate. The callbacks capture this and reach a virtual method that the derived class supplies, so
// no purchase event may be raised before the derived constructor has finished. A null gate means
// that each purchase is reported.
EventChestIAPTrackerBase::EventChestIAPTrackerBase(contracts::IAnalyticsMediator& analyticsMediator,
                                                   shop::IIAPController& iapController,
                                                   services::ICommonIAPAnalyticsHelper& iapAnalytics,
                                                   shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                                                   shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper,
                                                   const contracts::IEventChestAnalyticsReportCondition* gate)
    : _analyticsMediator(analyticsMediator),
      _iapAnalytics(iapAnalytics),
      _combineOffers(combineOffersAnalyticsHelper),
      _gate(gate) {
  // Success is reported on the analytics validation event, so the product and the test mark come
  // from there. The three subscriptions that follow all end in ReportFail and differ only in the
  // reason they pass.
  _subscriptions += iapController.OnPurchaseAnalyticValidate.Subscribe(
      [this](const shop::PurchasedProduct& product, bool isTest) { ReportSuccess(product, isTest); });
  _subscriptions += iapController.OnPurchaseFailure.Subscribe(
      [this](const std::string& productId, const std::string& reason) { ReportFail(productId, reason); });
  _subscriptions += iapController.OnProductFailed.Subscribe(
      [this](const std::string& productId, const std::string& reason) { ReportFail(productId, reason); });
  // This event brings no reason of its own, so a fixed one is given. An empty product id is
  // dropped here; the two failure events above pass their ids on unchecked.
  _subscriptions += iapController.OnPurchaseNonValid.Subscribe([this](const std::string& productId) {
    if (!productId.empty()) ReportFail(productId, "Unvalidated");
  });
  // Kept whatever the gate says: the next report of this scene carries it.
  if (specialOffersStateHelper)
    _subscriptions += specialOffersStateHelper->OnOfferTryBuy.Subscribe(
        [this](const std::string& offerId) { _buyOfferId = offerId; });
}

// Hands the offer over once: the id is cleared as it is written, whether the report is a success
// or a failure. If offer "A" is tried and fails, the failure carries "A", and a second result
// without a new OnOfferTryBuy carries no offerId.
void EventChestIAPTrackerBase::TryWriteOfferId(contracts::AnalyticsParameters& data) {
  if (_buyOfferId.empty()) return;
  data["offerId"] = _buyOfferId;
  _buyOfferId.clear();
}

// The gate comes before any writing, and this matters beyond the report itself: WriteChestData
// uses up the kept offer id, so a purchase that the gate turns away leaves that id in place.
void EventChestIAPTrackerBase::ReportSuccess(const shop::PurchasedProduct& product, bool isTest) {
  if (_gate && !_gate->CheckCondition()) return;
  contracts::AnalyticsParameters data;
  _iapAnalytics.WritePurchaseSuccess(product, data);
  WriteChestData(data);
  // A hook for success reports alone: it places extra keys between the chest's data and the
  // combined offer's. The failure report has no such step.
  AfterChestDataOfSuccess(data);
  if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
  data["isTest"] = isTest;
  _analyticsMediator.ReportEvent("IAPChain", data);
}

// Follows the success path with the reason added, but without the hook and without isTest, and
// goes out under its own event name.
void EventChestIAPTrackerBase::ReportFail(const std::string& productId, const std::string& reason) {
  if (_gate && !_gate->CheckCondition()) return;
  contracts::AnalyticsParameters data;
  _iapAnalytics.WritePurchaseFail(productId, reason, data);
  WriteChestData(data);
  if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
  _analyticsMediator.ReportEvent("IAPChainFail", data);
}

namespace Meta {

// Hands the condition to the base as its gate. The base keeps the pointer, so the condition must
// live as long as this tracker.
EventChestIAPTracker::EventChestIAPTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                           shop::IIAPController& iapController,
                                           IEventChestLevelNameProvider& levelNameProvider,
                                           const contracts::IEventChestAnalyticsReportCondition& reportCondition,
                                           services::ICommonIAPAnalyticsHelper& iapAnalytics,
                                           shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                                           IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                           shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper,
                                           EventProgressHelpers events)
    : EventChestIAPTrackerBase(analyticsMediator, iapController, iapAnalytics, specialOffersStateHelper,
                               combineOffersAnalyticsHelper, &reportCondition),
      _levelNameProvider(levelNameProvider),
      _chest(eventChestAnalyticsHelper),
      _events(std::move(events)) {}

// Runs inside both the success and the failure report. The offer id is written last, after the
// attempt.
void EventChestIAPTracker::WriteChestData(contracts::AnalyticsParameters& data) {
  WriteNextChainLevel(_levelNameProvider, data);
  // Neither the story progress nor the chain's name goes with a home purchase.
  WriteEventsProgress(_events, data,
                      {contracts::ELiveEventKeys::Competition, contracts::ELiveEventKeys::WinStreak,
                       contracts::ELiveEventKeys::BattlePass});
  _chest.TryWriteLevelAttempt(data);
  TryWriteOfferId(data);
}

}  // namespace Meta

// ---- the chest level scene ----

EventChestLevelStartAnalyticsTracker::EventChestLevelStartAnalyticsTracker(
    contracts::IAnalyticsMediator& analytics, contracts::ILevelAnalyticsHelper& levelAnalyticsHelper,
    contracts::ICommonAnalyticsHelper& commonAnalyticsHelper, IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
    board::ILevelGoalModel& levelGoalModel, EventProgressHelpers events) {
  // The level counts as started at the first move used, not at loading. A change while UsedMoves
  // is 0 sends nothing, and neither do the changes from 2 upwards, so a level left without a move
  // has no start report.
  _moves = levelGoalModel.OnMovesChange.Subscribe([&, events](board::ILevelGoalModel&) {
    if (levelGoalModel.UsedMoves() != 1) return;
    contracts::AnalyticsParameters data;
    // Here the timer stands between the chain's name and the level's name, and the name precedes
    // the number. That is why the writers are called one by one and not through WriteChain.
    eventChestAnalyticsHelper.WriteChainName(data);
    eventChestAnalyticsHelper.WriteChainTimer(data);
    eventChestAnalyticsHelper.WriteChainLevelName(data);
    eventChestAnalyticsHelper.WriteChainLevelNumber(data);
    eventChestAnalyticsHelper.TryWriteLevelAttempt(data);
    levelAnalyticsHelper.WriteStoryLevelProgress(data);
    levelAnalyticsHelper.WriteStartingPreboosts(data);
    levelAnalyticsHelper.WriteInifiniteLifes(data);
    levelAnalyticsHelper.WriteInfiniteBooster(data);
    levelAnalyticsHelper.WriteLevelSource(data);
    commonAnalyticsHelper.WriteCurrencyBalance(data);
    commonAnalyticsHelper.WritePlayerCohort(data);
    using K = contracts::ELiveEventKeys;
    WriteEventsProgress(
        events, data,
        {K::WinStreak, K::StoryProgress, K::Competition, K::CompetitionTime, K::DuckChainName, K::BattlePass});
    // Marks the level's start for each event helper, at the same first move that sends the report.
    // The finish reports later give those events as the level began, so an early return added
    // above this line would affect them too.
    for (auto* helper : events) helper->RememberLevelStart();
    analytics.ReportEvent("StartChainLvl", data);
  });
}

EventChestLevelContinueAnalyticsTracker::EventChestLevelContinueAnalyticsTracker(
    contracts::ILevelAnalyticsHelper& levelAnalyticsHelper, contracts::IAnalyticsMediator& analytics,
    IEventChestAnalyticsHelper& eventChestAnalyticsHelper, contracts::ICommonAnalyticsHelper& commonAnalytics,
    EventProgressHelpers events) {
  // Sent at each continue. The references captured here, the level helper among them, must stay
  // valid while _continue holds the subscription.
  _continue = levelAnalyticsHelper.OnLevelContinue.Subscribe([&, events] {
    contracts::AnalyticsParameters data;
    WriteChain(eventChestAnalyticsHelper, data);
    // Its place among the chain's keys; the earlier attempts below give its value.
    eventChestAnalyticsHelper.TryWriteLevelAttempt(data);
    levelAnalyticsHelper.WriteStoryLevelProgress(data);
    levelAnalyticsHelper.WriteLevelGoals(data);
    levelAnalyticsHelper.WriteStartingPreboosts(data);
    levelAnalyticsHelper.WriteUsedTools(data);
    levelAnalyticsHelper.WriteBoughtMovesCount(data);
    levelAnalyticsHelper.WriteGameDuration(data);
    levelAnalyticsHelper.WriteGameCost(data);
    levelAnalyticsHelper.WriteInifiniteLifes(data);
    levelAnalyticsHelper.WriteUsedResources(data);
    commonAnalytics.WritePlayerCohort(data);
    using K = contracts::ELiveEventKeys;
    WriteEventsProgress(events, data,
                        {K::StoryProgress, K::WinStreak, K::Competition, K::DuckChainName, K::BattlePass});
    // Lowers the Attempt written above by one: "3" becomes "2" in the same place. When there was
    // no attempt record the key did not exist yet, and this call adds it at the end.
    WriteEarlierAttempts(eventChestAnalyticsHelper, data);
    analytics.ReportEvent("ContinueLvlChain", data);
  });
}

EventChestLevelFinishAnalyticsTracker::EventChestLevelFinishAnalyticsTracker(
    board::ILevelFinishController& levelFinishController, contracts::IAnalyticsMediator& analytics,
    contracts::ILevelAnalyticsHelper& levelAnalyticsHelper, board::ILevelGoalModel& levelGoal,
    board::ILevelModel& levelModel, board::ICoreCurrentLevelRewardProvider* rewardProvider,
    contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
    IEventChestLevelAnalyticsHelper& sandboxLevelAnalyticsHelper, IEventChestAnalyticsHelper& sandboxAnalyticsHelper,
    services::IResourceAnalyticsHelper* resourceAnalyticsHelper, EventProgressHelpers events)
    : _analytics(analytics),
      _levelAnalyticsHelper(levelAnalyticsHelper),
      _levelGoal(levelGoal),
      _levelModel(levelModel),
      _rewardProvider(rewardProvider),
      _commonAnalyticsHelper(commonAnalyticsHelper),
      _chestLevel(sandboxLevelAnalyticsHelper),
      _chest(sandboxAnalyticsHelper),
      _resourceAnalyticsHelper(resourceAnalyticsHelper),
      _events(std::move(events)) {
  // The remaining moves are read before the finish and the reports are sent after it, so what the
  // end steps do to the goal model does not alter MovesLeft or MovesPercent.
  _subscriptions += levelFinishController.OnBeforeLevelFinish.Subscribe(
      [this](board::ELevelFinishCondition) { _cashedMoves = _levelGoal.Moves(); });
  _subscriptions +=
      levelFinishController.OnAfterLevelFinish.Subscribe([this](board::ELevelFinishCondition c) { Finish(c); });
}

// Leaving the application in the middle of a level sends the finish reports with the condition
// Minimize. No before-finish event precedes this path, so the moves are read here. The level is
// not ended: each pause sends another pair, and the level's real finish can still follow.
void EventChestLevelFinishAnalyticsTracker::OnApplicationPause(bool isPaused) {
  if (!isPaused || !services::IsLevelLoaded(_levelModel)) return;
  _cashedMoves = _levelGoal.Moves();
  Finish(board::ELevelFinishCondition::Minimize);
}

void EventChestLevelFinishAnalyticsTracker::Finish(board::ELevelFinishCondition condition) {
  // Made once per finish and written into both reports under MergeId, which lets the two be joined
  // again. Making it separately for each report would break that link.
  const std::string mergeHash = services::GenerateMergeHash();

  // Read as it is sent: after the level's end steps, so a win already moved the chain on.
  contracts::AnalyticsParameters finish;
  WriteChain(_chest, finish);
  _levelAnalyticsHelper.WriteStoryLevelProgress(finish);
  _levelAnalyticsHelper.WriteUsedTools(finish);
  _levelAnalyticsHelper.WriteStartingPreboosts(finish);
  _levelAnalyticsHelper.WriteLevelGoals(finish);
  _levelAnalyticsHelper.WriteReshuffleCounter(finish);
  _levelAnalyticsHelper.WriteLevelSource(finish);
  _levelAnalyticsHelper.WriteUsedResources(finish);
  _chest.TryWriteLevelAttempt(finish);
  // The timer comes from the level helper, while the chain's keys and the attempt come from the
  // other one.
  _chestLevel.WriteChainTimer(finish);
  WriteLevelFinishEvents(_events, finish);
  if (_resourceAnalyticsHelper) _resourceAnalyticsHelper->WriteBalanceData(finish);
  finish["MergeId"] = mergeHash;
  // RewardCoins is present in each finish report: a loss, a pause, a missing provider or a win
  // without a reward all send 0. The provider is asked only on success.
  std::int64_t coins = 0;
  if (condition == board::ELevelFinishCondition::Success && _rewardProvider)
    if (const auto reward = _rewardProvider->TryGetReward()) coins = reward->Coins;
  finish["RewardCoins"] = coins;
  finish["Condition"] = std::string(services::LevelFinishConditionName(condition));
  _analytics.ReportEvent("FinishLvlChain", finish);

  // The second report starts from empty parameters and repeats none of the chain's keys, so it can
  // be matched to its level only through MergeId.
  contracts::AnalyticsParameters params;
  _commonAnalyticsHelper.WritePlayerCohort(params);
  _commonAnalyticsHelper.WriteCurrencyBalance(params);
  _levelAnalyticsHelper.WriteInifiniteLifes(params);
  _levelAnalyticsHelper.WriteInfiniteBooster(params);
  _levelAnalyticsHelper.WriteBoughtMovesCount(params);
  _levelAnalyticsHelper.WriteGameDuration(params);
  _levelAnalyticsHelper.WriteGameCost(params);
  WriteLevelFinishParamsEvents(_events, params);
  params["MergeId"] = mergeHash;
  // Both move figures use the same kept count, so the percentage and the number left describe one
  // moment.
  params["MovesPercent"] = MovesPercentUsed(_levelModel, _cashedMoves);
  params["MovesLeft"] = static_cast<std::int64_t>(_cashedMoves);
  _analytics.ReportEvent("FinishLvlChainParams", params);
}

EventChestSpendResourcesAnalyticsTracker::EventChestSpendResourcesAnalyticsTracker(
    services::ISpendResourcesAnalyticsHelper& resourceAnalytics, contracts::ILevelAnalyticsHelper& levelAnalytics,
    contracts::IAnalyticsMediator& analyticsMediator, IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
    contracts::ICommonAnalyticsHelper& commonAnalytics, EventProgressHelpers events) {
  // Reports one resource use at a time. The attempt here is the current one, as
  // TryWriteLevelAttempt gives it, not the count of earlier attempts that the scene's coin spend
  // sends.
  _used = resourceAnalytics.OnResourceUsed.Subscribe([&, events](economy::ECurrencyType currency, float cost) {
    contracts::AnalyticsParameters data;
    WriteChain(eventChestAnalyticsHelper, data);
    eventChestAnalyticsHelper.TryWriteLevelAttempt(data);
    data["Resource"] = std::string(economy::CurrencyName(currency));
    data["SpendAmount"] = static_cast<double>(cost);
    levelAnalytics.WriteStoryLevelProgress(data);
    commonAnalytics.WritePlayerCohort(data);
    WriteEventsProgress(events, data, kStreakFirst);
    analyticsMediator.ReportEvent("SpendResourcesChain", data);
  });
}

// Sends a report at each switch to the TakePreboost window, so opening it twice reports twice.
// Here the story progress comes ahead of the chain's keys.
void EventChestTakePreboostAnalyticsTracker::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::TakePreboost) return;
  contracts::AnalyticsParameters data;
  _levelAnalyticsHelper.WriteStoryLevelProgress(data);
  WriteChain(_chest, data);
  _chest.TryWriteLevelAttempt(data);
  _boosterAnalyticsHelper.WriteAdvisedBooster(data);
  WriteEventsProgress(_events, data, kStreakFirst);
  _analytics.ReportEvent("TakePreboostChain", data);
}

namespace Core {

EventChestCoinSpendTracker::EventChestCoinSpendTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                                       economy::ICurrencyStorage& currencyStorage,
                                                       contracts::ICommonAnalyticsHelper& commonAnalyticsHelper,
                                                       IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                                       EventProgressHelpers events) {
  // Has no condition to ask: in this scene each coin spend is the event's.
  _spend = currencyStorage.OnCoinsSpend.Subscribe([&, events](const economy::AnalyticsSpendCoinsData& spend) {
    ReportCoinSpend(
        analyticsMediator, commonAnalyticsHelper, events, spend, kCompetitionFirst,
        [&](contracts::AnalyticsParameters& data) {
          WriteChain(eventChestAnalyticsHelper, data);
          // Part of the chain step, so the attempt stands right after the chain's keys and before
          // the story level; the home writes it at the end. Hence the null last step. At attempt 2
          // this sends "1", where the home would send "2".
          WriteEarlierAttempts(eventChestAnalyticsHelper, data);
        },
        nullptr);
  });
}

// The null gate makes the base report each purchase made in this scene.
EventChestIAPTracker::EventChestIAPTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                           shop::IIAPController& iAPController,
                                           IEventChestAnalyticsHelper& eventChestAnalyticsHelper,
                                           services::ICommonIAPAnalyticsHelper& iapAnalytics,
                                           shop::ISpecialOffersAnalyticsTracker* specialOffersStateHelper,
                                           shop::ICombineOffersAnalyticsHelper* combineOffersAnalyticsHelper,
                                           EventProgressHelpers events)
    : EventChestIAPTrackerBase(analyticsMediator, iAPController, iapAnalytics, specialOffersStateHelper,
                               combineOffersAnalyticsHelper, nullptr),
      _chest(eventChestAnalyticsHelper),
      _events(std::move(events)) {}

// Differs from the home's version in three ways: the chain comes from the analytics helper, the
// attempt stands before the event keys, and the duck chain's name is among those keys.
void EventChestIAPTracker::WriteChestData(contracts::AnalyticsParameters& data) {
  WriteChain(_chest, data);
  _chest.TryWriteLevelAttempt(data);
  WriteEventsProgress(_events, data, kCompetitionFirst);
  TryWriteOfferId(data);
}

}  // namespace Core

EventChestShopAnalyticsTracker::EventChestShopAnalyticsTracker(contracts::IAnalyticsMediator& analyticsMediator,
                                                               shop::ShopAnalyticsHelper& shopAnalyticsHelper,
                                                               IEventChestAnalyticsHelper& eventChestAnalyticsHelper) {
  // The shop helper raises this event with the scene in which the window opened, so openings
  // outside the chest level are left out here.
  _shown = shopAnalyticsHelper.OnShopWindowShowed.Subscribe([&](app::ESceneType scene) {
    if (scene != app::ESceneType::CoreChest) return;
    contracts::AnalyticsParameters data;
    WriteChain(eventChestAnalyticsHelper, data);
    // Called twice on purpose: this first call asks for the duck chain's name alone, which puts it
    // ahead of the base parameters, and the second call, after them, names no key.
    shopAnalyticsHelper.WriteShowWindowAddonParams(data, {contracts::ELiveEventKeys::DuckChainName});
    shopAnalyticsHelper.WriteShowWindowBaseParams(data);
    shopAnalyticsHelper.WriteShowWindowAddonParams(data);
    WriteEarlierAttempts(eventChestAnalyticsHelper, data);
    analyticsMediator.ReportEvent("ShopWindowChain", data);
  });
}

// Writes without any check, so a caller should use it only while a run is stored. The level is the
// one after the saved progress: progress 0 gives level 1, and progress 4 gives level 5. The
// level's name is not written.
void EventChestRunAnalyticsKeys::TryWriteChainRun(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _storage.ChainName();
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_storage.Progress() + 1);
}

}  // namespace events
