/*
 * Runs a season from its start to its close and works out where the player stands on the track.
 * BattlePassController picks or resumes a season and writes it to the storage, while the time
 * controller watches the finish date. BattlePassProgressController::Check() turns the score
 * currency into a saved step position; BattlePassStepController::TryUpdateStepsData() reads that
 * position and passes each step to the behaviour model of its track. The classes meet in the
 * shared storage, so a score change shows in the steps only after Check() and then
 * TryUpdateStepsData().
 */
#include "events/battle_pass/model/battle_pass_season.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "economy/currencies/currency.h"
#include "storage/change_scope.h"

namespace events {

// ---- clock ----

bool BattlePassTimeController::IsBattlePassExpired() const {
  // The finish moment itself already counts as expired. So does an unset finish date (MinValue),
  // which is why CustomUpdate() rules that value out first.
  return (_storage.FinishDate() - _clock.GetCurrentTime()).Ticks() <= 0;
}

void BattlePassTimeController::AddFinishDate(std::int32_t hours) {
  _storage.SetFinishDate(_storage.FinishDate().AddHours(hours));
}

// Zero before the start as well as after the finish, so zero alone does not mean that the season
// is over.
double BattlePassTimeController::GetRemainingTime() const {
  const engine::DateTime now = _clock.GetCurrentTime();
  if (now < _storage.StartDate()) return 0.0;
  return std::max(0.0, (_storage.FinishDate() - now).TotalSeconds());
}

void BattlePassTimeController::CustomUpdate(float) {
  // Nothing here limits the event to one raise: it repeats on each update until the listener,
  // BattlePassController::OnTimeEnded(), turns the updates off.
  if (_storage.IsRunning() && _allowUpdate && _storage.FinishDate() != engine::DateTime::MinValue &&
      IsBattlePassExpired())
    OnTimeEnded.Raise();
}

// ---- season controller ----

bool BattlePassController::TryStartEvent() {
  if (_storage.IsRunning()) {
    // The id is repaired before the event, so listeners of a resumed season (false) already find
    // it; Begin() raises true for a new one.
    RepairSeasonId();
    OnStarted.Raise(false);
    _timeController.AllowUpdateTime(true);
    return true;
  }
  TryStartByDate();
  return _storage.IsRunning();
}

void BattlePassController::TryStartByDate() {
  const BattlePassSeasonData* candidate = nullptr;
  // No break: of several seasons whose conditions pass, the last in config order is taken.
  for (const auto& season : _config.GetSeasonsConfigData()) {
    const config::ConditionDataList* passed = nullptr;
    if (_conditions.CheckConditions(season.Conditions(), passed)) candidate = _config.GetSeasonData(season.SeasonId());
  }
  if (!candidate) return;
  // The finish date stays saved after the close, so a finished season cannot start again. With a
  // season of days 1 to 30 saved, its own start 1 is before 30 and is refused; a season starting
  // on day 30 or later passes.
  if (candidate->StartDate < _storage.FinishDate()) return;
  // A season too near its end is not begun: with a minimum of 24 hours, one ending in 23 hours is
  // skipped and one ending in exactly 24 is started.
  if (candidate->FinishDate < _clock.GetCurrentTime().AddHours(_config.MinBattlePassTimeH())) return;
  const BattlePassSeasonData season = *candidate;
  StartSeason(season.SeasonId, season.StartDate, season.FinishDate);
}

void BattlePassController::StartSeason(const std::string& seasonId, engine::DateTime start, engine::DateTime finish) {
  // A kill between the finish date and the running flag would leave a season that never
  // starts: the saved finish date holds back every season that begins before it.
  const storage::ChangeScope change = _transactions.Begin();
  // The reset goes first, or it would undo the values set below it.
  _storage.ResetAll();
  _storage.SetSeasonId(seasonId);
  _storage.SetStartDate(start);
  _storage.SetFinishDate(finish);
  // Still inside the change, so what the OnStarted listeners save belongs to the same change as
  // the season itself.
  Begin();
}

void BattlePassController::Begin() {
  _storage.SetRunsCount(_storage.RunsCount() + 1);
  // The step position is computed from this currency, so points left from an earlier season would
  // carry the player up the new track.
  _currencies.SetCurrency(economy::ECurrencyType::BattlePassScore, 0);
  _storage.SetIsRunning(true);
  _timeController.AllowUpdateTime(true);
  OnStarted.Raise(true);
}

// Gives a running season saved without an id the id of the configured season whose finish date is
// zero Days() away. The first match wins, and without a match the id stays empty. Debug seasons
// are left alone.
void BattlePassController::RepairSeasonId() {
  if (_storage.IsDebugActive() || !_storage.SeasonId().empty() || _storage.FinishDate() == engine::DateTime::MinValue)
    return;
  for (const auto& window : _config.GetSeasonsData()) {
    if ((window.FinishDate - _storage.FinishDate()).Days() == 0) {
      _storage.SetSeasonId(window.SeasonId);
      return;
    }
  }
}

bool BattlePassController::TryFinishEvent() {
  // The close and what its listeners undo (the golden pass's lives limits) in one change.
  const storage::ChangeScope change = _transactions.Begin();
  // Cleared before OnFinished, so listeners see a season that no longer runs. The finish date is
  // kept, as TryStartByDate() compares against it.
  _storage.SetIsRunning(false);
  _storage.SetPointsModifier(1);
  OnFinished.Raise();
  return true;
}

void BattlePassController::EventBriefingStart() {
  // A season that ran out earlier is reported at once, with the updates stopped first so that the
  // clock does not report it again.
  if (_timeController.IsBattlePassExpired()) {
    _timeController.AllowUpdateTime(false);
    OnTimeIsOver.Raise();
  }
  _timeEnded = _timeController.OnTimeEnded.Subscribe([this] { OnTimeEnded(); });
}

// Starts a season now, past the conditions and date checks of TryStartByDate(). An empty id means
// the default season, and nothing happens if that is empty too. A running season is replaced,
// since StartSeason() resets the storage.
void BattlePassController::TryForceStartEvent(const std::string& seasonId) {
  const std::string id = seasonId.empty() ? _config.DefaultSeasonId() : seasonId;
  if (id.empty()) return;
  const engine::DateTime now = _clock.GetCurrentTime();
  StartSeason(id, now, now.AddHours(_config.EventTimeH()));
}

void BattlePassController::OnTimeEnded() {
  // Unsubscribed before the listeners run, so the clock ends a season at most once for each
  // EventBriefingStart().
  _timeEnded.Reset();
  _timeController.AllowUpdateTime(false);
  OnTimeIsOver.Raise();
}

void BattlePassController::Dispose() {
  _timeEnded.Reset();
  OnStarted.Clear();
  OnFinished.Clear();
  OnTimeIsOver.Clear();
}

// Not clamped, unlike GetRemainingTime(): negative after the finish, and counted in full even
// before the start.
engine::TimeSpan BattlePassConditionReporter::GetTimeLeft() const {
  return _storage.FinishDate() - _clock.GetCurrentTime();
}

// ---- progress ----

BattlePassProgressModel PositionForPoints(const std::vector<std::int32_t>& stepPoints, std::int32_t points,
                                          const BattlePassProgressModel& saved) {
  const auto n = static_cast<std::int32_t>(stepPoints.size());
  // Without configured steps the saved position is kept and only the received points drop to zero.
  if (n == 0) return {saved.CurrentStep, saved.NextStep, 0};
  const std::int32_t last = stepPoints.back();
  // Summed in 64 bits, so large step costs cannot overflow the running total.
  std::int64_t before = 0;
  // Each entry is the cost of one step, not a running total. With costs 10, 20, 30 and 35 points,
  // the first two steps use up 30, so the result is step 2, next step 3, 5 points received.
  // Negative points give step 0 with 0 received.
  for (std::int32_t k = 0; k < n; ++k) {
    if (points < before + stepPoints[k])
      return {std::clamp(k, 0, n - 1), std::clamp(k + 1, 0, n),
              static_cast<std::int32_t>(std::clamp<std::int64_t>(points - before, 0, std::max(last, 0)))};
    before += stepPoints[k];
  }
  // All costs are covered: 60 points or more on 10, 20, 30 give step 2, next 3, 30 received.
  // Check() recognises the finished track by exactly this position; 59 points give 29 received and
  // do not match.
  return {n - 1, n, last};
}

void BattlePassProgressController::Check() {
  _previous = {_storage.CurrentStep(), _storage.NextStep(), _storage.ReceivedScores()};
  const auto& steps = _config.GetStepPointsData();
  const BattlePassProgressModel position =
      PositionForPoints(steps, _currencies.GetCurrency(economy::ECurrencyType::BattlePassScore), _previous);
  // Raised while the save still holds the old position: the launcher's step update that
  // follows this check reads the new one.
  if (_previous.CurrentStep < position.CurrentStep) OnProgressChanged.Raise();
  _current = position;
  _storage.SetCurrentStep(position.CurrentStep);
  _storage.SetNextStep(position.NextStep);
  _storage.SetReceivedScores(position.Points);
  const auto n = static_cast<std::int32_t>(steps.size());
  if (n > 0 && _storage.CurrentStep() == n - 1 && _storage.NextStep() == n &&
      _storage.ReceivedScores() >= steps.back()) {
    // Nothing here remembers an earlier completion, so OnProgressChanged is raised on each Check()
    // of a full track, and twice when the same call also moved the step up.
    _storage.SetIsComplete(true);
    OnProgressChanged.Raise();
  }
}

// ---- track rules ----

void FreeDataBehaviourModel::HandleStepTake(BattlePassStepData* step, bool stepCompleted,
                                            const BattlePassStepChanged& onChange) {
  if (!step) return;
  // Only Opened moves on, so repeated updates of a step that is already Ready or Completed change
  // and report nothing.
  if (step->State == EBattlePassStepState::Opened && stepCompleted) {
    step->State = EBattlePassStepState::Ready;
    onChange(BehaviourType(), *step);
  }
}

void FreeDataBehaviourModel::HandleRewardTake(BattlePassStepData* step, const BattlePassStepChanged& onChange) {
  // A second claim finds the step Completed and stops here, with no second report.
  if (!step || step->State != EBattlePassStepState::Ready) return;
  step->State = EBattlePassStepState::Completed;
  onChange(BehaviourType(), *step);
}

void PremiumDataBehaviourModel::HandleStepTake(BattlePassStepData* step, bool stepCompleted,
                                               const BattlePassStepChanged& onChange) {
  if (!step || !_battlePassStorage.IsPremiumActive()) return;
  if (step->State == EBattlePassStepState::Empty || step->State == EBattlePassStepState::Completed) return;
  // The checks run in sequence, so one call can take a step through several states, each reported.
  // If premium becomes active when step 4 is reached, steps 1 to 4 go from Locked through Opened
  // to Ready, and step 0 on to Completed.
  if (step->State == EBattlePassStepState::Locked) {
    step->State = EBattlePassStepState::Opened;
    onChange(BehaviourType(), *step);
  }
  if (step->State == EBattlePassStepState::Opened && stepCompleted) {
    step->State = EBattlePassStepState::Ready;
    onChange(BehaviourType(), *step);
  }
  // Step 0 is the premium pass's own item: reaching it is having it.
  if (step->StepNumber == 0 && step->State == EBattlePassStepState::Ready) {
    step->State = EBattlePassStepState::Completed;
    onChange(BehaviourType(), *step);
  }
}

void PremiumDataBehaviourModel::HandleRewardTake(BattlePassStepData* step, const BattlePassStepChanged& onChange) {
  if (!step || !_battlePassStorage.IsPremiumActive() || step->State != EBattlePassStepState::Ready) return;
  step->State = EBattlePassStepState::Completed;
  onChange(BehaviourType(), *step);
}

// The final step depends on premium alone and ignores whether it was reached. It never becomes
// Ready: it is claimed straight from Opened.
void FinalDataBehaviourModel::HandleStepTake(BattlePassStepData* step, bool, const BattlePassStepChanged& onChange) {
  if (!step || !_dataStorage.IsPremiumActive()) return;
  if (step->State == EBattlePassStepState::Opened || step->State == EBattlePassStepState::Completed) return;
  step->State = EBattlePassStepState::Opened;
  onChange(BehaviourType(), *step);
}

void FinalDataBehaviourModel::HandleRewardTake(BattlePassStepData* step, const BattlePassStepChanged& onChange) {
  if (!step || step->State != EBattlePassStepState::Opened) return;
  step->State = EBattlePassStepState::Completed;
  onChange(BehaviourType(), *step);
}

BattlePassDataModelBehaviorProvider::BattlePassDataModelBehaviorProvider(
    std::vector<IBattlePassDataBehaviourModel*> models) {
  // emplace keeps the first entry of a key, so a second model of the same track would be dropped
  // silently without this check.
  for (auto* model : models)
    if (!_behaviourModels.emplace(model->BehaviourType(), model).second)
      throw std::logic_error("BattlePassDataModelBehaviorProvider: two models of track " +
                             RewardConfigTypeName(model->BehaviourType()));
}

IBattlePassDataBehaviourModel* BattlePassDataModelBehaviorProvider::GetBehaviour(EBattlePassRewardConfigType type) {
  const auto it = _behaviourModels.find(type);
  return it == _behaviourModels.end() ? nullptr : it->second;
}

void BattlePassStepStepDataHandler::HandleGetStep(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData,
                                                  bool stepTaken, const BattlePassStepChanged& onChangeState) {
  // A track without a model is skipped, leaving its step unchanged and unreported.
  if (auto* model = _provider.GetBehaviour(dataType)) model->HandleStepTake(stepData, stepTaken, onChangeState);
}

void BattlePassStepStepDataHandler::HandleGetReward(EBattlePassRewardConfigType dataType, BattlePassStepData* stepData,
                                                    const BattlePassStepChanged& onChangeState) {
  if (auto* model = _provider.GetBehaviour(dataType)) model->HandleRewardTake(stepData, onChangeState);
}

// ---- step controller ----

namespace {
constexpr EBattlePassRewardConfigType kTracks[] = {
    EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium, EBattlePassRewardConfigType::Final};
}

void BattlePassStepController::Initialize() {
  if (!_storage.IsRunning()) return;
  BuildTables(false);
  FillMissingTracks();
}

// Afterwards the storage holds a table for each track, empty if nothing was saved or the old one
// is erased.
void BattlePassStepController::BuildTables(bool erase) {
  BattlePassStepTables tables;
  for (auto track : kTracks) {
    auto* saved = _storage.GetStepData(track);
    tables[track] = (saved && !erase) ? *saved : BattlePassStepTable{};
  }
  _storage.SetStepData(std::move(tables));
}

void BattlePassStepController::FillMissingTracks() {
  const auto n = static_cast<std::int32_t>(_config.GetStepPointsData().size());
  BattlePassStepTables tables;
  // Dereferenced without a null check, so BuildTables() has to run first.
  for (auto track : kTracks) tables[track] = *_storage.GetStepData(track);
  for (auto track : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium}) {
    auto& table = tables[track];
    // Only an empty table is filled; one with saved steps keeps its progress.
    if (!table.empty()) continue;
    const auto state =
        track == EBattlePassRewardConfigType::Free ? EBattlePassStepState::Opened : EBattlePassStepState::Locked;
    // One step more than there are costs: three costs give steps 0 to 3, step 0 being reached
    // without points.
    for (std::int32_t k = 0; k <= n; ++k) table[k] = BattlePassStepData{k, state};
  }
  auto& final = tables[EBattlePassRewardConfigType::Final];
  if (final.empty()) final[0] = BattlePassStepData{0, EBattlePassStepState::Locked};
  _storage.SetStepData(std::move(tables));
}

