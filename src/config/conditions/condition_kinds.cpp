/*
 * Answers rules from live facts: levels, streaks, purchases, dates and event states. Kinds built
 * on ComparedCondition only supply a number through Fact, and their base class passes it to the
 * shared comparer; the others override CheckCondition and decide for themselves. The event kinds
 * take a list of event objects at construction, index it by type or name, and look the rule's
 * String up in that index at each check. Nothing read from a service is kept between checks, so
 * each answer reflects the moment of the call.
 */
#include "config/conditions/condition_kinds.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "app/event_kinds.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/condition_parsing.h"
#include "config/conditions/conditions_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {

namespace {

// The first-start and start-count members are the events' own: each kind names its.
template <typename TEnum>
std::optional<TEnum> ParseEventMember(std::string_view text, app::EventMembers members) {
  // The name table is rebuilt on each call from the event kinds' members, so names and numbers
  // have no second list here that could drift from the first. ParseMember then does the matching.
  std::vector<EnumName<TEnum>> names;
  for (const app::EventMember& member : app::AllEventMembers(members))
    names.push_back({static_cast<TEnum>(member.value), member.name});
  return ParseMember(text, std::span<const EnumName<TEnum>>(names));
}

// Shared by both event reporter conditions. Null entries are skipped, and the map stores the plain
// pointers without owning them, so the reporters must outlive the condition.
EventConditionReporterMap MapReporters(const std::vector<IEventConditionReporter*>& reporters) {
  EventConditionReporterMap map;
  for (IEventConditionReporter* reporter : reporters) {
    if (!reporter) continue;
    const auto key = app::LauncherTypeName(reporter->EventId());
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!map.emplace(key, reporter).second)
      throw std::invalid_argument("Event condition reporters: two reporters for the event '" + key + "'");
  }
  return map;
}

// The match is exact, unlike the member names read by ParseEventMember: with a reporter under
// "BattlePass", the text "battlepass" finds nothing.
IEventConditionReporter* FindReporter(const EventConditionReporterMap& reporters, const std::string& eventId) {
  const auto it = reporters.find(eventId);
  return it == reporters.end() ? nullptr : it->second;
}

}  // namespace

std::optional<std::int32_t> LevelCondition::Fact(storage::IPlayerProgressStorage& playerProgressStorage,
                                                 const ConditionData&) {
  return playerProgressStorage.Level();
}

std::optional<std::int32_t> CohortCondition::Fact(ICohortController& cohortController, const ConditionData&) {
  // The cohort is compared by its number, so LessThan and MoreThan follow the numeric order of the
  // cohorts.
  return static_cast<std::int32_t>(cohortController.GetCurrentCohort());
}

std::optional<std::int32_t> WinStreakCondition::Fact(IWinCounterStorage& winCounterStorage, const ConditionData&) {
  return winCounterStorage.GetWinCount();
}

std::optional<std::int32_t> LoseStreakCondition::Fact(ILoseCounterStorage& loseCounterStorage, const ConditionData&) {
  return loseCounterStorage.GetLoseCount();
}

std::optional<std::int32_t> DesignChangeCondition::Fact(IDesignChangeCounterStorage& designChangeCounterStorage,
                                                        const ConditionData&) {
  return designChangeCounterStorage.GetDesignChangeCount();
}

// A String that is no date fails the rule before the clock is read. Both comparisons are strict,
// so at the exact moment named neither LessThan nor MoreThan holds.
bool CurrentDateTimeCondition::CheckCondition(const ConditionData& data) {
  engine::DateTime date;
  if (!_timeFacade.TryParse(data.String, date)) return false;
  const engine::DateTime now = _timeFacade.GetCurrentTime();
  switch (data.Comparer) {
    case ECompareType::LessThan: return now < date;
    case ECompareType::MoreThan: return now > date;
    default: return false;
  }
}

std::optional<std::int32_t> PurchaseOfferCountCondition::Fact(
    storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage, const ConditionData& data) {
  // String goes to the storage as it stands, untrimmed, to pick the offer whose purchases are
  // counted.
  return purchaseHistoryStorage.GetPurchaseCount(data.String);
}

bool OfferCooldownHoursCondition::CheckCondition(const ConditionData& data) {
  // For an offer bought 26 hours ago the hours component is 2, so "LessThan 3" holds again on the
  // second day, and "MoreThan 24" can never hold.
  const engine::TimeSpan sinceBought =
      _dateTimeProvider.GetCurrentTime() - _purchaseHistoryStorage.GetLastTimeBought(data.String);
  // The hours component, whole days dropped: designer data relies on it as it is.
  return _comparer.CheckValueCondition(sinceBought.Hours(), data);
}

// Indexes the events by type so that a check is a single lookup. The pointers are not owned and
// must stay valid as long as this condition; null entries are skipped.
IsFirstStartEventCondition::IsFirstStartEventCondition(std::vector<IFirstStartEvent*> firstStartEvents) {
  for (IFirstStartEvent* event : firstStartEvents) {
    if (!event) continue;
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!_firstStartEvents.emplace(event->FirstStartEventType(), event).second)
      throw std::invalid_argument("IsFirstStartEventCondition: two events of the first-start type " +
                                  std::to_string(static_cast<std::int32_t>(event->FirstStartEventType())));
  }
}

