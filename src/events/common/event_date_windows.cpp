#include "events/common/event_date_windows.h"

#include "app/time_texts.h"

namespace events {

using config::ECompareType;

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
    if (ParseDateOrMin(parser, start->String) > now) break;
    passed = &group;
  }
  return passed;
}

std::vector<std::string> CheckDateWindows(const config::ConditionDataGroups& groups, const app::ITimeParser& parser) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& group = groups[i];
    const auto* start = config::FirstDateLine(group, ECompareType::MoreThan);
    if (!start || start->String.empty()) continue;
    const std::string field = "_conditionDatas[" + std::to_string(i) + "]";
    engine::DateTime startDate;
    if (!parser.TryParse(start->String, startDate)) {
      problems.push_back(field + " start \"" + start->String + "\" is not a date \"MM/dd/yyyy HH:mm\"");
      continue;
    }
    const auto* end = config::FirstDateLine(group, ECompareType::LessThan);
    engine::DateTime endDate;
    if (!end || !parser.TryParse(end->String, endDate)) {
      problems.push_back(field + " has no end date \"MM/dd/yyyy HH:mm\" after its start \"" + start->String + "\"");
      continue;
    }
    if (!(startDate < endDate))
      problems.push_back(field + " ends \"" + end->String + "\" before it starts \"" + start->String + "\"");
  }
  return problems;
}

}  // namespace events
