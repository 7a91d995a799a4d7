#pragma once
// The kinds of rule over configuration's own facts and the player's records: each reads
// one live fact from the service that owns it and decides the rule from that fact and
// the rule's Comparer, Value0 and String. Most read a whole number and hand it to the
// shared comparer; a few compare dates or flags in their own way. A String that does not
// parse (no member, no date, no number) makes its rule false. The kinds over later
// features' facts live with those features (currencies, take-pre-boost offer, special
// offers, quests, the rate-the-game request, content packs).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/conditions/conditions_checker.h"
#include "config/conditions/event_condition_reporter.h"

namespace app {
class IDateTimeProvider;
class ITimeFacade;
}  // namespace app
namespace storage {
class IGameInfoStorage;
class IPlayerProgressStorage;
class IPlayerPurchaseHistoryStorage;
}  // namespace storage

namespace config {

class ICohortController;
class IConditionsVirtualStorage;
class IDesignChangeCounterStorage;
class ILoseCounterStorage;
class IWinCounterStorage;

// The fixed kind a class answers.
template <EConditionType Type>
class ConditionOf : public ICondition {
 public:
  static constexpr EConditionType Kind = Type;
  EConditionType ConditionType() const override { return Type; }
};

// A kind that reads one whole number from one service and leaves the rule to the
// shared comparer. Fact gives the number, or nothing when the rule's String names no
// fact (the rule then does not hold).
template <EConditionType Type, typename Source>
class ComparedCondition : public ConditionOf<Type> {
 public:
  ComparedCondition(Source& source, IConditionDataComparer& comparer) : _source(source), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) final {
    const std::optional<std::int32_t> value = Fact(_source, data);
    return value && _comparer.CheckValueCondition(*value, data);
  }

 protected:
  virtual std::optional<std::int32_t> Fact(Source& source, const ConditionData& data) = 0;

 private:
  Source& _source;
  IConditionDataComparer& _comparer;
};

class LevelCondition : public ComparedCondition<EConditionType::Level, storage::IPlayerProgressStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(storage::IPlayerProgressStorage& playerProgressStorage,
                                   const ConditionData& data) override;
};

class CohortCondition : public ComparedCondition<EConditionType::Cohort, ICohortController> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ICohortController& cohortController, const ConditionData& data) override;
};

class WinStreakCondition : public ComparedCondition<EConditionType::WinStreak, IWinCounterStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(IWinCounterStorage& winCounterStorage, const ConditionData& data) override;
};

class LoseStreakCondition : public ComparedCondition<EConditionType::LoseStreak, ILoseCounterStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ILoseCounterStorage& loseCounterStorage, const ConditionData& data) override;
};

class DesignChangeCondition : public ComparedCondition<EConditionType::DesignChange, IDesignChangeCounterStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(IDesignChangeCounterStorage& designChangeCounterStorage,
                                   const ConditionData& data) override;
};

// String: "MM/dd/yyyy HH:mm". LessThan holds before that moment, MoreThan after it;
// other comparers never hold.
class CurrentDateTimeCondition : public ConditionOf<EConditionType::CurrentDateTime> {
 public:
  explicit CurrentDateTimeCondition(app::ITimeFacade& timeFacade) : _timeFacade(timeFacade) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  app::ITimeFacade& _timeFacade;
};

class IsEnabledCondition : public ConditionOf<EConditionType::IsEnabled> {
 public:
  bool CheckCondition(const ConditionData& data) override { return data.Value0 > 0; }
};

class PurchaseOfferCountCondition
    : public ComparedCondition<EConditionType::PurchaseOfferCount, storage::IPlayerPurchaseHistoryStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                                   const ConditionData& data) override;
};

// Compares the hours component (0-23) of the time since the offer was last bought,
// not the total hours.
class OfferCooldownHoursCondition : public ConditionOf<EConditionType::OfferCooldownHours> {
 public:
  OfferCooldownHoursCondition(app::IDateTimeProvider& dateTimeProvider,
                              storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                              IConditionDataComparer& comparer)
      : _dateTimeProvider(dateTimeProvider), _purchaseHistoryStorage(purchaseHistoryStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
  IConditionDataComparer& _comparer;
};

// String: an EFirstStartEventType member name (any letter case) or its number.
// Value0 1 asks for started, 0 for not started; anything else never holds.
class IsFirstStartEventCondition : public ConditionOf<EConditionType::IsFirstStartEvent> {
 public:
  // Throws std::invalid_argument when two events report the same type.
  explicit IsFirstStartEventCondition(std::vector<IFirstStartEvent*> firstStartEvents);
  bool CheckCondition(const ConditionData& data) override;

