#pragma once
// Every kind of rule: each reads one live fact from the service that owns it and
// decides the rule from that fact and the rule's Comparer, Value0 and String. Most
// read a whole number and hand it to the shared comparer; a few compare dates, prices
// or flags in their own way. A String that does not parse (no member, no date, no
// number) makes its rule false.

#include <string>
#include <unordered_map>
#include <vector>

#include "config/conditions/conditions_checker.h"
#include "config/conditions/event_condition_reporter.h"

namespace app {
class IDateTimeProvider;
class ITimeFacade;
}  // namespace app
namespace board {
class ITakePreboostVirtualStorage;
}
namespace economy {
class ICurrencyStorage;
}
namespace meta {
class IFeedbackStateStorage;
class IQuestCompletedProvider;
}  // namespace meta
namespace shop {
class ISpecialOffersDebuggedDataProvider;
class ISpecialOffersStateStorage;
class ISpecialOffersTriggersDataProvider;
}  // namespace shop
namespace startup {
class ICommonFetchablesController;
}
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

class CurrencyCondition : public ConditionOf<EConditionType::Currency> {
 public:
  CurrencyCondition(economy::ICurrencyStorage& currencyStorage, IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  // String: a currency member name (any letter case) or its number.
  bool CheckCondition(const ConditionData& data) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
  IConditionDataComparer& _comparer;
};

class LevelCondition : public ConditionOf<EConditionType::Level> {
 public:
  LevelCondition(storage::IPlayerProgressStorage& playerProgressStorage, IConditionDataComparer& comparer)
      : _playerProgressStorage(playerProgressStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  storage::IPlayerProgressStorage& _playerProgressStorage;
  IConditionDataComparer& _comparer;
};

class CohortCondition : public ConditionOf<EConditionType::Cohort> {
 public:
  CohortCondition(ICohortController& cohortController, IConditionDataComparer& comparer)
      : _cohortController(cohortController), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  ICohortController& _cohortController;
  IConditionDataComparer& _comparer;
};

class WinStreakCondition : public ConditionOf<EConditionType::WinStreak> {
 public:
  WinStreakCondition(IWinCounterStorage& winCounterStorage, IConditionDataComparer& comparer)
      : _winCounterStorage(winCounterStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  IWinCounterStorage& _winCounterStorage;
  IConditionDataComparer& _comparer;
};

class LoseStreakCondition : public ConditionOf<EConditionType::LoseStreak> {
 public:
  LoseStreakCondition(ILoseCounterStorage& loseCounterStorage, IConditionDataComparer& comparer)
      : _loseCounterStorage(loseCounterStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  ILoseCounterStorage& _loseCounterStorage;
  IConditionDataComparer& _comparer;
};

class DesignChangeCondition : public ConditionOf<EConditionType::DesignChange> {
 public:
  DesignChangeCondition(IDesignChangeCounterStorage& designChangeCounterStorage, IConditionDataComparer& comparer)
      : _designChangeCounterStorage(designChangeCounterStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  IDesignChangeCounterStorage& _designChangeCounterStorage;
  IConditionDataComparer& _comparer;
};

// Value0 of 1 or more asks whether the last offer shown was bought after it was shown,
// 0 or less whether it was not.
class LastOfferIsPurchasedCondition : public ConditionOf<EConditionType::LastOfferIsPurchased> {
 public:
  LastOfferIsPurchasedCondition(shop::ISpecialOffersStateStorage& specialOffersStateStorage,
                                storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage)
      : _specialOffersStateStorage(specialOffersStateStorage), _purchaseHistoryStorage(purchaseHistoryStorage) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  shop::ISpecialOffersStateStorage& _specialOffersStateStorage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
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

class PurchaseOfferCountCondition : public ConditionOf<EConditionType::PurchaseOfferCount> {
 public:
  PurchaseOfferCountCondition(storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                              IConditionDataComparer& comparer)
      : _purchaseHistoryStorage(purchaseHistoryStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
  IConditionDataComparer& _comparer;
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

class RequiredQuestCondition : public ConditionOf<EConditionType::RequiredQuest> {
 public:
  explicit RequiredQuestCondition(meta::IQuestCompletedProvider& questCompletedProvider)
      : _questCompletedProvider(questCompletedProvider) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  meta::IQuestCompletedProvider& _questCompletedProvider;
};

// Only MoreThan: now is past the last showing plus Value0 days.
class FeedbackCooldownDaysCondition : public ConditionOf<EConditionType::FeedbackCooldownDays> {
 public:
  FeedbackCooldownDaysCondition(app::IDateTimeProvider& dateTimeProvider,
                                meta::IFeedbackStateStorage& feedbackStateStorage)
      : _dateTimeProvider(dateTimeProvider), _feedbackStateStorage(feedbackStateStorage) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  app::IDateTimeProvider& _dateTimeProvider;
  meta::IFeedbackStateStorage& _feedbackStateStorage;
};

class FeedbackShownCountCondition : public ConditionOf<EConditionType::FeedbackShownCount> {
 public:
  FeedbackShownCountCondition(meta::IFeedbackStateStorage& feedbackStateStorage, IConditionDataComparer& comparer)
      : _feedbackStateStorage(feedbackStateStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  meta::IFeedbackStateStorage& _feedbackStateStorage;
  IConditionDataComparer& _comparer;
};

class TakePreboostFailCountCondition : public ConditionOf<EConditionType::TakePreboostFailCount> {
 public:
  TakePreboostFailCountCondition(board::ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                 IConditionDataComparer& comparer)
      : _takePreboostVirtualStorage(takePreboostVirtualStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  board::ITakePreboostVirtualStorage& _takePreboostVirtualStorage;
  IConditionDataComparer& _comparer;
};

class TakePreboostRefuseCountCondition : public ConditionOf<EConditionType::TakePreboostRefuseCount> {
 public:
  TakePreboostRefuseCountCondition(board::ITakePreboostVirtualStorage& takePreboostVirtualStorage,
                                   IConditionDataComparer& comparer)
      : _takePreboostVirtualStorage(takePreboostVirtualStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  board::ITakePreboostVirtualStorage& _takePreboostVirtualStorage;
  IConditionDataComparer& _comparer;
};

// String: a decimal price with a point ("4.99"); compared with the highest recent
// price in single precision, Equal exactly. Value0 is not read.
class MaxCheckCondition : public ConditionOf<EConditionType::MaxCheck> {
 public:
  MaxCheckCondition(shop::ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                    shop::ISpecialOffersTriggersDataProvider& triggersDataProvider)
      : _debuggedDataProvider(debuggedDataProvider), _triggersDataProvider(triggersDataProvider) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  shop::ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  shop::ISpecialOffersTriggersDataProvider& _triggersDataProvider;
};

// As MaxCheck, with the average recent price.
class AverageCheckCondition : public ConditionOf<EConditionType::AverageCheck> {
 public:
  AverageCheckCondition(shop::ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                        shop::ISpecialOffersTriggersDataProvider& triggersDataProvider)
      : _debuggedDataProvider(debuggedDataProvider), _triggersDataProvider(triggersDataProvider) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  shop::ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  shop::ISpecialOffersTriggersDataProvider& _triggersDataProvider;
};

class MinutesActivitySinceLastOfferCondition : public ConditionOf<EConditionType::MinutesActivitySinceLastOffer> {
 public:
  MinutesActivitySinceLastOfferCondition(shop::ISpecialOffersDebuggedDataProvider& debuggedDataProvider,
                                         IConditionDataComparer& comparer)
      : _debuggedDataProvider(debuggedDataProvider), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  shop::ISpecialOffersDebuggedDataProvider& _debuggedDataProvider;
  IConditionDataComparer& _comparer;
};

// An offer running now holds at once, whatever the comparison says; otherwise its
// show count is compared.
class ShowOfferCountCondition : public ConditionOf<EConditionType::ShowOfferCount> {
 public:
  ShowOfferCountCondition(shop::ISpecialOffersStateStorage& specialOffersStateStorage, IConditionDataComparer& comparer)
      : _specialOffersStateStorage(specialOffersStateStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  shop::ISpecialOffersStateStorage& _specialOffersStateStorage;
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

class LoseToPushOfferCondition : public ConditionOf<EConditionType::LoseToPushOffer> {
 public:
  LoseToPushOfferCondition(ILoseCounterStorage& loseCounterStorage, IConditionDataComparer& comparer)
      : _loseCounterStorage(loseCounterStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  ILoseCounterStorage& _loseCounterStorage;
  IConditionDataComparer& _comparer;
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

// The three in-level tools together.
class ToolsCountCondition : public ConditionOf<EConditionType::ToolsCount> {
 public:
  ToolsCountCondition(economy::ICurrencyStorage& currencyStorage, IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
  IConditionDataComparer& _comparer;
};

// The three pre-level boosters together.
class PreboostCountCondition : public ConditionOf<EConditionType::PreboosCount> {
 public:
  PreboostCountCondition(economy::ICurrencyStorage& currencyStorage, IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
  IConditionDataComparer& _comparer;
};

// Whole days since the last game.
class MissDateTimeCondition : public ConditionOf<EConditionType::MissDayCount> {
 public:
  MissDateTimeCondition(storage::IGameInfoStorage& gameInfoStorage, IConditionDataComparer& comparer)
      : _gameInfoStorage(gameInfoStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  storage::IGameInfoStorage& _gameInfoStorage;
  IConditionDataComparer& _comparer;
};

// Whole days of the day streak.
class DayStreakProgressCondition : public ConditionOf<EConditionType::DayStreakCount> {
 public:
  DayStreakProgressCondition(storage::IGameInfoStorage& gameInfoStorage, IConditionDataComparer& comparer)
      : _gameInfoStorage(gameInfoStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  storage::IGameInfoStorage& _gameInfoStorage;
  IConditionDataComparer& _comparer;
};

// String: a content label, downloaded already.
class HaveBundleCondition : public ConditionOf<EConditionType::HaveBundle> {
 public:
  explicit HaveBundleCondition(startup::ICommonFetchablesController& fetchablesController)
      : _fetchablesController(fetchablesController) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  startup::ICommonFetchablesController& _fetchablesController;
};

class SessionLevelWinCondition : public ConditionOf<EConditionType::SessionLevelWin> {
 public:
  SessionLevelWinCondition(IConditionsVirtualStorage& conditionsVirtualStorage, IConditionDataComparer& comparer)
      : _conditionsVirtualStorage(conditionsVirtualStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  IConditionsVirtualStorage& _conditionsVirtualStorage;
  IConditionDataComparer& _comparer;
};

// All purchases ever recorded.
class FirstBuyCondition : public ConditionOf<EConditionType::FirstBuy> {
 public:
  FirstBuyCondition(storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage, IConditionDataComparer& comparer)
      : _purchaseHistoryStorage(purchaseHistoryStorage), _comparer(comparer) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
  IConditionDataComparer& _comparer;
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

class QuestCompeteNumberCondition : public ConditionOf<EConditionType::QuestCompeteNumber> {
 public:
  explicit QuestCompeteNumberCondition(meta::IQuestCompletedProvider& questCompletedProvider)
      : _questCompletedProvider(questCompletedProvider) {}
  bool CheckCondition(const ConditionData& data) override;

 private:
  meta::IQuestCompletedProvider& _questCompletedProvider;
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
