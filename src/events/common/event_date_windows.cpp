/*
 * Reads date windows and start rules out of an event's condition groups. The start, finish and
 * identity of the current window all come from the same walk over the groups, so for equal
 * arguments they describe the same window. The next start is found by a separate walk, and the
 * full rule check tests each group against a proposed start date. Nothing is cached or sorted: the
 * order of the configuration decides.
 */
#include "events/common/event_date_windows.h"

#include "app/time_texts.h"
#include "contracts/fetchables/common_fetchables.h"

namespace events {

using config::ECompareType;
using config::EConditionType;

engine::DateTime ParseDateOrMin(const app::ITimeParser& parser, const std::string& text) {
  engine::DateTime date;
  return parser.TryParse(text, date) ? date : engine::DateTime::MinValue;
}

const config::ConditionDataList* LastStartedDateWindow(const config::ConditionDataGroups& groups,
                                                       const app::ITimeParser& parser, engine::DateTime now) {
  const config::ConditionDataList* passed = nullptr;
  for (const auto& group : groups) {
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    // The walk relies on starts written in ascending order. With starts 1, 5, 3 and now 4, it
    // keeps 1, stops at 5 and never looks at 3. A start that does not parse counts as the minimum
    // date, so it has passed.
    if (ParseDateOrMin(parser, start->String) > now) break;
    passed = &group;
  }
  return passed;
}

engine::DateTime DateWindowStart(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                 engine::DateTime now) {
  const auto* window = LastStartedDateWindow(groups, parser, now);
  if (!window) return now;
  // A window is returned only if it has a "MoreThan" line with text, which is why the line is
  // dereferenced without a test, here and in DateWindowId.
  return ParseDateOrMin(parser, config::FirstDateLine(*window, ECompareType::MoreThan)->String);
}

// With no window started this gives the minimum date while DateWindowStart gives now, so the pair
// spans no time.
engine::DateTime DateWindowFinish(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                  engine::DateTime now) {
  const auto* window = LastStartedDateWindow(groups, parser, now);
  // A window written without its end line ends at the minimum date: no run fits in it.
  const auto* end = window ? config::FirstDateLine(*window, ECompareType::LessThan) : nullptr;
  return end ? ParseDateOrMin(parser, end->String) : engine::DateTime::MinValue;
}

std::string DateWindowId(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                         engine::DateTime now) {
  const auto* window = LastStartedDateWindow(groups, parser, now);
  if (!window) return "FirstStart";
  // Without its end line a window is known by its start alone.
  const auto* end = config::FirstDateLine(*window, ECompareType::LessThan);
  // The configured texts are joined as written, so rewriting the same date in another form changes
  // the identity.
  return config::FirstDateLine(*window, ECompareType::MoreThan)->String + (end ? end->String : std::string());
}

engine::DateTime NextDateWindowStart(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                     engine::DateTime now) {
  for (const auto& group : groups) {
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    const engine::DateTime date = ParseDateOrMin(parser, start->String);
    // A start equal to now is accepted. The first match wins, not the nearest: starts 9 and 6 at
    // now 4 give 9. An unreadable date counts as the minimum and is passed over unless now is that
    // minimum too.
    if (!(date < now)) return date;
  }
  return now;
}

std::int32_t RequiredPlayerLevel(const config::ConditionDataGroups& groups) {
  // The comparer is not looked at, so a "LessThan" level rule counts as well if it comes first.
  for (const auto& group : groups)
    for (const auto& rule : group)
      if (rule.Condition == EConditionType::Level) return rule.Value0;
  return 0;
}

bool StartRulesHoldAt(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                      engine::DateTime startData, bool isFirstStart, std::int32_t playerLevel,
                      const contracts::ICommonFetchablesController* fetchables) {
  for (const auto& group : groups) {
    // A group without rules keeps this true and so holds at once, whereas an empty list of groups
    // gives false.
    bool all = true;
    for (const auto& rule : group) {
      engine::DateTime date;
      bool holds = false;
      switch (rule.Condition) {
        // The start is inclusive and the end exclusive: a window from 10 to 20 holds at 10 and 19
        // but not at 20. A date that does not parse fails its rule here instead of counting as the
        // minimum.
        case EConditionType::CurrentDateTime:
          if (rule.Comparer == ECompareType::MoreThan)
            holds = parser.TryParse(rule.String, date) && !(startData < date);
          else if (rule.Comparer == ECompareType::LessThan)
            holds = parser.TryParse(rule.String, date) && date > startData;
          break;
        case EConditionType::IsFirstStartEvent: holds = isFirstStart; break;
        // Both comparisons are strict: "MoreThan" 10 first holds at level 11.
        case EConditionType::Level:
          if (rule.Comparer == ECompareType::MoreThan)
            holds = playerLevel > rule.Value0;
          else if (rule.Comparer == ECompareType::LessThan)
            holds = playerLevel < rule.Value0;
          break;
        // Without a fetchables controller no label counts as loaded.
        case EConditionType::HaveBundle: holds = fetchables && fetchables->IsLabelLoaded(rule.String); break;
        default: break;
      }
      // One failed rule settles the group, and the walk goes on to the next group.
      if (!holds) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

}  // namespace events
