/*
 * Reads the chest event's JSON into a record and answers lookups by chain name over it. Initialize
 * fetches the record from the config database, and SetRecord keeps it and rebuilds two indexes:
 * chains by position in the record, recipes as copies. The chain lookups go through FindChain, so
 * positions and record have to change together. An unknown chain is an ordinary answer here
 * (default name, null, false, 0 or an empty list), not an error.
 */
#include "events/chest/model/event_chest_config.h"

#include <string>
#include <utility>

#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace events {

engine::Result<void> ReadConfig(const std::string& text, EventChestConfigData& out) {
  using Data = EventChestConfigData;
  using Chain = EventChestLevelChainData;
  using Chest = EventChestProgressRewardData;
  // The codecs are built on the first call and never freed, so later calls reuse them. They are
  // declared innermost first because each outer one is built from those above it.
  static const auto& recipe = *new auto(codec::Custom<EventChestRewardData>{
      [](const codec::json& value, EventChestRewardData& reward, const codec::Context&) -> engine::Result<void> {
        if (!economy::ReadRewardGenerationData(value, reward)) return codec::Fail("an entry is not a reward template");
        // Only a written null sets the flag: {"_id": null} does, an entry without the key does
        // not. SetRecord needs the difference, since the id alone would not show it.
        const auto id = value.find("_id");
        reward._idIsNull = id != value.end() && id->is_null();
        return {};
      },
      [](const EventChestRewardData&) { return codec::ordered_json(); }});
  static const auto& chest = *new auto(codec::Record<Chest>(codec::Rules::Config)
                                           .NotAnObject("a chest is not an object")
                                           .Field("_reward", &Chest::_reward, codec::TextOrNull{})
                                           .Field("_progress", &Chest::_progress));
  static const auto& chain = *new auto(codec::Record<Chain>(codec::Rules::Config)
                                           .NotAnObject("a chain is not an object")
                                           .Field("_name", &Chain::_name, codec::MaybeOf<std::string>(codec::Text{}))
                                           .Field("_levels", &Chain::_levels, codec::ListOf<std::string>())
                                           .Field("_rewards", &Chain::_rewards, codec::ListOf<Chest>(chest)));
  static const auto& codec = *new auto(
      codec::Record<Data>(codec::Rules::Config)
          .Field("_activeLevelChains", &Data::_activeLevelChains, codec::ListOf<std::string>(codec::TextOrNull{}))
          .Field("_levelChains", &Data::_levelChains, codec::ListOf<Chain>(chain))
          .Field("_rewards", &Data::_rewards, codec::ListOf<EventChestRewardData>(recipe))
          .Field("_eventFinishDuration", &Data::_eventFinishDuration)
          .Field("_tutorialArrowDuration", &Data::_tutorialArrowDuration));
  return codec.ReadTextInto(text, out);
}

void EventChestConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventChestConfigData>(config::EConfigType::EventChest);
  // None readable: keep what we had.
  if (!record) return;
  SetRecord(std::move(*record));
}

// A pointer handed out by TryGetReward points into _recipes, so it must not be kept across this
// call, which may clear that map.
void EventChestConfigProvider::SetRecord(EventChestConfigData record) {
  _data = std::move(record);
  // A later entry of the same name replaces an earlier one. A null name ends the reading
  // there: what was indexed stays, and after a chain the recipes are the record's before.
  _chains.clear();
  for (std::size_t i = 0; i < _data._levelChains.size(); ++i) {
    if (!_data._levelChains[i]._name) {
      engine::Log::Exception("EventChestConfigProvider: _levelChains[" + std::to_string(i) +
                             "]: the chain's _name is null; no later chain or recipe is indexed");
      return;
    }
    _chains[*_data._levelChains[i]._name] = i;
  }
  _recipes.clear();
  for (std::size_t i = 0; i < _data._rewards.size(); ++i) {
    if (_data._rewards[i]._idIsNull) {
      engine::Log::Exception("EventChestConfigProvider: _rewards[" + std::to_string(i) +
                             "]: the recipe's _id is null; no later recipe is indexed");
      return;
    }
    // Copies only the RewardGenerationData part; the null flag has done its work by now.
    _recipes[_data._rewards[i]._id] = _data._rewards[i];
  }
}

// The result points into _data and is valid until the next SetRecord.
const EventChestLevelChainData* EventChestConfigProvider::FindChain(const std::string& chainName) const {
  const auto it = _chains.find(chainName);
  return it == _chains.end() ? nullptr : &_data._levelChains[it->second];
}

std::string EventChestConfigProvider::GetLevelName(const std::string& chainName, std::int32_t levelIndex) const {
  const auto* chain = FindChain(chainName);
  // For a chain of 3 levels, indexes 0 to 2 are its own, while 3 or -1 gives the default name.
  if (!chain || levelIndex < 0 || levelIndex >= static_cast<std::int32_t>(chain->_levels.size()))
    return DefaultLevelName;
  return chain->_levels[static_cast<std::size_t>(levelIndex)];
}

const economy::RewardGenerationData* EventChestConfigProvider::TryGetReward(const std::string& chainName,
                                                                            std::int32_t progress) const {
  const auto* chain = FindChain(chainName);
  if (!chain) return nullptr;
  for (const auto& chest : chain->_rewards) {
    if (chest._progress != progress) continue;
    // The first chest at this step decides: if its recipe is unknown the answer is null, even when
    // a later chest at the same step has one.
    const auto it = _recipes.find(chest._reward);
    return it == _recipes.end() ? nullptr : &it->second;
  }
  return nullptr;
}

bool EventChestConfigProvider::CheckChainExists(const std::string& chainName) const {
  // A chain without a name is indexed under the empty string; this test keeps it from counting as
  // existing.
  return !chainName.empty() && FindChain(chainName);
}

std::int32_t EventChestConfigProvider::GetChainSize(const std::string& chainName) const {
  const auto* chain = FindChain(chainName);
  return chain ? static_cast<std::int32_t>(chain->_levels.size()) : 0;
}

// Steps come in the order of the configuration, unsorted and with duplicates kept, so a position
// here is also the chest's position in the chain.
std::vector<std::int32_t> EventChestConfigProvider::GetChainRewardSteps(const std::string& chainName) const {
  std::vector<std::int32_t> steps;
  if (const auto* chain = FindChain(chainName))
    for (const auto& chest : chain->_rewards) steps.push_back(chest._progress);
  return steps;
}

}  // namespace events
