#pragma once
// The reward of a won level, handed between the reward provider, the completion and the
// level-reward window. Every request to a provider makes a new record, owned by whoever
// asked.

#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "storage/player_records.h"

namespace board {

struct RewardData {
  std::int32_t Coins = 0;
  std::int32_t Stars = 0;
};

// The reward of the level played, by the kind of level scene (story levels: by
// difficulty).
class ICoreCurrentLevelRewardProvider {
 public:
  virtual ~ICoreCurrentLevelRewardProvider() = default;
  engine::Event<const RewardData&> OnCompleted;
  // Raises OnCompleted with the record the level-reward window settled on.
  virtual void CompletedReward(const RewardData& data) = 0;
  // nullptr when the level earns nothing (no level loaded, a difficulty without a row).
  virtual std::unique_ptr<RewardData> TryGetReward() = 0;
};

// The coins of the completion: one per special fired, a rainbow counting more.
class ICoinsRewardProvider {
 public:
  virtual ~ICoinsRewardProvider() = default;
  // Inside the change that records the win's reward: what a feature saves with the win
  // joins it, so a kill leaves both or neither.
  engine::Event<> OnWinRecorded;
  virtual std::int32_t GetRainbowMultiplier() const = 0;
  virtual std::int32_t GetCoins() const = 0;
};

// The progress step of a level scene: what kind of scene it is and its progress counter
// before the win is applied (the story level for story levels).
class ICoreProviderProgressLauncher {
 public:
  virtual ~ICoreProviderProgressLauncher() = default;
  virtual storage::ECoreType GetCoreType() const = 0;
  virtual std::int32_t GetProgress() const = 0;
};

}  // namespace board
