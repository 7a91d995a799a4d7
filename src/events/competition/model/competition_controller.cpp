/*
 * Turns the saved finish times into a deadline for the current state and moves the run from state
 * to state. The clock compares that deadline with the time on updates, once BriefingComplete has
 * switched it on, and raises OnTimeIsUp; the state machine answers that signal, the beginning of a
 * briefing and its own Initialize with a step. Stage, state, times and flags live in the storage
 * record, so both classes read the same values and a restart resumes from them. SetState saves
 * before it raises OnEventStateChange, and StartEvent and EndEvent group their writes in a change
 * scope.
 */
#include "events/competition/model/competition_controller.h"

#include <algorithm>

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "economy/currencies/currency.h"
#include "events/competition/model/competition_config.h"
#include "storage/change_scope.h"

namespace events {

using S = EEventCompetitionState;

// ---- clock ----

engine::DateTime EventCompetitionTimeController::GetTimeForState(std::int32_t stage,
                                                                 EEventCompetitionState state) const {
  // Stage 0 shares one deadline, the finish time, and the second stage uses it until scoring ends.
  // The test flag turns it into the minimum date, so it counts as long past.
  if ((stage == 0 && state != S::FirstStageEventEnded) || state == S::SecondStageStart ||
      state == S::SecondStageScoring)
    return _storage.TestTimeIsUp() ? engine::DateTime::MinValue : _storage.EventFinishTime();
  if (state == S::SecondStageCalculatingScores) return _storage.CalculatingScoresFinishTime();
  if (state == S::SecondStageRewarding) return engine::DateTime::MaxValue;
  // Left for FirstStageEventEnded and for first-stage states saved with a later stage: their
  // deadline has always passed.
  return engine::DateTime::MinValue;
}

double EventCompetitionTimeController::GetPureTimeLeft() const {
  if (_storage.TestTimeIsUp()) return 0.0;
  return std::max(0.0, (_storage.EventFinishTime() - _clock.GetCurrentTime()).TotalSeconds());
}

double EventCompetitionTimeController::GetStateTimeLeft(std::int32_t stage, EEventCompetitionState state) const {
  // A deadline of the minimum date would give a huge negative span; clamping makes it 0.
  return std::max(0.0, (GetTimeForState(stage, state) - _clock.GetCurrentTime()).TotalSeconds());
}

EEventCompetitionState EventCompetitionTimeController::GetAfterScoringStateByTime() const {
  // The time decides only for a run in scoring; SecondStageStart here just means there is no such
  // answer.
  if (_storage.EventState() != S::SecondStageScoring) return S::SecondStageStart;
  const engine::DateTime now = _clock.GetCurrentTime();
  // With a finish at 12:00 and 30 minutes of calculation, 11:59 gives scoring, 12:00 to 12:29
  // calculating and 12:30 rewarding.
  if (now < _storage.EventFinishTime()) return S::SecondStageScoring;
  if (now < _storage.CalculatingScoresFinishTime()) return S::SecondStageCalculatingScores;
  return S::SecondStageRewarding;
}

bool EventCompetitionTimeController::StateTimeElapsed(std::int32_t stage, EEventCompetitionState state) const {
  // Strictly later: at the exact deadline the state still holds. SecondStageRewarding, whose
  // deadline is the maximum date, elapses only through the test flag.
  return _storage.TestTimeIsUp() || _clock.GetCurrentTime() > GetTimeForState(stage, state);
}

void EventCompetitionTimeController::Check(bool forced) {
  if (!_storage.EventRunning()) return;
  if (!_updateTimer && !forced) return;
  if (!StateTimeElapsed(_storage.CurrentStage(), _storage.EventState())) return;
  // Cleared before the signal, so one simulated timeout makes one step; left set, the next check
  // would find the new state elapsed as well.
  _storage.SetTestTimeIsUp(false);
  OnTimeIsUp.Raise();
}

// ---- state machine ----

EventCompetitionController::EventCompetitionController(
    IEventCompetitionStorage& storage, economy::ICurrencyStorage& currency, IEventCompetitionConfigProvider& config,
    config::IConditionsChecker& conditions, IEventCompetitionTimeController& clock,
    IEventCompetitionBriefingController& briefings, IEventCompetitionPanel& panel, app::IDateTimeProvider& dateTime,
    storage::IStorageTransactions& transactions)
    : _storage(storage),
      _currency(currency),
      _config(config),
      _conditions(conditions),
      _clock(clock),
      _briefings(briefings),
      _panel(panel),
      _dateTime(dateTime),
      _transactions(transactions) {
  _subscriptions += _briefings.OnBriefingInit.Subscribe([this](S) { TrySetNextEventStateInBriefing(); });
  _subscriptions += _briefings.OnBriefingEnd.Subscribe([this](S state) { OnEventBriefingEnded.Raise(state); });
  _subscriptions += _clock.OnTimeIsUp.Subscribe([this] { HandleTimeIsUp(); });
}

void EventCompetitionController::Dispose() {
  // Incoming subscriptions go first, so no briefing or clock signal starts a step while the own
  // events are being emptied.
  _subscriptions.Clear();
  OnEventStart.Clear();
  OnSecondStageStart.Clear();
  OnEventBriefingEnded.Clear();
  OnEventFinish.Clear();
  OnEventStateChange.Clear();
}

bool EventCompetitionController::StateElapsed() const {
  return _clock.StateTimeElapsed(_storage.CurrentStage(), _storage.EventState());
}

void EventCompetitionController::Initialize() { HandleEventStateTimeOutOnStartup(); }

// A run whose time ran out while the game was closed is settled as the home scene starts.
void EventCompetitionController::HandleEventStateTimeOutOnStartup() {
  if (_storage.EventDateId().empty() || !_storage.EventRunning() || !StateElapsed()) return;
  switch (_storage.EventState()) {
    case S::SecondStageScoring:
      // If the calculation is still going on, the state stays at scoring and a later briefing or
      // clock check takes it to calculating.
      if (_clock.GetAfterScoringStateByTime() == S::SecondStageRewarding) {
        // Points still pending from levels are dropped with the calculation over.
        const storage::ChangeScope change = _transactions.Begin();
        SetState(S::SecondStageRewarding);
        _storage.SetReceivedScores(0);
      }
      break;
    case S::FirstStageStart: {
      const storage::ChangeScope change = _transactions.Begin();
      SetState(S::FirstStageEventEnded);
      // Must come before TryStartNewEvent, which refuses while a run is marked as running.
      EndEvent();
      TryStartNewEvent();
      break;
    }
    default: break;
  }
}

bool EventCompetitionController::TryStartNewEvent() {
  if (_storage.EventRunning()) return false;
  // One run per window: the id of the last run stays saved after its end, so the same window
  // cannot start a second one.
  if (!_storage.EventDateId().empty() && _storage.EventDateId() == _config.GetEventDateId()) return false;
  if (!_config.CanStartRuns()) return false;
  const config::ConditionDataList* holding = nullptr;
  if (!_conditions.CheckConditions(_config.GetConditions(), holding)) return false;
  // The first run lasts EventTimeH hours from now, whatever is left of the window. Later runs end
  // with the window and therefore have to pass the two checks below.
  if (_storage.StartCount() == 0) {
    StartEvent(_config.GetEventTimeH(), true);
    return true;
  }
  const engine::DateTime now = _dateTime.GetCurrentTime();
  // A long first run may reach into the next window; a window that began before that run's finish
  // is skipped.
  if (_config.GetStartDate() < _storage.EventFinishTime()) return false;
  // With a minimum of 24 hours and a window ending Friday 12:00, Thursday 12:00 still starts a run
  // and 12:01 does not.
  if (now.AddHours(_config.GetEventFirstStageMinTimeH()) <= _config.GetFinishDate()) {
    StartEvent(0, false);
    return true;
  }
  return false;
}

void EventCompetitionController::ForceStartDebugEvent(std::int32_t eventTimeH) {
  const storage::ChangeScope change = _transactions.Begin();
  _storage.SetIsDebugStarted(true);
  StartEvent(eventTimeH, true);
}

void EventCompetitionController::StartEvent(std::int32_t eventTimeH, bool fixedLength) {
  const engine::DateTime now = _dateTime.GetCurrentTime();
  // Read before the record is overwritten. The previous run may have stopped in this same state,
  // and then no state change is reported.
  const bool wasStart = _storage.EventState() == S::FirstStageStart;
  {
    // One change: a kill leaves no half-started run.
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetStartCount(_storage.StartCount() + 1);
    _storage.SetEventRunning(true);
    _storage.SetCurrentStage(0);
    _storage.SetProgress(0);
    _storage.SetLastSeenPlace(-1);
    _storage.SetCurrentPlace(-1);
    _storage.SetReceivedScores(0);
    _storage.SetScoresReceivedInCurrentLevel(0);
    _storage.SetFinalCutsceneShown(false);
    _storage.SetFinalRewardReceived(false);
    _storage.SetEventDateId(_config.GetEventDateId());
    _storage.SetEventStartTime(now);
    engine::DateTime finish = fixedLength ? now.AddHours(eventTimeH) : _config.GetFinishDate();
    if (finish == engine::DateTime::MinValue) finish = now.AddHours(eventTimeH);
    _storage.SetEventFinishTime(finish);
    // Measured from the finish, not from now: a finish at 12:00 with 30 minutes gives 12:30.
    _storage.SetCalculatingScoresFinishTime(finish.AddMinutes(_config.GetSecondStageScoreCalculationTimeMin()));
    _currency.SetCurrency(economy::ECurrencyType::CompetitionEventScore, 0);
    // Written directly instead of through SetState, which would raise the change inside this
    // scope; listeners are told after the block.
    _storage.SetEventState(S::FirstStageStart);
  }
  if (!wasStart) OnEventStateChange.Raise(S::FirstStageStart);
  OnEventStart.Raise();
}

void EventCompetitionController::SetState(EEventCompetitionState state) {
  if (_storage.EventState() == state) return;
  _storage.SetEventState(state);
  OnEventStateChange.Raise(state);
}

void EventCompetitionController::EndEvent() {
  {
    const storage::ChangeScope change = _transactions.Begin();
    // State, date id and finish time are kept: OnEventFinish passes the state on, and
    // TryStartNewEvent compares the other two.
    _storage.SetEventRunning(false);
    _storage.SetIsDebugStarted(false);
  }
  OnEventFinish.Raise(_storage.EventState());
}

void EventCompetitionController::TrySetNextEventStateInBriefing() {
  if (!_storage.EventRunning()) return;
  const bool elapsed = StateElapsed();
  switch (_storage.EventState()) {
    case S::FirstStageStart: SetState(elapsed ? S::FirstStageEventEnded : S::FirstStageScoring); break;
    case S::FirstStageScoring:
      // Points are checked before the deadline, so a player who reached the score is rewarded even
      // when this briefing begins after the finish.
      if (_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore) >=
          _config.GetRequiredScoresForFirstStage())
        SetState(S::FirstStageRewarding);
      else if (elapsed)
        SetState(S::FirstStageEventEnded);
      break;
    case S::FirstStageRewarding: {
      // The second stage needs its minimum time before the finish: with 6 hours and a finish at
      // 18:00, 12:00 qualifies and 12:01 ends the run.
      const bool secondStage =
          !_storage.TestTimeIsUp() &&
          _dateTime.GetCurrentTime().AddHours(_config.GetEventSecondStageMinTimeH()) <= _storage.EventFinishTime();
      if (secondStage) {
        // Raised before the writes, so listeners still read stage 0 and FirstStageRewarding.
        OnSecondStageStart.Raise();
        const storage::ChangeScope change = _transactions.Begin();
        _storage.SetCurrentStage(_storage.CurrentStage() + 1);
        SetState(S::SecondStageStart);
      } else {
        SetState(S::FirstStageEventEnded);
      }
      break;
    }
    case S::SecondStageStart: SetState(elapsed ? S::FirstStageEventEnded : S::SecondStageScoring); break;
    case S::SecondStageScoring:
      if (elapsed) SetState(S::SecondStageCalculatingScores);
      break;
    // No briefing leaves this state; HandleTimeIsUp does, once the calculation time has passed.
    case S::SecondStageCalculatingScores: break;
    case S::SecondStageRewarding:
      // Both flags are required; until then each briefing leaves the run in this state and
      // running.
      if (_storage.FinalCutsceneShown() && _storage.FinalRewardReceived()) EndEvent();
      break;
    case S::FirstStageEventEnded: EndEvent(); break;
  }
}

