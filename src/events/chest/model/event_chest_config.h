#pragma once
// The chest event's configuration (EventChest, 32): the chains of extra levels a player
// at the end of the story may be given, the chests each chain opens at its reward
// steps, the recipes of those chests, and the two durations of the event.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/config_database.h"
#include "economy/rewards/reward_generator.h"
#include "engine/core/load_result.h"
#include "meta/flow/core_data_controllers.h"

namespace events {

struct EventChestProgressRewardData {
  std::string _reward;
  std::int32_t _progress = 0;
};

struct EventChestLevelChainData {
  // Written null, the chain cannot be indexed (an absent name is "").
  std::optional<std::string> _name = std::string();
  std::vector<std::string> _levels;
  std::vector<EventChestProgressRewardData> _rewards;
};

// A recipe of "_rewards" as written: one whose "_id" is null cannot be indexed (its `_id`
// reads "").
struct EventChestRewardData : economy::RewardGenerationData {
  bool _idIsNull = false;
};

struct EventChestConfigData {
  std::vector<std::string> _activeLevelChains;
  std::vector<EventChestLevelChainData> _levelChains;
  std::vector<EventChestRewardData> _rewards;
  std::int32_t _eventFinishDuration = 86400;
  std::int32_t _tutorialArrowDuration = 3;
};

engine::Result<void> ReadConfig(const std::string& text, EventChestConfigData& out);

class IEventChestConfigProvider : public meta::IEventChestConfigProvider {
 public:
  virtual const std::vector<std::string>& AvailableChains() const = 0;
  virtual float EventFinishDuration() const = 0;
  virtual std::int32_t TutorialArrowDuration() const = 0;
  // The chain's level `levelIndex` (0-based), or DefaultLevelName for any chain or
  // index that does not exist.
  virtual std::string GetLevelName(const std::string& chainName, std::int32_t levelIndex) const = 0;
  // The recipe of the first chest of the chain opening at `progress`; null when the
  // chain, such a chest or its recipe is missing.
  virtual const economy::RewardGenerationData* TryGetReward(const std::string& chainName,
                                                            std::int32_t progress) const = 0;
  virtual std::int32_t GetChainSize(const std::string& chainName) const = 0;
};

class EventChestConfigProvider : public IEventChestConfigProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  static constexpr const char* DefaultLevelName = "QZ_100";

  explicit EventChestConfigProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  void Initialize() override;
  // The record as Initialize takes it (tests and the debug console).
  void SetRecord(EventChestConfigData record);

  const std::vector<std::string>& AvailableChains() const override { return _data._activeLevelChains; }
  float EventFinishDuration() const override { return static_cast<float>(_data._eventFinishDuration); }
  std::int32_t TutorialArrowDuration() const override { return _data._tutorialArrowDuration; }
  std::string GetLevelName(const std::string& chainName, std::int32_t levelIndex) const override;
  const economy::RewardGenerationData* TryGetReward(const std::string& chainName, std::int32_t progress) const override;
  bool CheckChainExists(const std::string& chainName) const override;
  std::int32_t GetChainSize(const std::string& chainName) const override;
  std::vector<std::int32_t> GetChainRewardSteps(const std::string& chainName) const override;

 private:
  const EventChestLevelChainData* FindChain(const std::string& chainName) const;

  config::IConfigDatabase& _configDatabase;
  EventChestConfigData _data;
  std::map<std::string, std::size_t> _chains;
  // By value: a chain that cannot be indexed leaves the recipes of the record before.
  std::map<std::string, economy::RewardGenerationData> _recipes;
};

}  // namespace events
