#pragma once
// Test doubles of the facts that rules read. Real storages stand in where they exist
// (player progress, game info, purchase history, the condition counters).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "config/cohorts.h"
#include "config/conditions/conditions_storage.h"
#include "config/conditions/event_condition_reporter.h"
#include "economy/currency.h"
#include "engine/di/container.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/quests/quest_completed_provider.h"
#include "shop/special_offers_providers.h"
#include "shop/special_offers_state_storage.h"
#include "startup/common_fetchables.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace condition_fakes {

class FakeCurrencyStorage : public economy::ICurrencyStorage {
 public:
  std::int32_t GetCurrency(economy::ECurrencyType type) override {
    ++Reads;
    return Balances[type];
  }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override { Balances[type] += value; }

  std::map<economy::ECurrencyType, std::int32_t> Balances;
  int Reads = 0;
};

class FakeClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return Now; }
  void SetTimeOffset(std::int64_t) override {}

  engine::DateTime Now{2024, 3, 15, 12, 0};
};

// Formatting is not what rules use; the facade needs one.
class NullTimeFormatter : public app::ITimeFormatter {
 public:
  std::string GetColonFormattedTime(double, app::ETimeFormat, bool) override { return {}; }
  std::string GetColonFormattedTime(engine::TimeSpan, app::ETimeFormat, bool) override { return {}; }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return {}; }
};

class FakeCohortController : public config::ICohortController {
 public:
  storage::ECohort GetCurrentCohort() override { return Cohort; }
  void SetDebugCohort(storage::ECohort) override {}
  void ResetToCurrentCohort() override {}

  storage::ECohort Cohort = storage::ECohort::Nonpaying;
};

class FakeQuestProvider : public meta::IQuestCompletedProvider {
 public:
  bool IsQuestCompleted(std::int32_t questNumber) const override {
    AskedCompleted.push_back(questNumber);
    return questNumber <= PassedUpTo;
  }
  bool IsQuestCompletedPreviously(std::int32_t questNumber) const override {
    AskedPreviously.push_back(questNumber);
    return questNumber <= PreviouslyUpTo;
  }

  std::int32_t PassedUpTo = 0;
  std::int32_t PreviouslyUpTo = 0;
  mutable std::vector<std::int32_t> AskedCompleted;
  mutable std::vector<std::int32_t> AskedPreviously;
};

class FakeFeedbackStorage : public meta::IFeedbackStateStorage {
 public:
  engine::DateTime LastShowTime() const override { return LastShow; }
  std::int32_t ShownCount() const override { return Shown; }

  engine::DateTime LastShow = engine::DateTime::MinValue;
  std::int32_t Shown = 0;
};

class FakeTakePreboostStorage : public board::ITakePreboostVirtualStorage {
 public:
  std::int32_t FailCount() const override { return Fail; }
  void SetFailCount(std::int32_t value) override { Fail = value; }
  std::int32_t GetClosingCount() const override { return Closing; }

  std::int32_t Fail = 0;
  std::int32_t Closing = 0;
};

class FakeSpecialOffersState : public shop::ISpecialOffersStateStorage {
 public:
  std::optional<std::string> GetLastOfferShown() const override {
    if (ShowHistory.empty()) return std::nullopt;
    return ShowHistory.back().first;
  }
  engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const override {
    for (const auto& [id, time] : ShowHistory)
      if (id == offerID) return time;
    return engine::DateTime::MinValue;
  }
  const std::vector<shop::SpecialOfferData>& GetStoredOffers() const override { return Stored; }
  std::int32_t GetShowOfferCount(const std::string& offerID) const override {
    std::int32_t count = 0;
    for (const auto& entry : ShowHistory) count += entry.first == offerID ? 1 : 0;
    return count;
  }
  void ClearCurrentOffers() override {}
  void ClearOffersCooldowns() override {}
  void SetNextOfferShowTime(std::int32_t, engine::DateTime) override {}
  std::int32_t GetOfferShowSlotNumber(const std::string&) const override { return -1; }
  void AddOrChangeOffer(const shop::SpecialOfferData&) override {}

  std::vector<std::pair<std::string, engine::DateTime>> ShowHistory;
  std::vector<shop::SpecialOfferData> Stored;
};

class FakeOffersDebuggedData : public shop::ISpecialOffersDebuggedDataProvider {
 public:
  float GetMaxCheck(std::int32_t countPurchases) const override {
    AskedCount = countPurchases;
    return MaxCheck;
  }
  float GetAvgCheck(std::int32_t countPurchases) const override {
    AskedCount = countPurchases;
    return AvgCheck;
  }
  std::int32_t GetActivityInMinutes() const override { return Minutes; }

  float MaxCheck = 0.0f;
  float AvgCheck = 0.0f;
  std::int32_t Minutes = 0;
  mutable std::int32_t AskedCount = -1;
};