 private:
  std::unordered_map<EFirstStartEventType, IFirstStartEvent*> _firstStartEvents;
};

class LoseToPushOfferCondition : public ComparedCondition<EConditionType::LoseToPushOffer, ILoseCounterStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ILoseCounterStorage& loseCounterStorage, const ConditionData& data) override;
};

// String: a whole number of hours H (optionally signed); compares the purchases made
// in the last H hours. No whole number in String: the rule does not hold.
class BuyToPushOfferAmountCondition : public ConditionOf<EConditionType::BuyToPushOfferAmount> {
 public:
  BuyToPushOfferAmountCondition(app::IDateTimeProvider& dateTimeProvider,
                                storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                                IConditionDataComparer& comparer)
      : _dateTimeProvider(dateTimeProvider), _purchaseHistoryStorage(purchaseHistoryStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
  IConditionDataComparer& _comparer;
};

// Whole days since the last game.
class MissDateTimeCondition : public ComparedCondition<EConditionType::MissDayCount, storage::IGameInfoStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(storage::IGameInfoStorage& gameInfoStorage, const ConditionData& data) override;
};

// Whole days of the day streak.
class DayStreakProgressCondition : public ComparedCondition<EConditionType::DayStreakCount, storage::IGameInfoStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(storage::IGameInfoStorage& gameInfoStorage, const ConditionData& data) override;
};

class SessionLevelWinCondition : public ComparedCondition<EConditionType::SessionLevelWin, IConditionsVirtualStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(IConditionsVirtualStorage& conditionsVirtualStorage,
                                   const ConditionData& data) override;
};

// All purchases ever recorded.
class FirstBuyCondition : public ComparedCondition<EConditionType::FirstBuy, storage::IPlayerPurchaseHistoryStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                                   const ConditionData& data) override;
};

// Reporters keyed by the member name of their EventId, letter case included.
using EventConditionReporterMap = std::unordered_map<std::string, IEventConditionReporter*>;

// String: an event id ("BattlePass"); holds while that event is active.
class EventActiveCondition : public ConditionOf<EConditionType::EventActive> {
 public:
  // Throws std::invalid_argument when two reporters share an id.
  explicit EventActiveCondition(std::vector<IEventConditionReporter*> stateReporters);
  bool CheckCondition(const ConditionData& data) override;

 private:
  EventConditionReporterMap _stateReporters;
};

// Compares the whole hours left of an active event; an unknown or inactive event
// does not hold.
class EventTimeLeftCondition : public ConditionOf<EConditionType::EventTimeLeft> {
 public:
  // Throws std::invalid_argument when two reporters share an id.
  EventTimeLeftCondition(std::vector<IEventConditionReporter*> stateReporters, IConditionDataComparer& comparer);
  bool CheckCondition(const ConditionData& data) override;

 private:
  EventConditionReporterMap _stateReporters;
  IConditionDataComparer& _comparer;
};

// String: an ECountEventType member name (any letter case) or its number. Only
// LessThan and MoreThan compare the start count; Equal never holds.
class CountStartCondition : public ConditionOf<EConditionType::CountStart> {
 public:
  // Throws std::invalid_argument when two events report the same type.
  explicit CountStartCondition(std::vector<ICountStartEvent*> countStartEvents);
  bool CheckCondition(const ConditionData& data) override;

 private:
  std::unordered_map<ECountEventType, ICountStartEvent*> _countStartEvents;
};

// Switches in an event's start groups: Value0 0 lets the group pass, anything else
// fails it.
class SoftEventFinishCondition : public ConditionOf<EConditionType::SoftEventFinish> {
 public:
  bool CheckCondition(const ConditionData& data) override { return data.Value0 == 0; }
};

// As SoftEventFinish; Value0 1 also tells the battle pass, competition and duck
// launchers to end their running event.
class HardEventFinishCondition : public ConditionOf<EConditionType::HardEventFinish> {
 public:
  bool CheckCondition(const ConditionData& data) override { return data.Value0 == 0; }
};

}  // namespace config
