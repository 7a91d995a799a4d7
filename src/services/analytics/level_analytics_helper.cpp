/*
 * Collects statistics about the level being played and writes them into event parameters on
 * request. Handlers subscribed in the constructor add up tool uses, purchases, remaining goals and
 * consumed tokens as they happen. OnLevelLoadingEnd starts the next level by clearing those
 * totals, recording the start boosters and caching the level's number and name. The Write methods
 * then read this state, so they describe the level whose loading ended last. Costs come from the
 * pricing helper, which turns a tool or booster into a currency and looks up its price in the
 * exchanger.
 */
#include "services/analytics/level_analytics_helper.h"

#include <cmath>

#include "board/boosters/preboost.h"
#include "board/boosters/tool_controller.h"
#include "board/loading/remote_levels.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/sequences/level_finish.h"
#include "board/tools/tool_behaviour.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/lives/health.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "storage/player_records.h"

namespace services {

namespace {

// A started unit counts as a whole one: 0.2 becomes 1, while 12.0 stays 12.
std::int64_t RoundUp(float value) { return static_cast<std::int64_t>(std::ceil(value)); }

// Linear search over a short list, which keeps the order of first insertion that a map would lose.
// Adding A, B and A again by 1 gives A 2, B 1.
template <typename K>
void AddCount(std::vector<std::pair<K, std::int32_t>>& counts, K key, std::int32_t amount) {
  for (auto& [k, count] : counts)
    if (k == key) {
      count += amount;
      return;
    }
  counts.emplace_back(key, amount);
}

}  // namespace

// Two rainbows with a bomb and a rocket give PreBoost2 twice and PreBoost3 once. Kinds that stand
// for nothing add no entry, so the list can be empty but holds no zero counts.
std::vector<std::pair<economy::ECurrencyType, std::int32_t>> WinStreakStartBoosters(WinStreakStartBonusKinds kinds) {
  std::vector<std::pair<economy::ECurrencyType, std::int32_t>> boosters;
  if (kinds.rainbows > 0) boosters.emplace_back(economy::ECurrencyType::PreBoost2, kinds.rainbows);
  // The pair has to be tested before the bomb alone, or a bomb with a rocket would be taken for
  // PreBoost1.
  if (kinds.bomb && kinds.rocket)
    boosters.emplace_back(economy::ECurrencyType::PreBoost3, 1);
  else if (kinds.bomb)
    boosters.emplace_back(economy::ECurrencyType::PreBoost1, 1);
  return boosters;
}

float ResourcePriceAnalyticsHelper::GetToolCost(board::EToolType toolType) {
  return GetCurrencyCost(_toolConverter.Convert(toolType));
}

float ResourcePriceAnalyticsHelper::GetPreboostCost(board::EPreboostType preboostType) {
  return GetCurrencyCost(_preboostConverter.Convert(preboostType));
}

// A missing exchanger, a missing record or a non-positive item amount all give 0, so callers can
// add the result to a running cost without checking.
float ResourcePriceAnalyticsHelper::GetCurrencyCost(economy::ECurrencyType currencyType) {
  if (!_exchanger) return 0.0f;
  const auto* data = _exchanger->GetData(currencyType);
  if (!data || data->Item.IntField() <= 0) return 0.0f;
  return static_cast<float>(data->PricePerUnit);
}

// The handlers capture this, so the helper has to stay at one address while it is subscribed. The
// services held by reference or pointer in the sources must outlive their use here.
LevelAnalyticsHelper::LevelAnalyticsHelper(LevelAnalyticsSources sources, board::ECoreType coreType)
    : _sources(sources), _coreType(coreType) {
  _subscriptions += _sources.toolController.OnToolUseFinished.Subscribe([this](board::EToolType tool) {
    AddCount(_usedTools, tool, 1);
    _gameCost += _sources.resourcePricing.GetToolCost(tool);
  });
  // Price is added once for the whole purchase and is not multiplied by MovesCount. Both totals
  // are updated before OnLevelContinue is raised, so a listener that writes the cost or the bought
  // moves already sees this purchase.
  _subscriptions += _sources.buyMovesController.OnMovesBought.Subscribe([this](const board::BuyMovesData& data) {
    _gameCost += static_cast<float>(data.Price);
    _boughtMoves += data.MovesCount;
    OnLevelContinue.Raise();
  });
  // Takes a snapshot of the amounts left just before the level finishes. WriteLevelGoals prefers
  // it to the live model, so later changes to the model don't alter the finish report.
  _subscriptions += _sources.levelFinishController.OnBeforeLevelFinish.Subscribe([this](board::ELevelFinishCondition) {
    for (const auto goal : _sources.levelGoal.Goals()) _cashedGoals[goal] = _sources.levelGoal.GetGoalAmountLeft(goal);
  });
  if (_sources.extraMovesTokenController)
    _subscriptions += _sources.extraMovesTokenController->OnTokenConsumed.Subscribe(
        [this](economy::ECurrencyType currency) { ++_usedResources[currency]; });
}

// Everything is reset and cached before OnLevelStart is raised, because its listeners may write
// their parameters right away and must not see the previous level's values.
void LevelAnalyticsHelper::OnLevelLoadingEnd() {
  for (auto* listener : _sources.levelLoadingListeners) listener->OnLevelLoaded();
  // Has to be zeroed before the boosters are examined, since the loop below already adds their
  // prices to it.
  _gameCost = 0.0f;
  _preboostsUsedAtLevelStart.clear();
  if (_sources.infinityBoostersVirtualStorage) {
    const auto& active = _sources.infinityBoostersVirtualStorage->GetActivePreBoosts();
    // Chosen and paid from the balance: counted once and priced.
    for (const auto& [currency, count] : active)
      if (count > 0) {
        // The amount is 1 whatever the stored count is: a count of 3 is still one booster used and
        // one price added.
        AddCount(_preboostsUsedAtLevelStart, currency, 1);
        _gameCost += _sources.resourcePricing.GetCurrencyCost(currency);
      }
    // Free while their infinite variant runs: counted, not priced.
    for (const auto& [currency, count] : active)
      if (count == 0) AddCount(_preboostsUsedAtLevelStart, currency, 1);
  }
  // Bonus boosters are added to entries already there and cost nothing. A chosen PreBoost2 plus
  // two rainbows is reported as 3, with one unit priced.
  if (_sources.winStreakBonuses)
    for (const auto& [currency, count] : WinStreakStartBoosters(_sources.winStreakBonuses->GetStartBonusKinds()))
      AddCount(_preboostsUsedAtLevelStart, currency, count);
  _usedTools.clear();
  _usedResources.clear();
  _cashedGoals.clear();
  _gameDuration = 0.0f;
  _boughtMoves = 0;
  _reshuffleCounter = 0;
  // Cached at the start so that events sent after the player's progress has advanced still name
  // the level that was played.
  _cashedPlayerProgressLevel = _sources.playerProgress.Level();
  _cashedStoryLevelName = _sources.levelContextProvider.GetLevelName();
  OnLevelStart.Raise();
}

void LevelAnalyticsHelper::WriteStoryLevelProgress(contracts::AnalyticsParameters& data) {
  data["Level_id"] = static_cast<std::int64_t>(_cashedPlayerProgressLevel);
}

void LevelAnalyticsHelper::WriteInifiniteLifes(contracts::AnalyticsParameters& data) {
  const float left = _sources.healthController ? _sources.healthController->InfiniteLifesSecondsLeft() : 0.0f;
  // Zero is written when there is no health controller or the time has run out, so the key is
  // present in both cases.
  data["InfiniteLifes"] = RoundUp(std::max(0.0f, left));
}

void LevelAnalyticsHelper::WriteInfiniteBooster(contracts::AnalyticsParameters& data) {
  if (!_sources.infiniteBoosterTimeProvider) return;
  std::map<economy::ECurrencyType, engine::TimeSpan> infinites;
  if (!_sources.infiniteBoosterTimeProvider->IsAnyInfinite(infinites)) return;
  for (const auto& [currency, left] : infinites) {
    if (left.Ticks() <= 0) continue;
    // Sent as text in whole minutes, rounded down: 90 seconds gives "1", and less than a minute
    // gives "0".
    data[std::string(economy::CurrencyName(currency))] = std::to_string(static_cast<std::int64_t>(left.TotalMinutes()));
  }
}

void LevelAnalyticsHelper::WriteStartingPreboosts(contracts::AnalyticsParameters& data) {
  // The flag is written even when no booster was used; the per-booster keys below appear just for
  // those that were.
  data["StartPreboostAny"] = !_preboostsUsedAtLevelStart.empty();
  for (const auto& [currency, count] : _preboostsUsedAtLevelStart)
    data["Start" + std::string(economy::CurrencyName(currency))] = static_cast<std::int64_t>(count);
}

// Goals are numbered from 1 in the level data's order, giving Goal1Name, Goal1Target, Goal1Left
// and so on. Without current level data no goal key is written.
void LevelAnalyticsHelper::WriteLevelGoals(contracts::AnalyticsParameters& data) {
  const auto* level = _sources.levelModel.CurrentData();
  if (!level) return;
  int n = 1;
  for (const auto& goal : level->Goals) {
    const std::string prefix = "Goal" + std::to_string(n++);
    const auto cashed = _cashedGoals.find(goal.Type);
    data[prefix + "Name"] = std::string(board::GoalTypeName(goal.Type));
    data[prefix + "Target"] = static_cast<std::int64_t>(goal.Amount);
    // Before the finish snapshot exists, or for a goal type it lacks, the amount left is read live
    // from the goal model.
    data[prefix + "Left"] = static_cast<std::int64_t>(
        cashed != _cashedGoals.end() ? cashed->second : _sources.levelGoal.GetGoalAmountLeft(goal.Type));
  }
}

void LevelAnalyticsHelper::WriteUsedTools(contracts::AnalyticsParameters& data) {
  data["UsedToolAny"] = !_usedTools.empty();
  // Keys count from 1 while the enumeration value is used as is, so the tool with value 0 becomes
  // UsedTool1.
  for (const auto& [tool, count] : _usedTools)
    data["UsedTool" + std::to_string(static_cast<int>(tool) + 1)] = static_cast<std::int64_t>(count);
}

void LevelAnalyticsHelper::WriteGameDuration(contracts::AnalyticsParameters& data) {
  data["GameDuration"] = RoundUp(_gameDuration);
}

void LevelAnalyticsHelper::WriteBoughtMovesCount(contracts::AnalyticsParameters& data) {
  data["MovesBought"] = static_cast<std::int64_t>(_boughtMoves);
}

// The sum is rounded once, not each price: 1.2 and 1.2 make 2.4 and are reported as 3.
void LevelAnalyticsHelper::WriteGameCost(contracts::AnalyticsParameters& data) {
  data["GameCost"] = RoundUp(_gameCost);
}

void LevelAnalyticsHelper::WriteStoryLevelName(contracts::AnalyticsParameters& data) {
  data["LevelName"] = _cashedStoryLevelName;
}

void LevelAnalyticsHelper::WriteReshuffleCounter(contracts::AnalyticsParameters& data) {
  data["Reshuffle"] = static_cast<std::int64_t>(_reshuffleCounter);
}

// Looks up the archive by the cached name, so it relies on OnLevelLoadingEnd having run. Without
// remote storage the key is still written, with an empty value.
void LevelAnalyticsHelper::WriteLevelSource(contracts::AnalyticsParameters& data) {
  data["ZipNameId"] =
      _sources.remoteAbxLevelsStorage ? _sources.remoteAbxLevelsStorage->GetABXArchiveKey(_cashedStoryLevelName) : "";
}

void LevelAnalyticsHelper::WriteUsedResources(contracts::AnalyticsParameters& data) {
  // Uses find so that asking does not insert an entry. The report is a yes or no, although the map
  // keeps a count.
  const auto token = _usedResources.find(economy::ECurrencyType::ExtraMovesToken);
  data["TokenMoves"] = token != _usedResources.end() && token->second > 0;
}

}  // namespace services
