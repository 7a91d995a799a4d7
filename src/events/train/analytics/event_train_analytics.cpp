/*
 * Turns game events into the train's analytics reports and keeps its restart count. Each tracker
 * subscribes in its constructor; when its signal fires, the handler fills a fresh parameter set,
 * taking the train's keys from the helper it was given, and sends it through the mediator. The
 * base helper reads the saved run at each call, while the level scene's helper answers for the
 * level cached by OnLevelLoadingEnd, so that call has to come before its reports. The pass attempt
 * controller is the part that writes to storage: it raises the count that TryWriteChainAttempt
 * later reports as RestartCount.
 */
#include "events/train/analytics/event_train_analytics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/goals/core_health_controller.h"
#include "board/sequences/level_finish.h"
#include "economy/currencies/currency.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_launchers.h"
#include "services/analytics/purchase_analytics.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"

namespace events {

namespace {

// Of the other events, the train's reports outside its levels name the chest's chain alone.
constexpr std::initializer_list<contracts::ELiveEventKeys> kTrainOtherEventKeys = {
    contracts::ELiveEventKeys::SandboxChainName};

// The train's keys every report of its scenes outside a level carries, the chain's name
// first in the purchases' reports.
void WriteTrainKeysNameFirst(IEventTrainAnalyticsHelper& train, contracts::AnalyticsParameters& data) {
  // The calls differ from WriteTrainKeysLevelFirst in order alone, so a key added to one writer
  // belongs in the other too. TryWriteLevelAttempt puts in the unadjusted "Attempt", which the
  // granted purchase report replaces afterwards.
  train.TryWriteChainName(data);
  train.TryWriteChainLevelNumber(data);
  train.TryWriteChainLevelName(data);
  train.TryWriteChainAttempt(data);
  train.TryWriteLevelAttempt(data);
}

// The same keys with the level's name first: the spends', the shop's and the reward's.
void WriteTrainKeysLevelFirst(IEventTrainAnalyticsHelper& train, contracts::AnalyticsParameters& data) {
  train.TryWriteChainLevelName(data);
  train.TryWriteChainLevelNumber(data);
  train.TryWriteChainName(data);
  train.TryWriteChainAttempt(data);
  train.TryWriteLevelAttempt(data);
}

}  // namespace

std::int32_t EventTrainAnalyticsHelper::LevelAttempt() const {
  // A missing record counts as the first attempt, so callers can do arithmetic on the result
  // without checking for one.
  const auto record = _playerProgressStorage.GetAttemptData(storage::ECoreType::Train);
  return record ? record->LevelAttempt : 1;
}

void EventTrainAnalyticsHelper::TryWriteChainLevelName(contracts::AnalyticsParameters& data) {
  data["ChainLevelName"] = _chainLevelNameProvider.GetLevelName();
}

void EventTrainAnalyticsHelper::TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  // Sent as a number here; the level scene's override sends the same key as text.
  data["ChainLevelNumber"] = static_cast<std::int64_t>(_chainLevelNameProvider.GetLevelNumber());
}

void EventTrainAnalyticsHelper::TryWriteChainName(contracts::AnalyticsParameters& data) {
  data["ChainName"] = _chainLevelNameProvider.GetName();
}

void EventTrainAnalyticsHelper::TryWriteLevelAttempt(contracts::AnalyticsParameters& data) {
  // Looks the record up itself instead of calling LevelAttempt, whose fallback of 1 would hide
  // that there is no record and put a made-up attempt in the report.
  if (const auto record = _playerProgressStorage.GetAttemptData(storage::ECoreType::Train))
    data["Attempt"] = std::to_string(record->LevelAttempt);
}

void EventTrainAnalyticsHelper::TryWriteChainAttempt(contracts::AnalyticsParameters& data) {
  data["RestartCount"] = std::to_string(_eventStorage.ChainPassAttempt());
}

