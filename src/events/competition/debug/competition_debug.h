#pragma once
// What the debug console's competition tab does (its page lives with the console's
// event tabs): start a run, step it through its states, add pending points, move the
// finish, and steer the opponents' simulation.

#include <cstdint>
#include <string>

namespace app {
class IContextSwitcherController;
}
namespace economy {
class ICurrencyStorage;
}

namespace events {

class IEventCompetitionConfigProvider;
class IEventCompetitionController;
class IEventCompetitionPlayerIdentity;
class IEventCompetitionPlayersProvider;
class IEventCompetitionStorage;
class IProxyBotsConfigDataProvider;

class EventCompetitionDebugModel {
 public:
  static constexpr const char* Name = "BoostPoints";
  static constexpr std::int32_t DebugRunHours = 72;

  EventCompetitionDebugModel(IEventCompetitionController& controller, IEventCompetitionStorage& storage,
                             IEventCompetitionConfigProvider& config, economy::ICurrencyStorage& currency,
                             IEventCompetitionPlayersProvider& players, IEventCompetitionPlayerIdentity& identity,
                             IProxyBotsConfigDataProvider& bots, app::IContextSwitcherController& scenes);

  // The run as one text: state, stage, points, place, finish.
  std::string StateText() const;
  // A debug run of DebugRunHours from now; the scene reloads so its briefings play.
  void ForceStart();
  // The current state's time counts as up (as the clock's report), then the briefings
  // of the new state play on a reload.
  void TimeUp();
  // Reloads the home scene: the launcher runs what the state asks for.
  void PlayBriefings();
  // Whole numbers only; answers the pending points' new text.
  std::string AddPendingPoints(const std::string& text);
  // Pending points enough for the stage-1 goal.
  void ReachFirstStageGoal();
  // Hours from now; refused after the run's scoring time.
  std::string SetFinishInHours(const std::string& text);
  // The opponents' update count (debug override); answers the value in force.
  std::string SetLeaderboardUpdateCount(const std::string& text);
  void ResetBotsDebug();
  std::string LeaderboardUpdateCountText() const;
  std::string PendingPointsText() const;

 private:
  void Reload();

  IEventCompetitionController& _controller;
  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _config;
  economy::ICurrencyStorage& _currency;
  IEventCompetitionPlayersProvider& _players;
  IEventCompetitionPlayerIdentity& _identity;
  IProxyBotsConfigDataProvider& _bots;
  app::IContextSwitcherController& _scenes;
};

}  // namespace events
