#pragma once
// An event's date windows: groups of its start rules that hold a CurrentDateTime rule
// "MoreThan" (the start) and one "LessThan" (the end), dates "MM/dd/yyyy HH:mm".

#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "engine/core/date_time.h"

namespace app {
class ITimeParser;
}

namespace events {

// A date that does not read counts as the minimum date.
engine::DateTime ParseDateOrMin(const app::ITimeParser& parser, const std::string& text);

// The last group, in configuration order, whose start has passed at `now` (a start equal
// to now has passed); the walk stops at the first start still ahead. Groups without a
// start are skipped. Null when none has passed.
const config::ConditionDataList* LastStartedDateWindow(const config::ConditionDataGroups& groups,
                                                       const app::ITimeParser& parser, engine::DateTime now);

// What makes the windows unfit, each naming the group ("_conditionDatas[2]"): a start
// that is no date, a start without an end that reads, an end not after its start.
std::vector<std::string> CheckDateWindows(const config::ConditionDataGroups& groups, const app::ITimeParser& parser);

}  // namespace events