void EventTrainAnalyticsHelper::TryWriteChainTimer(contracts::AnalyticsParameters& data) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // A run ending exactly now still passes and reports "0"; only an end already behind the clock
  // leaves the key out. The clock is read once, so this test and the subtraction below agree and
  // the result can't be negative.
  if (_eventStorage.FinishTime() < now) return;
  // Halves go to the even neighbour.
  const double seconds = std::nearbyint((_eventStorage.FinishTime() - now).TotalSeconds());
  // The value goes out as whole seconds in text: 90.5 seconds left gives "90", and 91.5 gives
  // "92".
  data["ChainTimer"] = std::to_string(static_cast<std::int32_t>(seconds));
}

// Winning moves the saved progress on while reports about the played level are still to come, so
// the name and number below use this copy. Until loading ends it holds 0, the first level. The
// attempt is not cached and is still read live.
void EventTrainCoreAnalyticsHelper::OnLevelLoadingEnd() { _cachedLvlProgress = _eventStorage.Progress(); }

std::int32_t EventTrainCoreAnalyticsHelper::LevelAttempt() const {
  // Raises a record that holds 0 to 1; higher attempts pass through unchanged.
  return std::max(MIN_LEVEL_ATTEMPT, EventTrainAnalyticsHelper::LevelAttempt());
}

void EventTrainCoreAnalyticsHelper::TryWriteChainLevelName(contracts::AnalyticsParameters& data) {
  const std::vector<std::string>* levels = _eventStorage.Levels();
  // The progress is a zero-based index into the chain's levels. With five levels, 0 to 4 name a
  // level; 5, a missing list or a negative value gives an empty name, and the key is written all
  // the same.
  const bool inChain =
      levels && _cachedLvlProgress >= 0 && _cachedLvlProgress < static_cast<std::int32_t>(levels->size());
  data["ChainLevelName"] = inChain ? (*levels)[static_cast<std::size_t>(_cachedLvlProgress)] : std::string();
}

void EventTrainCoreAnalyticsHelper::TryWriteChainLevelNumber(contracts::AnalyticsParameters& data) {
  // One-based for the report: cached progress 2 names the entry at index 2 and is reported as "3".
  data["ChainLevelNumber"] = std::to_string(_cachedLvlProgress + 1);
}

void EventTrainCoreAnalyticsHelper::TryWriteLevelAttempt(contracts::AnalyticsParameters& data) {
  // The record is fetched only to see whether it exists; the value comes from this class's
  // LevelAttempt, so it carries the minimum of 1.
  if (_playerProgressStorage.GetAttemptData(storage::ECoreType::Train))
    data["Attempt"] = std::to_string(LevelAttempt());
}

// ---- restarts of the chain ----

EventTrainPassAttemptController::EventTrainPassAttemptController(board::ICoreHealthController& healthController,
                                                                 IEventTrainStorage& eventStorage,
                                                                 storage::IPlayerProgressStorage& playerProgressStorage,
                                                                 board::ILevelFinishController& levelFinishController,
                                                                 storage::IStorageTransactions& transactions)
    : _healthController(healthController),
      _eventStorage(eventStorage),
      _playerProgressStorage(playerProgressStorage),
      _levelFinishController(levelFinishController),
      _transactions(transactions) {
  // The handler captures this, so the subscription must end before the controller goes away;
  // Dispose resets it.
  _finished = _levelFinishController.OnAfterLevelFinish.Subscribe([this](board::ELevelFinishCondition condition) {
    const bool failed =
        condition == board::ELevelFinishCondition::MovesFail || condition == board::ELevelFinishCondition::QuitFail;
    // Both ways of losing count, but only when the health controller no longer allows play. A loss
    // with lives to spare keeps the player in the same pass through the chain, so the count and
    // the attempt record stay as they are.
    if (failed && !_healthController.CanPlayCore()) RaiseCount();
  });
}

