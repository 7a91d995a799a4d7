#pragma once
// Where the reward of a won level comes from: the story levels pay by difficulty, and
// the coin reward adds the specials and moves left at the win and every special the
// completion's cascades make. The win also writes the pending record (coins, stars,
// the level kind and its progress, in one change), so a reward that is not credited
// before the game closes is credited at the next start, and only once.

#include <cstdint>
#include <memory>

#include "board/goals/level_reward.h"
#include "engine/core/event.h"

namespace economy {
class ISaveRewardStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace board {

class ILevelModel;
class ILevelGoalModel;
class IVictoryController;
class IBoostersActivationController;

// Stars and coins by the level's difficulty: NORMAL 1 and 50, HARD 1 and 100, EXPERT 2
// and 150.
class StoryLevelRewardProvider : public ICoreCurrentLevelRewardProvider {
 public:
  explicit StoryLevelRewardProvider(ILevelModel& levelModel) : _levelModel(levelModel) {}

  void CompletedReward(const RewardData& data) override { OnCompleted.Raise(data); }
  // Nothing without a level, or for a difficulty outside the table.
  std::unique_ptr<RewardData> TryGetReward() override;

 private:
  ILevelModel& _levelModel;
};

class CoinsRewardProvider : public ICoinsRewardProvider, public engine::IDisposable {
 public:
  static constexpr std::int32_t RainbowMultiplier = 5;

  CoinsRewardProvider(IVictoryController& victoryController, ILevelModel& levelModel, ILevelGoalModel& levelGoalModel,
                      ICoreCurrentLevelRewardProvider& coreCurrentLevelRewardProvider,
                      economy::ISaveRewardStorage& saveRewardStorage,
                      ICoreProviderProgressLauncher& coreProviderProgress,
                      IBoostersActivationController& boostersActivationController,
                      storage::IStorageTransactions& transactions);

  std::int32_t GetRainbowMultiplier() const override { return RainbowMultiplier; }
  std::int32_t GetCoins() const override { return _rewardedCoins; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // Counts the board at the moment of the win and writes the pending record.
  void OnWin();

  ILevelModel& _levelModel;
  ILevelGoalModel& _levelGoalModel;
  ICoreCurrentLevelRewardProvider& _coreCurrentLevelRewardProvider;
  economy::ISaveRewardStorage& _saveRewardStorage;
  ICoreProviderProgressLauncher& _coreProviderProgress;
  storage::IStorageTransactions& _transactions;
  std::int32_t _rewardedCoins = 0;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
