#pragma once
// The competition event's console page.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"

namespace app {
struct EventConsolePage;
}

namespace events {

class EventCompetitionDebugModel;

// "EventCompetition": two groups, the run's (its length, points, state, force start and
// end of the state) and the opponents' (update count, level lists, player level).
class EventCompetitionDebugPage {
 public:
  static constexpr const char* Name = "EventCompetition";
  explicit EventCompetitionDebugPage(EventCompetitionDebugModel& model) : _model(model) {}
  void Declare(contracts::IEventDebugPage& page);

  void ShowCommon() { SwitchToCommon(true); }
  void ShowBots() { SwitchToCommon(false); }
  // Shows the run's group or the opponents' and hides the other.
  void SwitchToCommon(bool showCommon);

 private:
  // The rows' actions: the run's only within a debug-started run, the opponents' at any
  // time.
  contracts::Refusal ReceiveScores(std::int32_t scores);
  contracts::Refusal TransferScoresToCurrency(std::int32_t scores);
  void OnLeaderboardUpdateCount(std::int32_t count);
  void OnPlayerLevel(std::int32_t level);

  // The rows of each group, the one shown at a time.
  static constexpr const char* kCommonRows[] = {"ForceEventTimeH", "ScoresInCurrency", "ReceivedScores",
                                                "State",           "ForceStart",       "ForceEndState"};
  static constexpr const char* kBotsRows[] = {"LeaderboardUpdateCount",
                                              "FirstPlaceRequireLvlStart",
                                              "LastPlaceRequireLvlStart",
                                              "FirstPlaceRequireLvlEnd",
                                              "LastPlaceRequireLvlEnd",
                                              "CurrentLeaderboardUpdateCount",
                                              "PlayerLevel"};

  EventCompetitionDebugModel& _model;
  contracts::IEventDebugPage* _page = nullptr;
  bool _showBots = false;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> EventCompetitionConsolePages();

}  // namespace events