class FakeOffersTriggers : public shop::ISpecialOffersTriggersDataProvider {
 public:
  const shop::SpecialOffersTriggersData& TriggersData() const override { return Data; }
  shop::SpecialOffersTriggersData Data;
};

class FakeFetchables : public startup::ICommonFetchablesController {
 public:
  bool IsLabelLoaded(const std::string& label) const override {
    for (const auto& loaded : Labels)
      if (loaded == label) return true;
    return false;
  }
  std::vector<std::string> Labels;
};

class FakeReporter : public config::IEventConditionReporter {
 public:
  explicit FakeReporter(app::ELauncherType id, bool active = false, engine::TimeSpan left = {})
      : Id(id), Active(active), Left(left) {}
  app::ELauncherType EventId() const override { return Id; }
  bool IsActive() const override { return Active; }
  engine::TimeSpan GetTimeLeft() const override { return Left; }

  app::ELauncherType Id;
  bool Active;
  engine::TimeSpan Left;
};

class FakeFirstStart : public config::IFirstStartEvent {
 public:
  FakeFirstStart(config::EFirstStartEventType type, bool started) : Type(type), Started(started) {}
  config::EFirstStartEventType FirstStartEventType() const override { return Type; }
  bool IsFirstStarted() const override { return Started; }

  config::EFirstStartEventType Type;
  bool Started;
};

class FakeCountStart : public config::ICountStartEvent {
 public:
  FakeCountStart(config::ECountEventType type, std::int32_t count) : Type(type), Count(count) {}
  config::ECountEventType CountEventType() const override { return Type; }
  std::int32_t GetStartedEvent() const override { return Count; }

  config::ECountEventType Type;
  std::int32_t Count;
};

// Every fact a rule may read, in one place.
struct World {
  FakeCurrencyStorage currency;
  storage::PlayerProgressStorage progress;
  FakeCohortController cohort;
  config::ConditionsStorage counters;
  config::ConditionsVirtualStorage session;
  FakeSpecialOffersState offers;
  storage::PlayerPurchaseHistoryStorage history;
  FakeClock clock;
  NullTimeFormatter formatter;
  app::TimeParser parser;
  app::TimeFacade time{clock, formatter, parser};
  FakeQuestProvider quests;
  FakeFeedbackStorage feedback;
  FakeTakePreboostStorage preboost;
  FakeOffersDebuggedData offersDebug;
  FakeOffersTriggers offersTriggers;
  FakeFetchables fetchables;
  storage::GameInfoStorage gameInfo;
  FakeReporter battlePass{app::ELauncherType::BattlePass};
  FakeReporter moneyBox{app::ELauncherType::MoneyBox};
  FakeFirstStart duck{config::EFirstStartEventType::EventDuck, false};
  FakeCountStart room{config::ECountEventType::EventRoom, 0};
};

// Binds every fact of the world into a scope, as the project and home scenes would.
inline void BindWorld(engine::di::Scope& scope, World& w) {
  scope.BindInstance(w.currency).As<economy::ICurrencyStorage>();
  scope.BindInstance(w.progress).As<storage::IPlayerProgressStorage>();
  scope.BindInstance(w.cohort).As<config::ICohortController>();
  scope.BindInstance(w.counters)
      .As<config::IConditionsStorage, config::ILoseCounterStorage, config::IWinCounterStorage,
          config::IDesignChangeCounterStorage>();
  scope.BindInstance(w.session).As<config::IConditionsVirtualStorage>();
  scope.BindInstance(w.offers).As<shop::ISpecialOffersStateStorage>();
  scope.BindInstance(w.history).As<storage::IPlayerPurchaseHistoryStorage>();
  scope.BindInstance(w.clock).As<app::IDateTimeProvider>();
  scope.BindInstance(w.time).As<app::ITimeFacade>();
  scope.BindInstance(w.quests).As<meta::IQuestCompletedProvider>();
  scope.BindInstance(w.feedback).As<meta::IFeedbackStateStorage>();
  scope.BindInstance(w.preboost).As<board::ITakePreboostVirtualStorage>();
  scope.BindInstance(w.offersDebug).As<shop::ISpecialOffersDebuggedDataProvider>();
  scope.BindInstance(w.offersTriggers).As<shop::ISpecialOffersTriggersDataProvider>();
  scope.BindInstance(w.fetchables).As<startup::ICommonFetchablesController>();
  scope.BindInstance(w.gameInfo).As<storage::IGameInfoStorage>();
  scope.BindInstance(w.battlePass).As<config::IEventConditionReporter>();
  scope.BindInstance(w.moneyBox).As<config::IEventConditionReporter>();
  scope.BindInstance(w.duck).As<config::IFirstStartEvent>();
  scope.BindInstance(w.room).As<config::ICountStartEvent>();
}

}  // namespace condition_fakes
