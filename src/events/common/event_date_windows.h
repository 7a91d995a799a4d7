#pragma once
// An event's date windows: groups of its start rules that hold a CurrentDateTime rule
// "MoreThan" (the start) and one "LessThan" (the end), dates "MM/dd/yyyy HH:mm".

#include <cstdint>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "engine/core/date_time.h"

namespace app {
class ITimeParser;
}
namespace contracts {
class ICommonFetchablesController;
}

namespace events {

// A date that does not read counts as the minimum date.
engine::DateTime ParseDateOrMin(const app::ITimeParser& parser, const std::string& text);

// The last group, in configuration order, whose start has passed at `now` (a start equal
// to now has passed); the walk stops at the first start still ahead. Groups without a
// start are skipped. Null when none has passed.
const config::ConditionDataList* LastStartedDateWindow(const config::ConditionDataGroups& groups,
                                                       const app::ITimeParser& parser, engine::DateTime now);

// The current window (LastStartedDateWindow at `now`): its start, now when none has
// started; its end, the minimum date when none; its identity, the start text followed by
// the end text, "FirstStart" when none.
engine::DateTime DateWindowStart(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                 engine::DateTime now);
engine::DateTime DateWindowFinish(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                  engine::DateTime now);
std::string DateWindowId(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                         engine::DateTime now);

// The first window start, in configuration order, at or after now; now when none.
engine::DateTime NextDateWindowStart(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                                     engine::DateTime now);

// Value0 of the first Level rule of the groups, in order; 0 when none.
std::int32_t RequiredPlayerLevel(const config::ConditionDataGroups& groups);

// Whether one group's rules would all hold at `startData`, as far as dates, first start,
// player level ("MoreThan" or "LessThan") and content labels tell; other rules never hold.
bool StartRulesHoldAt(const config::ConditionDataGroups& groups, const app::ITimeParser& parser,
                      engine::DateTime startData, bool isFirstStart, std::int32_t playerLevel,
                      const contracts::ICommonFetchablesController* fetchables);

}  // namespace events
