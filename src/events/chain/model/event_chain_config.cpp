/*
 * Reads the chain event's config text into a record and answers lookups over it by event id, chain
 * name or reward name. Initialize has to run before the lookups: it takes the loaded record and
 * builds the maps they search. A level is found in two steps, from the event id to its launch and
 * from the launch's chain name to the level list. Window works out the event id from the dated
 * condition groups and the current time, and the level name provider joins these lookups to the
 * run's stored progress.
 */
#include "events/chain/model/event_chain_config.h"

#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/loading/level_abx.h"
#include "config/conditions/condition_json.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "events/chain/model/event_chain_storage.h"

namespace events {

namespace {

using config::ECompareType;
using config::EConditionType;

}  // namespace

// All or nothing: `out` is replaced once the whole text has been read, and keeps its old value
// when reading fails and the error is returned.
engine::Result<void> ReadConfig(const std::string& text, EventChainConfigData& out) {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kConfig = codec::Rules::Config;
  // Built on the first call and never destroyed, so the codecs stay usable while other statics are
  // torn down at exit. The nested records come first because the outer one is built from them.
  static const auto& launch =
      *new auto(Record<EventChainLaunchData>(kConfig)
                    .Field("_eventTimeH", &EventChainLaunchData::_eventTimeH)
                    .Field("_triggerDate", &EventChainLaunchData::_triggerDate)
                    .Field("_chainName", &EventChainLaunchData::_chainName)
                    .Field("_rewardName", &EventChainLaunchData::_rewardName)
                    .Field("_healthRestorationDelay", &EventChainLaunchData::_healthRestorationDelay)
                    .Field("_healthRestorationPrice", &EventChainLaunchData::_healthRestorationPrice)
                    .Field("_conditionDatas", &EventChainLaunchData::_conditionDatas, config::ConditionRuleGroups()));
  static const auto& chain =
      *new auto(Record<EventChainLevelChainData>(kConfig)
                    .Field("_name", &EventChainLevelChainData::_name)
                    .Field("_levels", &EventChainLevelChainData::_levels, ListOf<std::string>()));
  static const auto& line = *new auto(
      Record<EventChainLevelRewardData>(kConfig)
          .Field("_progress", &EventChainLevelRewardData::_progress)
          .Field("_chestDataId", &EventChainLevelRewardData::_chestDataId)
          .Field("_items", &EventChainLevelRewardData::_items, economy::CurrencyItemListKind("EventChain _items")));
  static const auto& table =
      *new auto(Record<EventChainRewardData>(kConfig)
                    .Field("_rewards", &EventChainRewardData::_rewards, ListOf<EventChainLevelRewardData>(line))
                    .Field("_name", &EventChainRewardData::_name));
  using Data = EventChainConfigData;
  static const auto& codec =
      *new auto(Record<Data>(kConfig)
                    .Field("_metaWindowCooldown", &Data::_metaWindowCooldown)
                    .Field("_metaWindowExpire", &Data::_metaWindowExpire)
                    .Field("_maxHealth", &Data::_maxHealth)
                    .Field("_timeConverter", &Data::_timeConverter)
                    .Field("_launchParams", &Data::_launchParams, ListOf<EventChainLaunchData>(launch))
                    .Field("_rewards", &Data::_rewards, ListOf<EventChainRewardData>(table))
                    .Field("_levelChains", &Data::_levelChains, ListOf<EventChainLevelChainData>(chain))
                    .Field("_conditionDatas", &Data::_conditionDatas, config::ConditionRuleList()));
  auto read = codec.ReadText(text);
  if (!read) return std::move(read.Error());
  out = std::move(*read);
  return {};
}

void EventChainConfigProvider::Initialize() {
  auto record = _configDatabase.GetConfig<EventChainConfigData>(config::EConfigType::EventChain);
  // Without a record the provider keeps the data and maps it already had.
  if (!record) return;
  _data = std::move(*record);
  _metaWindowCooldown = _data.MetaWindowCooldown();
  _metaWindowExpire = _data.MetaWindowExpire();
  _timeConverter = _data.TimeConverter();
  _maxHealth = _data.MaxHealth();
  _levelChains.clear();
  // Of two chains with the same name the later one stays, and reward tables behave alike. The maps
  // hold copies, and the lookups return pointers into them, so such a pointer is good only until
  // the next Initialize.
  for (const auto& chain : _data.LevelChains()) _levelChains[chain._name] = chain;
  _rewards.clear();
  for (const auto& table : _data.Rewards()) _rewards[table._name] = table;
  _launchData.clear();
  // The key is fixed with the time of loading: a window that opens later gets its key at the next
  // Initialize. Launches with no started window share FirstStartId, and the last of them keeps it.
  for (const auto& launch : _data.LaunchParams()) _launchData[GetEventDateId(launch)] = launch;
}

std::vector<std::string> EventChainConfigProvider::AllChains() const {
  std::vector<std::string> names;
  for (const auto& [name, chain] : _levelChains) names.push_back(name);
  return names;
}

const EventChainLaunchData* EventChainConfigProvider::TryGetLaunchData(const std::string& eventDateId) const {
  if (eventDateId.empty()) return nullptr;
  const auto it = _launchData.find(eventDateId);
  return it == _launchData.end() ? nullptr : &it->second;
}

// Gives nullptr when the id is unknown, the launch names no chain, or no chain has that name;
// GetLevelName turns this into an empty name and GetLevelCount into 0.
const EventChainLevelChainData* EventChainConfigProvider::ChainOf(const std::string& eventDateId) const {
  const EventChainLaunchData* launch = TryGetLaunchData(eventDateId);
  if (!launch || launch->_chainName.empty()) return nullptr;
  const auto it = _levelChains.find(launch->_chainName);
  return it == _levelChains.end() ? nullptr : &it->second;
}

std::string EventChainConfigProvider::GetLevelName(const std::string& eventDateId, std::int32_t levelIndex) const {
  const EventChainLevelChainData* chain = ChainOf(eventDateId);
  // A chain of 10 levels answers indexes 0 to 9. Index 10, the progress of a finished run, gives
  // an empty name, which the pre-level window takes as no level to start.
  if (!chain || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= chain->_levels.size()) return {};
  return chain->_levels[static_cast<std::size_t>(levelIndex)];
}

std::int32_t EventChainConfigProvider::GetLevelCount(const std::string& eventDateId) const {
  const EventChainLevelChainData* chain = ChainOf(eventDateId);
  return chain ? static_cast<std::int32_t>(chain->_levels.size()) : 0;
}

const EventChainRewardData* EventChainConfigProvider::GetAllLevelRewards(const std::string& rewardName) const {
  if (rewardName.empty()) return nullptr;
  const auto it = _rewards.find(rewardName);
  return it == _rewards.end() ? nullptr : &it->second;
}

const EventChainLevelRewardData* EventChainConfigProvider::LineOf(const std::string& rewardName,
                                                                  std::int32_t progress) const {
  const EventChainRewardData* table = GetAllLevelRewards(rewardName);
  if (!table) return nullptr;
  // Matches the exact progress, not the nearest milestone: a line at 5 is not found for 4 or 6. If
  // two lines share a progress, the first one counts.
  for (const auto& line : table->_rewards)
    if (line._progress == progress) return &line;
  return nullptr;
}

bool EventChainConfigProvider::HasReward(const std::string& rewardName, std::int32_t progress) const {
  const auto* line = LineOf(rewardName, progress);
  // A line without items is no reward here or in GetRewards, but GetBoxDataId still returns its
  // box id.
  return line && !line->_items.empty();
}

const std::vector<economy::CurrencyItemData>* EventChainConfigProvider::GetRewards(const std::string& rewardName,
                                                                                   std::int32_t progress) const {
  const auto* line = LineOf(rewardName, progress);
  return line && !line->_items.empty() ? &line->_items : nullptr;
}

const std::string* EventChainConfigProvider::GetBoxDataId(const std::string& rewardName, std::int32_t progress) const {
  const auto* line = LineOf(rewardName, progress);
  return line ? &line->_chestDataId : nullptr;
}

// `level` picks the milestone and `progress` is held against it. With a line at 5, level 5 is
// taken from progress 5 on and not at 4; level 6 has no line and is never taken.
bool EventChainConfigProvider::RewardTaken(const std::string& rewardName, std::int32_t level,
                                           std::int32_t progress) const {
  const auto* line = LineOf(rewardName, level);
  return line && progress >= line->_progress;
}

// Picks the last started group in list order, so the groups have to be listed by start date. With
// starts on days 1, 8 and 15, day 10 passes the first two, stops at the third and returns the
// window of day 8. The end is not compared with the current time, so a window that is over stays
// the answer until the next one starts.
void EventChainConfigProvider::Window(const EventChainLaunchData& launch, std::string& id,
                                      engine::DateTime& finish) const {
  id = FirstStartId;
  finish = engine::DateTime::MinValue;
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  for (const auto& group : launch._conditionDatas) {
    const config::ConditionData* start = config::FirstDateLine(group, ECompareType::MoreThan);
    // A group without a start date is passed over and does not end the scan.
    if (!start || start->String.empty()) continue;
    engine::DateTime startTime;
    _timeParser.TryParse(start->String, startTime);
    if (startTime > now) break;
    const config::ConditionData* end = config::FirstDateLine(group, ECompareType::LessThan);
    const std::string endText = end ? end->String : std::string();
    engine::DateTime endTime;
    _timeParser.TryParse(endText, endTime);
    // Made from the config's own texts, not the parsed times, so rewriting a date in another form
    // changes the id even if the moment is the same. Without an end line the id is the start text
    // alone.
    id = start->String + endText;
    finish = endTime;
  }
}

std::string EventChainConfigProvider::GetEventDateId(const EventChainLaunchData& launch) const {
  std::string id;
  engine::DateTime finish;
  Window(launch, id, finish);
  return id;
}

// Runs the same scan as GetEventDateId, so both describe the same window as long as no new one
// starts between the calls. MinValue means that no window has started.
engine::DateTime EventChainConfigProvider::GetFinishDate(const EventChainLaunchData& launch) const {
  std::string id;
  engine::DateTime finish;
  Window(launch, id, finish);
  return finish;
}

std::int32_t EventChainConfigProvider::GetRequiredPlayerLevel() const {
  // The first level condition decides and later ones are not read. The bound is strict, so it
  // moves by one: more than 5 gives 6, less than 5 gives 4, equal to 5 gives 5. Without a level
  // condition the result is 0.
  for (const auto& line : _data.ConditionDatas()) {
    if (line.Condition != EConditionType::Level) continue;
    switch (line.Comparer) {
      case ECompareType::LessThan: return line.Value0 - 1;
      case ECompareType::MoreThan: return line.Value0 + 1;
      case ECompareType::Equal: return line.Value0;
    }
    return 0;
  }
  return 0;
}

std::string EventChainLevelNameProvider::GetName() const {
  const EventChainLaunchData* launch = _config.TryGetLaunchData(_storage.EventDateId());
  return launch ? launch->_chainName : std::string();
}

std::int32_t EventChainLevelNameProvider::GetLevelNumber() { return _storage.Progress() + 1; }

// Not a plain getter: it records the current progress as the last run, so it belongs to the actual
// start of a level. Code that only wants to show the level asks the config for the name instead.
std::string EventChainLevelNameProvider::GetLevelName() {
  const std::int32_t lastRun = _storage.LastRunProgress();
  const std::string name = _config.GetLevelName(_storage.EventDateId(), _storage.Progress());
  // The flag is true on the first run at this progress. With last run 2 and progress 3 it is true;
  // the line below then stores 3, and a retry passes false. That is why the last run is read
  // before it is overwritten.
  const auto variant = _abx.GetABXLevelName(name, lastRun < _storage.Progress());
  _storage.SetLastRunProgress(_storage.Progress());
  // Without a variant, or with an empty one, the chain's own level name is played.
  return variant && !variant->empty() ? *variant : name;
}

}  // namespace events
