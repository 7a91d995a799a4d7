/*
 * Decides whether the money box may run and moves its saved state from one cycle to the next.
 * Decisions combine the storage with the configured terms; StartCycle and TryClearDebugData write
 * several fields inside one change scope. All progress lives in the storage, so the class keeps no
 * state of its own between calls.
 */
#include "events/money_box/model/money_box_cycle.h"

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "events/money_box/model/money_box_storage.h"
#include "storage/change_scope.h"

namespace events {

EShowedProgressType ReachedProgress(const IEventMoneyBoxStorage& storage, const IEventMoneyBoxDataProvider& data) {
  // The higher milestone is tested first, since an amount that reaches it normally holds the lower
  // one too.
  if (storage.HaveAccumulatedMoney(data.GetMilestone(EMilestoneType::Milestone2)))
    return EShowedProgressType::SecondMilestone;
  if (storage.HaveAccumulatedMoney(data.GetMilestone(EMilestoneType::Milestone1)))
    return EShowedProgressType::FirstMilestone;
  return EShowedProgressType::FirstStart;
}

bool EventMoneyBoxCycle::IsCooldownOver() const {
  const auto purchased = _storage.GetPurchasedDate();
  if (!purchased) return true;
  // Bought on 10 March at 15:00 with a BuyCDDay of 3, the box is free again from 13 March at 15:00
  // on.
  return _dateTimeProvider.GetCurrentTime() >= purchased->AddDays(_dataProvider.BuyCDDay());
}

bool EventMoneyBoxCycle::CheckAvailability() {
  const config::ConditionDataList* group = nullptr;
  // A debug start bypasses the start rules but not the cooldown below.
  const bool allowed = _storage.IsDebugStarted() || _conditions.CheckConditions(_dataProvider.GetConditions(), group);
  return allowed && IsCooldownOver();
}

bool EventMoneyBoxCycle::IsNewCycleDue() const {
  const auto ids = _storage.GetEventDateIds();
  const std::string saved = ids.empty() || ids.front().empty() ? "FirstStart" : ids.front();
  // With no id saved this is always true, because an empty saved id matches no run. A box shown
  // but not bought keeps its cycle.
  if (!_dataProvider.IsThisEventShowed(saved)) return true;
  return _storage.IsPurchased() && IsCooldownOver();
}

void EventMoneyBoxCycle::StartCycle() {
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetFirstStartCount(_storage.FirstStartCount() + 1);
  // Has to come before ResetPurchase, which clears the purchase this test relies on. An unbought
  // box takes its coins into the new cycle.
  if (_storage.IsPurchased()) _storage.ResetAccumulatedMoney();
  _storage.ResetPurchase();
  if (_cohorts) _storage.SetStartedCohortId(static_cast<std::int32_t>(_cohorts->GetCurrentCohort()));
  _storage.SetFirstShowDate(_dateTimeProvider.GetCurrentTime());
  _storage.SetEventDateId(_dataProvider.GetEventDateId());
  // Looked up after the cohort id is saved, because the lookup goes by that id; the milestones
  // read by ReachedProgress depend on it too.
  const CohortData* cohort = _dataProvider.GetCohortData();
  _storage.SetCoinsMultiplier(cohort ? cohort->CoinsMultiplier : 0);
  _storage.SetLastShowedProgress(ReachedProgress(_storage, _dataProvider));
}

// Moves one step per call: with both milestones reached from FirstStart, the first call gives
// FirstMilestone, the second SecondMilestone and the third returns false.
bool EventMoneyBoxCycle::TryAdvanceShownMilestone() {
  const auto shown = _storage.GetLastShowedProgress();
  const bool reached = (shown == EShowedProgressType::FirstStart &&
                        _storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone1))) ||
                       (shown == EShowedProgressType::FirstMilestone &&
                        _storage.HaveAccumulatedMoney(_dataProvider.GetMilestone(EMilestoneType::Milestone2)));
  if (!reached) return false;
  _storage.SetLastShowedProgress(static_cast<EShowedProgressType>(static_cast<std::int32_t>(shown) + 1));
  return true;
}

void EventMoneyBoxCycle::TryClearDebugData() {
  if (!_storage.IsDebugStarted()) return;
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetIsDebugStarted(false);
  // Without a saved id IsNewCycleDue reports a new cycle. The box's money and purchase are left
  // alone.
  _storage.SetEventDateId({});
  _storage.ClearFirstShowDate();
  _storage.SetCoinsMultiplier(0);
}

bool EventMoneyBoxConditionReporter::IsActive() const { return _storage.IsStarted(); }

engine::TimeSpan EventMoneyBoxConditionReporter::GetTimeLeft() const {
  return IsActive() ? engine::TimeSpan::MaxValue : engine::TimeSpan::Zero;
}

}  // namespace events
