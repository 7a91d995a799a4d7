#pragma once
// What the debug console's competition tab does (its page and tab sit beside it):
// start a debug run, end its current state, move its finish, set its
// points, and steer the opponents' simulation. The run's own operations are refused
// outside a debug-started run, the opponents' overrides work at any time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IDebugConsoleStorage;
}

namespace events {

class IBotsStorage;
class IEventCompetitionConfigProvider;
class IEventCompetitionController;
class IEventCompetitionStorage;
class IProxyBotsConfigDataProvider;

class EventCompetitionDebugModel {
 public:
  static constexpr std::int32_t EventForceTimeH = 72;
  // Why an operation changed nothing; none when it took.
  using Refusal = std::optional<std::string>;

  EventCompetitionDebugModel(IEventCompetitionController& controller, IEventCompetitionStorage& storage,
                             IEventCompetitionConfigProvider& config, economy::ICurrencyStorage& currency,
                             IProxyBotsConfigDataProvider& bots, IBotsStorage& botsStorage,
                             storage::IDebugConsoleStorage& debugStorage);

  // The saved state's name ("FirstStageScoring").
  std::string StateText() const;
  // The run's length in whole hours: the saved run's while one runs, else the
  // configured window's.
  std::string ForceEventTimeHText() const;
  std::string ReceivedScoresText() const;
  std::string ScoresInCurrencyText() const;
  std::string LeaderboardUpdateCountText() const;
  std::string PlayerLevelText() const;
  // The four configured level lists of the opponents, in the tab's order, each
  // "1,2,3" (empty for an empty list).
  std::vector<std::string> RequiredLevelsTexts() const;

  // A debug run of EventForceTimeH hours from now, its opponents drawn anew.
  Refusal ForceStart();
  // The current state's time counts as up (as the clock's report).
  Refusal ForceEndState();
  // The finish moves to `hours` from now; the run refuses it after its scoring time.
  Refusal ForceEventTimeH(std::int32_t hours);
  Refusal SetReceivedScores(std::int32_t scores);
  Refusal SetScoresInCurrency(std::int32_t scores);
  // Opponents' overrides, kept in their saved record until reset.
  void SetLeaderboardUpdateCount(std::int32_t count);
  void SetPlayerLevel(std::int32_t level);
  void ResetBotsDebug();

 private:
  Refusal NotDebugStarted() const;

  IEventCompetitionController& _controller;
  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _config;
  economy::ICurrencyStorage& _currency;
  IProxyBotsConfigDataProvider& _bots;
  IBotsStorage& _botsStorage;
  storage::IDebugConsoleStorage& _debugStorage;
};

}  // namespace events
