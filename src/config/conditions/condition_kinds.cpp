#include "config/conditions/condition_kinds.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "config/cohorts.h"
#include "config/conditions/conditions_storage.h"
#include "economy/currency.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/quests/quest_completed_provider.h"
#include "shop/special_offers_providers.h"
#include "shop/special_offers_state_storage.h"
#include "startup/common_fetchables.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// A whole 32-bit number with an optional sign, spaces around it allowed.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

template <typename TEnum>
struct EnumName {
  TEnum Value;
  std::string_view Name;
};

// A member named in any letter case, or a member's number.
template <typename TEnum, std::size_t N>
std::optional<TEnum> ParseMember(std::string_view text, const std::array<EnumName<TEnum>, N>& members) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '+' || first == '-') {
    const auto number = ParseInt32(text);
    if (!number) return std::nullopt;
    for (const auto& member : members)
      if (static_cast<std::int32_t>(member.Value) == *number) return member.Value;
    return std::nullopt;
  }
  for (const auto& member : members)
    if (EqualsIgnoreCase(member.Name, text)) return member.Value;
  return std::nullopt;
}

constexpr std::array<EnumName<EFirstStartEventType>, 7> FirstStartEventTypes{{
    {EFirstStartEventType::EventDuck, "EventDuck"},
    {EFirstStartEventType::EventChain, "EventChain"},
    {EFirstStartEventType::EventCompetition, "EventCompetition"},
    {EFirstStartEventType::EventStoryProgress, "EventStoryProgress"},
    {EFirstStartEventType::EventBattlePass, "EventBattlePass"},
    {EFirstStartEventType::EventDoubleCoins, "EventDoubleCoins"},
    {EFirstStartEventType::EventTrain, "EventTrain"},
}};

constexpr std::array<EnumName<ECountEventType>, 1> CountEventTypes{{
    {ECountEventType::EventRoom, "EventRoom"},
}};

std::optional<economy::ECurrencyType> ParseCurrency(std::string_view text) {
  std::array<EnumName<economy::ECurrencyType>, economy::AllCurrencyTypes.size()> members{};
  for (std::size_t i = 0; i < members.size(); ++i)
    members[i] = {economy::AllCurrencyTypes[i].Type, economy::AllCurrencyTypes[i].Name};
  return ParseMember(text, members);
}

// A decimal number with a point, as prices are written in configuration: spaces around
// it, a leading or trailing sign or parentheses for a negative number, comma group
// separators in the whole part, a fraction, an exponent; "Infinity" and "NaN" too.
// Rounded once, straight to single precision.
std::optional<float> ParsePrice(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = negative != (text.front() == '-');
    text = Trim(text.substr(1));
  } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
    negative = negative != (text.back() == '-');
    text = Trim(text.substr(0, text.size() - 1));
  }
  if (EqualsIgnoreCase(text, "Infinity")) return negative ? -INFINITY : INFINITY;
  if (EqualsIgnoreCase(text, "NaN")) return NAN;

  std::string digits;
  std::size_t i = 0;
  bool anyDigit = false;
  // Whole part: digits, and group separators after the first digit.
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit))) {
    if (text[i] != ',') {
      digits += text[i];
      anyDigit = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    digits += '.';
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digits += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    digits += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
    const std::size_t exponentStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    if (i == exponentStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  float value = 0.0f;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return negative ? -value : value;
}

bool ComparePrice(float price, const ConditionData& data) {
  const auto operand = ParsePrice(data.String);
  if (!operand) return false;
  switch (data.Comparer) {
    case ECompareType::LessThan: return price < *operand;
    case ECompareType::MoreThan: return price > *operand;
    case ECompareType::Equal: return price == *operand;
  }
  return false;
}

// Sums of balances wrap around like any 32-bit sum.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b, std::int32_t c) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b) +
                                   static_cast<std::uint32_t>(c));
}

EventConditionReporterMap MapReporters(const std::vector<IEventConditionReporter*>& reporters) {
  EventConditionReporterMap map;
  for (IEventConditionReporter* reporter : reporters) {
    if (!reporter) continue;
    const auto key = meta::LauncherTypeName(reporter->EventId());
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!map.emplace(key, reporter).second)
      throw std::invalid_argument("Event condition reporters: two reporters for the event '" + key + "'");
  }
  return map;
}

