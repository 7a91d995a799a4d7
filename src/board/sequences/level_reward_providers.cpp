/*
 * Prices a won level and stores the result as a pending record. One provider maps the loaded
 * level's difficulty to a fixed reward; the other waits for the win, counts specials and moves
 * left, and adds that reward's coins. The coin total is shared by two subscriptions: the win sets
 * it, and each booster put afterwards raises it by one in memory. The record is written inside one
 * change scope before OnWinRecorded is raised.
 */
#include "board/sequences/level_reward_providers.h"

#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "economy/rewards/pending_reward.h"
#include "storage/change_scope.h"

namespace board {

// Null means no reward, and the completion show takes it as such: it closes its window at once and
// fires nothing.
std::unique_ptr<RewardData> StoryLevelRewardProvider::TryGetReward() {
  const LevelData* data = _levelModel.CurrentData();
  if (!data) return nullptr;
  switch (data->Difficulty) {
    case ELevelDifficulty::NORMAL: return std::make_unique<RewardData>(RewardData{50, 1});
    case ELevelDifficulty::HARD: return std::make_unique<RewardData>(RewardData{100, 1});
    case ELevelDifficulty::EXPERT: return std::make_unique<RewardData>(RewardData{150, 2});
  }
  return nullptr;
}

CoinsRewardProvider::CoinsRewardProvider(IVictoryController& victoryController, ILevelModel& levelModel,
                                         ILevelGoalModel& levelGoalModel,
                                         ICoreCurrentLevelRewardProvider& coreCurrentLevelRewardProvider,
                                         economy::ISaveRewardStorage& saveRewardStorage,
                                         ICoreProviderProgressLauncher& coreProviderProgress,
                                         IBoostersActivationController& boostersActivationController,
                                         storage::IStorageTransactions& transactions)
    : _levelModel(levelModel),
      _levelGoalModel(levelGoalModel),
      _coreCurrentLevelRewardProvider(coreCurrentLevelRewardProvider),
      _saveRewardStorage(saveRewardStorage),
      _coreProviderProgress(coreProviderProgress),
      _transactions(transactions) {
  // A rainbow made by the completion's cascades counts one like any other special.
  _subscriptions += boostersActivationController.OnBoosterPut.Subscribe([this](IBlockModel&) { ++_rewardedCoins; });
  _subscriptions += victoryController.OnWin.Subscribe([this] { OnWin(); });
}

void CoinsRewardProvider::OnWin() {
  std::int32_t bombs = 0;
  std::int32_t rainbows = 0;
  for (const IBlockModel* block : _levelModel.IterateLevel()) {
    if (!block) continue;
    if (block->CurrentType() == EBlockType::BOMB) ++bombs;
    if (block->CurrentType() == EBlockType::RAINBOW) ++rainbows;
  }
  const std::int32_t moves = _levelGoalModel.Moves();
  // Without a reward the specials and moves still count; only the level's own coins and stars
  // become 0.
  const std::unique_ptr<RewardData> reward = _coreCurrentLevelRewardProvider.TryGetReward();
  const std::int32_t coins = reward ? reward->Coins : 0;
  const std::int32_t stars = reward ? reward->Stars : 0;
  // Assigned, not added, so boosters put during play, which raised the counter too, drop out here.
  // With 2 bombs, 1 rainbow, 3 moves left and a HARD level: 2 + 5 * 1 + 3 + 100 = 110.
  _rewardedCoins = bombs + RainbowMultiplier * rainbows + moves + coins;
  // A part of the record without the rest would pay the reward with the level not
  // passed, or pass it unpaid.
  const storage::ChangeScope pending = _transactions.Begin();
  _saveRewardStorage.SetRewardCoin(_rewardedCoins);
  _saveRewardStorage.SetRewardStars(stars);
  _saveRewardStorage.SetProgressType(_coreProviderProgress.GetCoreType());
  _saveRewardStorage.SetLevelProgress(_coreProviderProgress.GetProgress());
  // The scope lives until the method returns, so listeners run while the change is still open.
  OnWinRecorded.Raise();
}

}  // namespace board
