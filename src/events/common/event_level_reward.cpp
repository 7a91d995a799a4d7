/*
 * Prices the level from the model's current data on each call, so the answer follows whichever
 * level is loaded then; null means no reward, and the caller owns what it gets.
 */
#include "events/common/event_level_reward.h"

#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace events {

std::unique_ptr<board::RewardData> EventLevelRewardProvider::TryGetReward() {
  const board::LevelData* data = _levelModel.CurrentData();
  if (!data) return nullptr;
  switch (data->Difficulty) {
    case board::ELevelDifficulty::NORMAL: return std::make_unique<board::RewardData>(board::RewardData{50, 0});
    case board::ELevelDifficulty::HARD: return std::make_unique<board::RewardData>(board::RewardData{100, 0});
    case board::ELevelDifficulty::EXPERT: return std::make_unique<board::RewardData>(board::RewardData{150, 0});
  }
  // A difficulty outside the three cases pays nothing.
  return nullptr;
}

}  // namespace events