void EventCompetitionController::HandleTimeIsUp() {
  if (_storage.CurrentStage() == 0) {
    _panel.AllowShowing(false);
    _panel.ForceHide();
    SetState(S::FirstStageEventEnded);
    // FirstStageEventEnded counts as elapsed at once, so a running timer would raise the signal
    // again on every update. The next briefing ends the run.
    _clock.AllowUpdateTimer(false);
    return;
  }
  switch (_storage.EventState()) {
    case S::SecondStageScoring:
      // One step per signal: if the calculation time is over too, the next check raises the signal
      // again and leads to rewarding.
      SetState(S::SecondStageCalculatingScores);
      _panel.ForceUpdatePanel(_storage.CurrentStage(), _storage.EventState());
      break;
    case S::SecondStageCalculatingScores:
      SetState(S::SecondStageRewarding);
      _panel.ForceUpdatePanel(_storage.CurrentStage(), _storage.EventState());
      break;
    // SecondStageStart, for one, is left to the next briefing; stopping the timer keeps the signal
    // from repeating until then.
    default: _clock.AllowUpdateTimer(false); break;
  }
}

bool EventCompetitionController::TryChangeDebugEventEventFinishTime(std::int32_t eventTimeH) {
  const S state = _storage.EventState();
  // In these states the finish time no longer decides what comes next, so moving it is refused.
  if (state == S::SecondStageCalculatingScores || state == S::SecondStageRewarding || state == S::FirstStageEventEnded)
    return false;
  const storage::ChangeScope change = _transactions.Begin();
  const engine::DateTime finish = _dateTime.GetCurrentTime().AddHours(eventTimeH);
  _storage.SetEventFinishTime(finish);
  _storage.SetCalculatingScoresFinishTime(finish.AddMinutes(_config.GetSecondStageScoreCalculationTimeMin()));
  return true;
}

void EventCompetitionController::LaunchBriefing() {
  _panel.AllowShowing(true);
  _panel.TryShow();
}

void EventCompetitionController::BriefingComplete() {
  // A simulated timeout lasts no longer than the briefing; it must be gone before the timer runs,
  // or the first check would fire.
  _storage.SetTestTimeIsUp(false);
  _clock.AllowUpdateTimer(true);
}

engine::TimeSpan EventCompetitionConditionReporter::GetTimeLeft() const {
  // Ignores the test flag and is not clamped, unlike GetPureTimeLeft; during the score calculation
  // the run is active with a negative time left.
  return _storage.EventFinishTime() - _clock.GetCurrentTime();
}

}  // namespace events
