#include "events/competition/debug/competition_debug.h"

#include <algorithm>
#include <optional>

#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "events/common/debug_numbers.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "events/competition/model/competition_storage.h"

namespace events {

EventCompetitionDebugModel::EventCompetitionDebugModel(
    IEventCompetitionController& controller, IEventCompetitionStorage& storage, IEventCompetitionConfigProvider& config,
    economy::ICurrencyStorage& currency, IEventCompetitionPlayersProvider& players,
    IEventCompetitionPlayerIdentity& identity, IProxyBotsConfigDataProvider& bots,
    app::IContextSwitcherController& scenes)
    : _controller(controller),
      _storage(storage),
      _config(config),
      _currency(currency),
      _players(players),
      _identity(identity),
      _bots(bots),
      _scenes(scenes) {}

std::string EventCompetitionDebugModel::StateText() const {
  if (!_storage.EventRunning()) return "No run (" + std::to_string(_storage.StartCount()) + " so far)";
  std::string text = EventCompetitionStateName(_storage.EventState());
  text += ", stage " + std::to_string(_storage.CurrentStage() + 1);
  text += ", points " + std::to_string(_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore));
  text += " + " + std::to_string(_storage.ReceivedScores()) + " pending of " +
          std::to_string(_config.GetRequiredScoresForFirstStage());
  if (_storage.CurrentStage() > 0) {
    const std::int32_t place = _players.GetPlayerPlace(_identity.PlayerId(), nullptr);
    text += ", place " + std::to_string(place + 1);
  }
  text += ", ends " + _storage.EventFinishTime().ToString().substr(0, 16);
  return text;
}

void EventCompetitionDebugModel::ForceStart() {
  _controller.ForceStartDebugEvent(DebugRunHours);
  Reload();
}

void EventCompetitionDebugModel::TimeUp() {
  if (!_storage.EventRunning()) return;
  _controller.ForceEventStateEnd();
  Reload();
}

void EventCompetitionDebugModel::PlayBriefings() { Reload(); }

std::string EventCompetitionDebugModel::AddPendingPoints(const std::string& text) {
  if (const auto amount = ReadDebugWholeNumber(text); amount && _storage.EventRunning())
    _storage.SetReceivedScores(std::max(0, _storage.ReceivedScores() + *amount));
  return PendingPointsText();
}

void EventCompetitionDebugModel::ReachFirstStageGoal() {
  if (!_storage.EventRunning()) return;
  const std::int32_t missing = _config.GetRequiredScoresForFirstStage() -
                               _currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore) -
                               _storage.ReceivedScores();
  if (missing > 0) _storage.SetReceivedScores(_storage.ReceivedScores() + missing);
}

std::string EventCompetitionDebugModel::SetFinishInHours(const std::string& text) {
  const auto hours = ReadDebugWholeNumber(text);
  if (!hours || *hours < 0) return "Not a number of hours";
  return _controller.TryChangeDebugEventEventFinishTime(*hours) ? "Finish moved" : "Refused after the scoring time";
}

std::string EventCompetitionDebugModel::SetLeaderboardUpdateCount(const std::string& text) {
  if (const auto count = ReadDebugWholeNumber(text); count && *count > 0) _bots.SetLeaderboardUpdateCount(*count);
  return LeaderboardUpdateCountText();
}

void EventCompetitionDebugModel::ResetBotsDebug() { _bots.ResetDebug(); }

std::string EventCompetitionDebugModel::LeaderboardUpdateCountText() const {
  return std::to_string(_bots.LeaderboardUpdateCount());
}

std::string EventCompetitionDebugModel::PendingPointsText() const { return std::to_string(_storage.ReceivedScores()); }

void EventCompetitionDebugModel::Reload() { _scenes.Activate(_scenes.CurrentScene()); }

}  // namespace events