// Comparer plays no part here; Value0 alone selects the wanted state. A type that parses but has
// no event bound fails for both values, so "not started" does not hold for an event that is
// absent.
bool IsFirstStartEventCondition::CheckCondition(const ConditionData& data) {
  const auto type = ParseEventMember<EFirstStartEventType>(data.String, &app::EventKind::firstStart);
  if (!type) return false;
  const auto it = _firstStartEvents.find(*type);
  if (it == _firstStartEvents.end()) return false;
  switch (data.Value0) {
    case 1: return it->second->IsFirstStarted();
    case 0: return !it->second->IsFirstStarted();
    default: return false;
  }
}

std::optional<std::int32_t> LoseToPushOfferCondition::Fact(ILoseCounterStorage& loseCounterStorage,
                                                           const ConditionData&) {
  // Reads the session's count, where LoseStreakCondition reads GetLoseCount from the same storage;
  // the two kinds are not interchangeable.
  return loseCounterStorage.GetSessionLoseCount();
}

bool BuyToPushOfferAmountCondition::CheckCondition(const ConditionData& data) {
  const auto hours = ParseInt32(data.String);
  if (!hours) return false;
  // The cast comes before the minus sign because negating the smallest 32-bit integer would
  // overflow, while a double holds the result exactly. With "24" the window starts a day ago; with
  // "-5" it starts five hours from now.
  const engine::DateTime from = _dateTimeProvider.GetCurrentTime().AddHours(-static_cast<double>(*hours));
  return _comparer.CheckValueCondition(_purchaseHistoryStorage.GetPurchaseCountFromDate(from), data);
}

std::optional<std::int32_t> MissDateTimeCondition::Fact(storage::IGameInfoStorage& gameInfoStorage,
                                                        const ConditionData&) {
  // Only whole days count: a gap of 47 hours gives 1.
  return gameInfoStorage.TimeSinceLastGame().Days();
}

std::optional<std::int32_t> DayStreakProgressCondition::Fact(storage::IGameInfoStorage& gameInfoStorage,
                                                             const ConditionData&) {
  return gameInfoStorage.DayStreakTime().Days();
}

std::optional<std::int32_t> SessionLevelWinCondition::Fact(IConditionsVirtualStorage& conditionsVirtualStorage,
                                                           const ConditionData&) {
  return conditionsVirtualStorage.SessionLevelsCompleted();
}

std::optional<std::int32_t> FirstBuyCondition::Fact(storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage,
                                                    const ConditionData&) {
  // Called without an offer id, this counts purchases of everything, whereas
  // PurchaseOfferCountCondition passes the rule's String to count one offer.
  return purchaseHistoryStorage.GetPurchaseCount();
}

EventActiveCondition::EventActiveCondition(std::vector<IEventConditionReporter*> stateReporters)
    : _stateReporters(MapReporters(stateReporters)) {}

// Only String matters; Comparer and Value0 are not looked at, so a rule cannot ask for an event to
// be inactive through them.
bool EventActiveCondition::CheckCondition(const ConditionData& data) {
  IEventConditionReporter* reporter = FindReporter(_stateReporters, data.String);
  return reporter && reporter->IsActive();
}

EventTimeLeftCondition::EventTimeLeftCondition(std::vector<IEventConditionReporter*> stateReporters,
                                               IConditionDataComparer& comparer)
    : _stateReporters(MapReporters(stateReporters)), _comparer(comparer) {}

bool EventTimeLeftCondition::CheckCondition(const ConditionData& data) {
  IEventConditionReporter* reporter = FindReporter(_stateReporters, data.String);
  // The activity test comes first, so the time left is asked only of a running event and an
  // inactive one cannot pass a "LessThan" rule with a leftover or zero duration.
  if (!reporter || !reporter->IsActive()) return false;
  // Total hours cut toward zero; even the largest duration fits in 32 bits.
  const auto hours = static_cast<std::int32_t>(std::trunc(reporter->GetTimeLeft().TotalHours()));
  // With 59 minutes left hours is 0, so "LessThan 1" holds during the last hour; with 1 hour 59
  // minutes left it is 1 and that rule fails.
  return _comparer.CheckValueCondition(hours, data);
}

// Same indexing as for the first-start events: null entries are skipped, and the events are
// borrowed, so they must outlive this condition.
CountStartCondition::CountStartCondition(std::vector<ICountStartEvent*> countStartEvents) {
  for (ICountStartEvent* event : countStartEvents) {
    if (!event) continue;
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!_countStartEvents.emplace(event->CountEventType(), event).second)
      throw std::invalid_argument("CountStartCondition: two events of the count type " +
                                  std::to_string(static_cast<std::int32_t>(event->CountEventType())));
  }
}

bool CountStartCondition::CheckCondition(const ConditionData& data) {
  const auto type = ParseEventMember<ECountEventType>(data.String, &app::EventKind::startCount);
  if (!type) return false;
  const auto it = _countStartEvents.find(*type);
  if (it == _countStartEvents.end()) return false;
  const std::int32_t started = it->second->GetStartedEvent();
  // Decided here and not by the shared comparer, which would let Equal hold. With 3 starts and
  // Value0 3 no comparer holds; "MoreThan 2" is the way to ask for at least 3.
  switch (data.Comparer) {
    case ECompareType::LessThan: return started < data.Value0;
    case ECompareType::MoreThan: return started > data.Value0;
    default: return false;
  }
}

}  // namespace config
