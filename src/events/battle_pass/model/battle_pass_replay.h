#pragma once
// What the main window replays when it opens: the points won since it last showed the
// track, filled into the bar one step at a time, and whether a step was opened, which
// moves the lock marker on. Worked out from the progress last shown and the progress
// now, so the window only plays it.

#include <cstdint>
#include <vector>

#include "events/battle_pass/model/battle_pass_season.h"

namespace events {

// The points step `step` needs; 0 for a step the table lacks.
std::int32_t StepPointsAt(const std::vector<std::int32_t>& stepPoints, std::int32_t step);

// The maximum a bar at rest shows for `points` of a step needing `maximum`: a full
// step reads against the next step's points (`nextStep`), or against itself when there
// is none, so a finished season shows a full bar.
std::int32_t RestingBarMaximum(const std::vector<std::int32_t>& stepPoints, std::int32_t points, std::int32_t maximum,
                               std::int32_t nextStep);

// One fill of the bar: step `Step` from `Begin` to `End` points of `Max`.
struct BattlePassBarFill {
  std::int32_t Step = 0;
  std::int32_t Begin = 0;
  std::int32_t End = 0;
  std::int32_t Max = 0;
  bool operator==(const BattlePassBarFill&) const = default;
};

struct BattlePassReplay {
  std::vector<BattlePassBarFill> Fills;
  // The bar at rest after the fills.
  std::int32_t RestPoints = 0;
  std::int32_t RestMax = 0;
  // The lock marker's place among the strip's columns before and after.
  std::int32_t LockerFrom = 0;
  std::int32_t LockerTo = 0;
  // A step was opened: the trail, the marker's unlocking and the "step opened" banner.
  bool StepOpened = false;
};

BattlePassReplay PlanReplay(const BattlePassProgressModel& previous, const BattlePassProgressModel& current,
                            const std::vector<std::int32_t>& stepPoints, bool complete);

// The step whose rewards show as reached before the replay (a complete season counts
// its last step reached too).
inline std::int32_t OpenStepBeforeReplay(const BattlePassProgressModel& previous, bool complete) {
  return previous.CurrentStep + (complete ? 1 : 0);
}

}  // namespace events
