#pragma once
// What a won event level pays at its end: coins by the level file's difficulty (NORMAL 50,
// HARD 100, EXPERT 150) and never stars, which belong to the story's own levels.

#include <memory>

#include "board/goals/level_reward.h"

namespace board {
class ILevelModel;
}

namespace events {

class EventLevelRewardProvider : public board::ICoreCurrentLevelRewardProvider {
 public:
  explicit EventLevelRewardProvider(board::ILevelModel& levelModel) : _levelModel(levelModel) {}
  void CompletedReward(const board::RewardData& data) override { OnCompleted.Raise(data); }
  std::unique_ptr<board::RewardData> TryGetReward() override;

 private:
  board::ILevelModel& _levelModel;
};

}  // namespace events