IEventConditionReporter* FindReporter(const EventConditionReporterMap& reporters, const std::string& eventId) {
  const auto it = reporters.find(eventId);
  return it == reporters.end() ? nullptr : it->second;
}

}  // namespace

bool CurrencyCondition::CheckCondition(const ConditionData& data) {
  const auto type = ParseCurrency(data.String);
  if (!type) return false;
  return _comparer.CheckValueCondition(_currencyStorage.GetCurrency(*type), data);
}

bool LevelCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_playerProgressStorage.Level(), data);
}

bool CohortCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(static_cast<std::int32_t>(_cohortController.GetCurrentCohort()), data);
}

bool WinStreakCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_winCounterStorage.GetWinCount(), data);
}

bool LoseStreakCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_loseCounterStorage.GetLoseCount(), data);
}

bool DesignChangeCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_designChangeCounterStorage.GetDesignChangeCount(), data);
}

bool LastOfferIsPurchasedCondition::CheckCondition(const ConditionData& data) {
  bool purchased = false;
  if (const auto offerID = _specialOffersStateStorage.GetLastOfferShown()) {
    purchased = _purchaseHistoryStorage.GetLastTimeBought(*offerID) >=
                _specialOffersStateStorage.GetLastTimeOfferShown(*offerID);
  }
  return data.Value0 >= 1 ? purchased : !purchased;
}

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

bool PurchaseOfferCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_purchaseHistoryStorage.GetPurchaseCount(data.String), data);
}

bool OfferCooldownHoursCondition::CheckCondition(const ConditionData& data) {
  const engine::TimeSpan sinceBought =
      _dateTimeProvider.GetCurrentTime() - _purchaseHistoryStorage.GetLastTimeBought(data.String);
  // The hours component, whole days dropped: designer data relies on it as it is.
  return _comparer.CheckValueCondition(sinceBought.Hours(), data);
}

bool RequiredQuestCondition::CheckCondition(const ConditionData& data) {
  return _questCompletedProvider.IsQuestCompleted(data.Value0);
}

bool FeedbackCooldownDaysCondition::CheckCondition(const ConditionData& data) {
  if (data.Comparer != ECompareType::MoreThan) return false;
  const engine::DateTime readyTime = _feedbackStateStorage.LastShowTime().AddDays(static_cast<double>(data.Value0));
  return _dateTimeProvider.GetCurrentTime() > readyTime;
}

bool FeedbackShownCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_feedbackStateStorage.ShownCount(), data);
}

bool TakePreboostFailCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_takePreboostVirtualStorage.FailCount(), data);
}

bool TakePreboostRefuseCountCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_takePreboostVirtualStorage.GetClosingCount(), data);
}

bool MaxCheckCondition::CheckCondition(const ConditionData& data) {
  const float price = _debuggedDataProvider.GetMaxCheck(_triggersDataProvider.TriggersData()._maxCheckCountPerBuy);
  return ComparePrice(price, data);
}

bool AverageCheckCondition::CheckCondition(const ConditionData& data) {
  const float price = _debuggedDataProvider.GetAvgCheck(_triggersDataProvider.TriggersData()._avgCheckCountPerBuy);
  return ComparePrice(price, data);
}

bool MinutesActivitySinceLastOfferCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_debuggedDataProvider.GetActivityInMinutes(), data);
}

bool ShowOfferCountCondition::CheckCondition(const ConditionData& data) {
  for (const auto& offer : _specialOffersStateStorage.GetStoredOffers())
    if (offer.OfferID == data.String) return true;
  return _comparer.CheckValueCondition(_specialOffersStateStorage.GetShowOfferCount(data.String), data);
}

IsFirstStartEventCondition::IsFirstStartEventCondition(std::vector<IFirstStartEvent*> firstStartEvents) {
  for (IFirstStartEvent* event : firstStartEvents) {
    if (!event) continue;
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!_firstStartEvents.emplace(event->FirstStartEventType(), event).second)
      throw std::invalid_argument("IsFirstStartEventCondition: two events of the first-start type " +
                                  std::to_string(static_cast<std::int32_t>(event->FirstStartEventType())));
  }
}

