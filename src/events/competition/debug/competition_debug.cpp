/*
 * Turns the console's actions into calls on the run's controller, its storage, the score currency
 * and the opponents' configuration proxy, and turns their current values into text. The model
 * keeps no copy of the values, so each text shows what the storages hold at the moment of reading.
 * Operations on the run first pass a shared guard that lets them through only in a debug-started
 * run; starting one is the exception and demands the opposite. Forcing a start or an end also
 * flips the saved launch switch of this event, before the controller is called.
 */
#include "events/competition/debug/competition_debug.h"

#include "app/event_launcher_type.h"
#include "economy/currencies/currency.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"
#include "storage/debug_console_storage.h"

namespace events {

using S = EEventCompetitionState;

namespace {

// The comma goes in front of each number but the first, which is recognised by the text still
// being empty; a printed number is never empty, so the test holds from the second number on. For
// 5, 8, 12 the text grows as "5", "5,8", "5,8,12".
std::string JoinNumbers(const std::vector<std::int32_t>& numbers) {
  std::string text;
  for (const std::int32_t n : numbers) {
    if (!text.empty()) text += ",";
    text += std::to_string(n);
  }
  return text;
}

}  // namespace

EventCompetitionDebugModel::EventCompetitionDebugModel(IEventCompetitionController& controller,
                                                       IEventCompetitionStorage& storage,
                                                       IEventCompetitionConfigProvider& config,
                                                       economy::ICurrencyStorage& currency,
                                                       IProxyBotsConfigDataProvider& bots, IBotsStorage& botsStorage,
                                                       storage::IDebugConsoleStorage& debugStorage)
    : _controller(controller),
      _storage(storage),
      _config(config),
      _currency(currency),
      _bots(bots),
      _botsStorage(botsStorage),
      _debugStorage(debugStorage) {}

std::string EventCompetitionDebugModel::StateText() const { return EventCompetitionStateName(_storage.EventState()); }

// This measures from start to finish, not the time left, while the matching edit counts its hours
// from now. If a run began 10 hours ago and its finish is moved to 5 hours from now, the text
// reads 15. The cast drops a part of an hour.
std::string EventCompetitionDebugModel::ForceEventTimeHText() const {
  const engine::TimeSpan length = _storage.EventRunning() ? _storage.EventFinishTime() - _storage.EventStartTime()
                                                          : _config.GetFinishDate() - _config.GetStartDate();
  return std::to_string(static_cast<std::int64_t>(length.TotalHours()));
}

std::string EventCompetitionDebugModel::ReceivedScoresText() const { return std::to_string(_storage.ReceivedScores()); }

std::string EventCompetitionDebugModel::ScoresInCurrencyText() const {
  return std::to_string(_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore));
}

std::string EventCompetitionDebugModel::LeaderboardUpdateCountText() const {
  return std::to_string(_bots.LeaderboardUpdateCount());
}

std::string EventCompetitionDebugModel::PlayerLevelText() const { return std::to_string(_bots.PlayerLevel()); }

// Callers pick these by position: 0 and 1 are the first and last place at the start, 2 and 3 the
// same places at the end. The debug page's rows rely on that order and on there being four.
std::vector<std::string> EventCompetitionDebugModel::RequiredLevelsTexts() const {
  return {JoinNumbers(_bots.FirstPlaceRequireCompleteLevelsAtEventStart()),
          JoinNumbers(_bots.LastPlaceRequireCompleteLevelsAtEventStart()),
          JoinNumbers(_bots.FirstPlaceRequireCompleteLevelsAtEventEnd()),
          JoinNumbers(_bots.LastPlaceRequireCompleteLevelsAtEventEnd())};
}

// An empty result means the operation may go on, so callers return early when the optional holds a
// value.
EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::NotDebugStarted() const {
  if (_storage.IsDebugStarted()) return std::nullopt;
  return std::string("Only for a run started here: force start first");
}

// Here the guard is reversed, since a second start would replace a run still under way. The launch
// switch is turned on and the opponents' models are cleared before the controller starts the run,
// so that the new run doesn't begin with the previous opponents.
EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::ForceStart() {
  if (_storage.IsDebugStarted()) return std::string("A debug run is under way: it must end first");
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventCompetition, true);
  _botsStorage.ResetModels();
  _controller.ForceStartDebugEvent(EventForceTimeH);
  return std::nullopt;
}

EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::ForceEndState() {
  if (auto refused = NotDebugStarted()) return refused;
  const S state = _storage.EventState();
  // These two states don't end by time, so there is nothing to force; the refusal comes before the
  // launch switch is touched and leaves everything as it was.
  if (state == S::SecondStageRewarding || state == S::FirstStageEventEnded)
    return std::string(EventCompetitionStateName(state)) + " has no time to end";
  _debugStorage.ChangeEnableEventLaunch(app::ELauncherType::EventCompetition, false);
  _controller.ForceEventStateEnd();
  return std::nullopt;
}

// The controller has the last word on the new finish. When it returns false, the refusal names the
// saved state that stood in the way.
EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::ForceEventTimeH(std::int32_t hours) {
  if (auto refused = NotDebugStarted()) return refused;
  if (!_controller.TryChangeDebugEventEventFinishTime(hours))
    return std::string("Refused in ") + EventCompetitionStateName(_storage.EventState());
  return std::nullopt;
}

EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::SetReceivedScores(std::int32_t scores) {
  if (auto refused = NotDebugStarted()) return refused;
  _storage.SetReceivedScores(scores);
  return std::nullopt;
}

EventCompetitionDebugModel::Refusal EventCompetitionDebugModel::SetScoresInCurrency(std::int32_t scores) {
  if (auto refused = NotDebugStarted()) return refused;
  // A balance below 0 the currency storage itself refuses.
  _currency.SetCurrency(economy::ECurrencyType::CompetitionEventScore, scores);
  return std::nullopt;
}

// The opponents' overrides skip the run's guard, so they can be set before a run is started.
void EventCompetitionDebugModel::SetLeaderboardUpdateCount(std::int32_t count) {
  _bots.SetLeaderboardUpdateCount(count);
}

void EventCompetitionDebugModel::SetPlayerLevel(std::int32_t level) { _bots.SetPlayerLevel(level); }

void EventCompetitionDebugModel::ResetBotsDebug() { _bots.ResetDebug(); }

}  // namespace events