void EventTrainPassAttemptController::RaiseCount() {
  // The count and the emptied record land together.
  const storage::ChangeScope change = _transactions.Begin();
  // The named change scope above stays open until the function returns and so covers both writes;
  // as an unnamed temporary it would end before the first of them. A count of 2 becomes 3, and the
  // attempt record is replaced with a default-built one, not with null.
  _eventStorage.SetChainPassAttempt(_eventStorage.ChainPassAttempt() + 1);
  _playerProgressStorage.SetAttemptData(storage::ECoreType::Train, std::make_shared<storage::LevelAttemptData>());
}

void EventTrainPassAttemptController::OnApplicationPause(bool isPaused) {
  if (isPaused) {
    // The count has to be copied before RaiseCount runs, or the resume would bring back the raised
    // value. It is copied at every pause, so when no restart was saved the resume just writes the
    // same number again.
    _cashedChainAttempt = _eventStorage.ChainPassAttempt();
    _paused = true;
    // The level is not lost yet, so the life at stake is still counted: one life now means none
    // after quitting, hence the comparison with 1. With infinite lives quitting can't use up the
    // last one. For example, with one life and a count of 2, 3 is saved; if the game is killed the
    // 3 stays, and if it resumes the 2 returns.
    if (_levelFinishController.WillFailOnQuitNow() && _healthController.CurrentLifes() <= 1 &&
        !_healthController.IsInfiniteLives())
      RaiseCount();
    return;
  }
  // A resume with no pause before it in this scene has no count to bring back. The
  // attempt record a held restart emptied stays empty.
  if (!_paused) return;
  // Cleared so that one pause is undone once. If the level is then really lost, the finish handler
  // raises the restored count, and the restart is counted one time, not two.
  _paused = false;
  _eventStorage.SetChainPassAttempt(_cashedChainAttempt);
}

EventTrainActivityTracker::EventTrainActivityTracker(contracts::ICommonAnalyticsHelper& common,
                                                     contracts::IAnalyticsMediator& analytics,
                                                     IEventTrainAnalyticsHelper& train,
                                                     IEventTrainStateMediator& states,
                                                     contracts::EventProgressHelpers events) {
  _stateChanged = states.OnEventStateChanged.Subscribe(
      [&common, &analytics, &train, events = std::move(events)](ETrainEventState state) {
        if (state == ETrainEventState::Undefined) return;
        contracts::AnalyticsParameters data;
        data["Action"] = std::string(TrainEventStateName(state));
        using K = contracts::ELiveEventKeys;
        // The live event keys are written in two calls so that the train's own keys land between
        // them. This one gets the common helper and no other events; the second gets the other
        // events and no common helper.
        contracts::WriteLiveEventKeys(common, {}, data, {K::StoryLevel, K::LevelName, K::Cohort, K::Attempt});
        train.TryWriteChainName(data);
        train.TryWriteChainTimer(data);
        contracts::WriteLiveEventKeys(nullptr, events, data, kTrainOtherEventKeys);
        analytics.ReportEvent("ChainAvailable", data);
      });
}

// ---- the level scene's keys ----

void EventTrainLevelAnalyticsKeys::WriteLives(contracts::AnalyticsParameters& data, bool asText) {
  // Two separate counters: the player's ordinary lives come from the currency storage, the train's
  // from the health controller. Only the value type depends on asText, the key names stay the
  // same.
  const std::int32_t life = _currencies.GetCurrency(economy::ECurrencyType::Life);
  const std::int32_t trainLives = _lives.CurrentLifes();
  if (asText) {
    data["Life"] = std::to_string(life);
    data["LifeChain"] = std::to_string(trainLives);
  } else {
    data["Life"] = static_cast<std::int64_t>(life);
    data["LifeChain"] = static_cast<std::int64_t>(trainLives);
  }
}

// ---- the train's scenes ----