void BattlePassStepController::TryInitData(bool newRun) {
  if (!newRun) return;
  BuildTables(true);
  FillMissingTracks();
}

void BattlePassStepController::TryUpdateStepsData() {
  // CurrentStep stops at the last cost's index, so completion adds the one step beyond it. With
  // three costs it is 2 at most, and 3 once the track is complete, which makes the last step
  // Ready.
  const std::int32_t reached = _storage.CurrentStep() + (_storage.IsComplete() ? 1 : 0);
  for (auto track : kTracks) {
    auto* table = _storage.GetStepData(track);
    if (!table) continue;
    const auto count = static_cast<std::int32_t>(table->size());
    for (std::int32_t k = 0; k < count; ++k) {
      const auto it = table->find(k);
      if (it == table->end()) continue;  // an altered save: numbers with gaps
      _handler.HandleGetStep(track, &it->second, k <= reached, _onChange);
    }
  }
  // The final track is left out because its model never sets Ready. The flag is recomputed here
  // and not in TryUpdateStep().
  bool ready = false;
  for (auto track : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium})
    if (auto* table = _storage.GetStepData(track))
      for (const auto& [number, step] : *table) ready = ready || step.State == EBattlePassStepState::Ready;
  _storage.SetIsRewardReady(ready);
}

void BattlePassStepController::TryUpdateStep(std::int32_t step, EBattlePassRewardConfigType rewardType) {
  auto* table = _storage.GetStepData(rewardType);
  if (!table) return;
  const auto it = table->find(step);
  if (it == table->end()) return;
  _handler.HandleGetReward(rewardType, &it->second, _onChange);
}

void BattlePassStepController::OnChangeState(EBattlePassRewardConfigType track, BattlePassStepData& step) {
  // The model has changed the step in place inside the stored table, without a storage setter, so
  // the save is asked for explicitly, and before the listeners hear of the change.
  if (_storage.GetStepData(track)) _storage.ForceSaveInvoke();
  OnRewardStateChange.Raise(BattlePassRewardProgressData{step.StepNumber, track, step.State});
}

}  // namespace events
