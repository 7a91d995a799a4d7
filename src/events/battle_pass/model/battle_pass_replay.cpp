/*
 * Works out, without any state, how the track's bar and lock marker move from the progress last
 * shown to the current one. A step outside the points table needs 0 points, so the index is never
 * out of range.
 */
#include "events/battle_pass/model/battle_pass_replay.h"

namespace events {

std::int32_t StepPointsAt(const std::vector<std::int32_t>& stepPoints, std::int32_t step) {
  if (step < 0 || step >= static_cast<std::int32_t>(stepPoints.size())) return 0;
  return stepPoints[static_cast<std::size_t>(step)];
}

std::int32_t RestingBarMaximum(const std::vector<std::int32_t>& stepPoints, std::int32_t points, std::int32_t maximum,
                               std::int32_t nextStep) {
  // With steps of 5 and 10 points, a full 5 rests against 10, while a full last step of 10 rests
  // against itself.
  if (points != maximum) return maximum;
  if (nextStep >= 0 && nextStep < static_cast<std::int32_t>(stepPoints.size()))
    return StepPointsAt(stepPoints, nextStep);
  return points;
}

BattlePassReplay PlanReplay(const BattlePassProgressModel& previous, const BattlePassProgressModel& current,
                            const std::vector<std::int32_t>& stepPoints, bool complete) {
  BattlePassReplay replay;
  // With step points 5, 10, 20, 30, going from step 1 with 3 points to step 3 with 2 gives 3 to 10
  // of 10, 0 to 20 of 20, then 0 to 2 of 30.
  for (std::int32_t step = previous.CurrentStep; step <= current.CurrentStep; ++step) {
    const std::int32_t max = StepPointsAt(stepPoints, step);
    replay.Fills.push_back({step, step == previous.CurrentStep ? previous.Points : 0,
                            step == current.CurrentStep ? current.Points : max, max});
  }
  replay.RestPoints = current.Points;
  replay.RestMax = RestingBarMaximum(stepPoints, current.Points, StepPointsAt(stepPoints, current.CurrentStep),
                                     current.CurrentStep + 1);
  replay.LockerFrom = complete && previous.NextStep > 1 ? previous.NextStep + 1 : previous.NextStep;
  replay.LockerTo = current.NextStep + (complete ? 1 : 0);
  replay.StepOpened = complete ? current.NextStep > previous.NextStep : current.CurrentStep > previous.CurrentStep;
  return replay;
}

}  // namespace events