bool InTrainScene(const app::IContextSwitcherController& scenes) {
  // The scene is looked up at each call, so trackers that outlive a scene change still judge by
  // where the player is when the event fires.
  const app::ESceneType scene = scenes.CurrentScene();
  return scene == app::ESceneType::MetaTrain || scene == app::ESceneType::CoreTrain;
}

std::string AdjustedTrainAttempt(std::int32_t attempt, bool inLevelScene) {
  // In the level scene attempt 3 is reported as "2", and attempt 1 stays "1" because the result is
  // held at 1 or more. Outside it, 3 stays "3".
  return std::to_string(inLevelScene ? std::max(attempt - 1, 1) : attempt);
}

EventTrainCoinSpendTracker::EventTrainCoinSpendTracker(contracts::IAnalyticsMediator& analytics,
                                                       economy::ICurrencyStorage& currency,
                                                       contracts::ICommonAnalyticsHelper& common,
                                                       IEventTrainAnalyticsHelper& train,
                                                       app::IContextSwitcherController& scenes,
                                                       EventProgressKeys events) {
  _spend = currency.OnCoinsSpend.Subscribe([&analytics, &common, &train, &scenes,
                                            events = std::move(events)](const economy::AnalyticsSpendCoinsData& spend) {
    if (!InTrainScene(scenes)) return;
    contracts::AnalyticsParameters data;
    data["SpendAmount"] = static_cast<std::int64_t>(spend.SpendAmount);
    data["Target"] = spend.Target;
    // Unlike the granted purchase and shop reports, this one keeps "Attempt" as the helper writes
    // it, without AdjustedTrainAttempt.
    WriteTrainKeysLevelFirst(train, data);
    common.WriteCurrentStoryLevel(data);
    common.WritePlayerCohort(data);
    WriteEventsProgress(events, data, kTrainOtherEventKeys);
    analytics.ReportEvent("CoinSpendChain", data);
  });
}

EventTrainIAPTracker::EventTrainIAPTracker(
    contracts::IAnalyticsMediator& analytics, shop::IIAPController& iap, IEventTrainAnalyticsHelper& train,
    services::ICommonIAPAnalyticsHelper& common, app::IContextSwitcherController& scenes,
    shop::ISpecialOffersAnalyticsTracker* specialOffers, shop::ICombineOffersAnalyticsHelper* combineOffers,
    contracts::IPurchaseCoinsBonusAnalyticsHelper* coinsBonus, EventProgressKeys events)
    : _analytics(analytics),
      _train(train),
      _common(common),
      _scenes(scenes),
      _combineOffers(combineOffers),
      _coinsBonus(coinsBonus),
      _events(std::move(events)) {
  _subscriptions +=
      iap.OnPurchaseAnalyticValidate.Subscribe([this](const shop::PurchasedProduct& product, bool isTest) {
        if (!InTrainScene(_scenes)) return;
        contracts::AnalyticsParameters data;
        _common.WritePurchaseSuccess(product, data);
        WriteTrainData(data);
        // Has to follow WriteTrainData, which may already have written the raw attempt under this
        // key; in the other order the raw value would win. It also fills the key when there is no
        // record, as LevelAttempt then answers 1.
        data["Attempt"] =
            AdjustedTrainAttempt(_train.LevelAttempt(), _scenes.CurrentScene() == app::ESceneType::CoreTrain);
        WriteEventsProgress(_events, data, kTrainOtherEventKeys);
        // The bonus and combine-offer helpers are optional, and a null one simply leaves its keys
        // out.
        if (_coinsBonus) _coinsBonus->WriteCoinsBonus(product.ProductId, data);
        if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
        data["isTest"] = isTest;
        _analytics.ReportEvent("IAPChain", data);
      });
  const auto fail = [this](const std::string& productId, const std::string& reason) {
    if (!InTrainScene(_scenes)) return;
    contracts::AnalyticsParameters data;
    _common.WritePurchaseFail(productId, reason, data);
    WriteTrainData(data);
    WriteEventsProgress(_events, data, kTrainOtherEventKeys);
    if (_combineOffers) _combineOffers->TryWriteOfferWithPart(data);
    _analytics.ReportEvent("IAPChainFail", data);
  };
  // Both failure signals share one handler, so either of them produces the same "IAPChainFail"
  // report.
  _subscriptions += iap.OnPurchaseFailure.Subscribe(fail);
  _subscriptions += iap.OnProductFailed.Subscribe(fail);
  if (specialOffers)
    _subscriptions +=
        specialOffers->OnOfferTryBuy.Subscribe([this](const std::string& offerId) { _buyOfferId = offerId; });
}