bool IsFirstStartEventCondition::CheckCondition(const ConditionData& data) {
  const auto type = ParseMember(data.String, FirstStartEventTypes);
  if (!type) return false;
  const auto it = _firstStartEvents.find(*type);
  if (it == _firstStartEvents.end()) return false;
  switch (data.Value0) {
    case 1: return it->second->IsFirstStarted();
    case 0: return !it->second->IsFirstStarted();
    default: return false;
  }
}

bool LoseToPushOfferCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_loseCounterStorage.GetSessionLoseCount(), data);
}

bool BuyToPushOfferAmountCondition::CheckCondition(const ConditionData& data) {
  const auto hours = ParseInt32(data.String);
  if (!hours) return false;
  const engine::DateTime from = _dateTimeProvider.GetCurrentTime().AddHours(-static_cast<double>(*hours));
  return _comparer.CheckValueCondition(_purchaseHistoryStorage.GetPurchaseCountFromDate(from), data);
}

bool ToolsCountCondition::CheckCondition(const ConditionData& data) {
  using economy::ECurrencyType;
  const std::int32_t total = WrappingSum(_currencyStorage.GetCurrency(ECurrencyType::Tool1),
                                         _currencyStorage.GetCurrency(ECurrencyType::Tool2),
                                         _currencyStorage.GetCurrency(ECurrencyType::Tool3));
  return _comparer.CheckValueCondition(total, data);
}

bool PreboostCountCondition::CheckCondition(const ConditionData& data) {
  using economy::ECurrencyType;
  const std::int32_t total = WrappingSum(_currencyStorage.GetCurrency(ECurrencyType::PreBoost1),
                                         _currencyStorage.GetCurrency(ECurrencyType::PreBoost2),
                                         _currencyStorage.GetCurrency(ECurrencyType::PreBoost3));
  return _comparer.CheckValueCondition(total, data);
}

bool MissDateTimeCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_gameInfoStorage.TimeSinceLastGame().Days(), data);
}

bool DayStreakProgressCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_gameInfoStorage.DayStreakTime().Days(), data);
}

bool HaveBundleCondition::CheckCondition(const ConditionData& data) {
  return _fetchablesController.IsLabelLoaded(data.String);
}

bool SessionLevelWinCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_conditionsVirtualStorage.SessionLevelsCompleted(), data);
}

bool FirstBuyCondition::CheckCondition(const ConditionData& data) {
  return _comparer.CheckValueCondition(_purchaseHistoryStorage.GetPurchaseCount(), data);
}

EventActiveCondition::EventActiveCondition(std::vector<IEventConditionReporter*> stateReporters)
    : _stateReporters(MapReporters(stateReporters)) {}

bool EventActiveCondition::CheckCondition(const ConditionData& data) {
  IEventConditionReporter* reporter = FindReporter(_stateReporters, data.String);
  return reporter && reporter->IsActive();
}

EventTimeLeftCondition::EventTimeLeftCondition(std::vector<IEventConditionReporter*> stateReporters,
                                               IConditionDataComparer& comparer)
    : _stateReporters(MapReporters(stateReporters)), _comparer(comparer) {}

bool EventTimeLeftCondition::CheckCondition(const ConditionData& data) {
  IEventConditionReporter* reporter = FindReporter(_stateReporters, data.String);
  if (!reporter || !reporter->IsActive()) return false;
  // Total hours cut toward zero; even the largest duration fits in 32 bits.
  const auto hours = static_cast<std::int32_t>(std::trunc(reporter->GetTimeLeft().TotalHours()));
  return _comparer.CheckValueCondition(hours, data);
}

bool QuestCompeteNumberCondition::CheckCondition(const ConditionData& data) {
  return _questCompletedProvider.IsQuestCompletedPreviously(data.Value0);
}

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
  const auto type = ParseMember(data.String, CountEventTypes);
  if (!type) return false;
  const auto it = _countStartEvents.find(*type);
  if (it == _countStartEvents.end()) return false;
  const std::int32_t started = it->second->GetStartedEvent();
  switch (data.Comparer) {
    case ECompareType::LessThan: return started < data.Value0;
    case ECompareType::MoreThan: return started > data.Value0;
    default: return false;
  }
}

}  // namespace config