void EventTrainIAPTracker::WriteTrainData(contracts::AnalyticsParameters& data) {
  WriteTrainKeysNameFirst(_train, data);
  if (!_buyOfferId.empty()) {
    // The id remembered from the last offer the player tried to buy is used up by the report that
    // carries it, granted or failed. Without the clear, a later ordinary purchase would be
    // credited to that offer.
    data["offerId"] = _buyOfferId;
    _buyOfferId.clear();
  }
}

EventTrainShopTracker::EventTrainShopTracker(contracts::IAnalyticsMediator& analytics, shop::ShopAnalyticsHelper& shop,
                                             IEventTrainAnalyticsHelper& train,
                                             contracts::ICommonAnalyticsHelper& common) {
  _shown = shop.OnShopWindowShowed.Subscribe([&analytics, &shop, &train, &common](app::ESceneType scene) {
    // Tests the scene delivered with the signal, not the scene controller, and the adjusted
    // attempt below uses that same scene, so the two can't disagree.
    if (scene != app::ESceneType::MetaTrain && scene != app::ESceneType::CoreTrain) return;
    contracts::AnalyticsParameters data;
    WriteTrainKeysLevelFirst(train, data);
    // Replaces the raw attempt that the train keys above may have written, so it must stay after
    // them.
    data["Attempt"] = AdjustedTrainAttempt(train.LevelAttempt(), scene == app::ESceneType::CoreTrain);
    shop.WriteShowWindowAddonParams(
        data, {contracts::ELiveEventKeys::SandboxChainName, contracts::ELiveEventKeys::Milestone});
    shop.WriteShowWindowBaseParams(data);
    common.WriteCurrentStoryLevel(data);
    analytics.ReportEvent("ShopWindowChain", data);
  });
}

EventTrainRewardTracker::EventTrainRewardTracker(contracts::IAnalyticsMediator& analytics, IEventTrainStorage& storage,
                                                 IEventTrainAnalyticsHelper& train,
                                                 storage::IPlayerProgressStorage& progress,
                                                 IEventTrainCollectRewardNotifier& collect,
                                                 contracts::ICommonAnalyticsHelper& common, EventProgressKeys events) {
  _collect = collect.OnRewardCollected.Subscribe([&analytics, &storage, &train, &progress, &common,
                                                  events = std::move(events)](const economy::RewardInfoPtr& reward) {
    contracts::AnalyticsParameters data;
    // A null reward or one without an item list still sends the report, just without currency
    // amounts. Otherwise each item is written under its currency's name.
    if (reward)
      if (const auto* items = reward->Items())
        for (const auto& item : *items)
          data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
    WriteTrainKeysLevelFirst(train, data);
    // The progress is read from storage when the reward is announced, so a last rewarded progress
    // of 4 gives "EventTrain / 4". "Level_id" comes from the player's overall progress, not from
    // the chain.
    data["Reason"] = "EventTrain / " + std::to_string(storage.LastRewardedProgress());
    data["Level_id"] = static_cast<std::int64_t>(progress.Level());
    common.WritePlayerCohort(data);
    WriteEventsProgress(events, data, kTrainOtherEventKeys);
    analytics.ReportEvent("RewardChain", data);
  });
}

}  // namespace events
