#pragma once
// The per-level statistics of a level scene that the level's analytics events carry, and
// the coin value of resources for analytics.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "board/model/level_enums.h"
#include "board/model/level_loading.h"
#include "board/model/tool_type.h"
#include "contracts/analytics/level_analytics.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"

namespace economy {
class IHealthController;
class ICurrencyExchangerDataProvider;
class IPreBoostsVirtualStorage;
class IInfiniteBoosterTimeProvider;
class IExtraMovesTokenController;
}  // namespace economy

namespace storage {
class IPlayerProgressStorage;
}

namespace board {
class ILevelGoalModel;
class IToolController;
class IBuyMovesController;
class ILevelModel;
class ILevelFinishController;
class IRemoteABXLevelsStorage;
class IToolCurrencyConverter;
class IPreboostCurrencyConverter;
enum class EPreboostType : std::int32_t;
}  // namespace board

namespace services {

class IResourcePriceAnalyticsHelper {
 public:
  virtual ~IResourcePriceAnalyticsHelper() = default;
  virtual float GetToolCost(board::EToolType toolType) = 0;
  virtual float GetPreboostCost(board::EPreboostType preboostType) = 0;
  // Coins for one unit: the exchanger's price when its record has an item of a positive
  // amount, otherwise 0.
  virtual float GetCurrencyCost(economy::ECurrencyType currencyType) = 0;
};

class ResourcePriceAnalyticsHelper : public IResourcePriceAnalyticsHelper {
 public:
  // A scene without an exchanger prices everything at 0.
  ResourcePriceAnalyticsHelper(economy::ICurrencyExchangerDataProvider* exchanger,
                               board::IToolCurrencyConverter& toolConverter,
                               board::IPreboostCurrencyConverter& preboostConverter)
      : _exchanger(exchanger), _toolConverter(toolConverter), _preboostConverter(preboostConverter) {}
  float GetToolCost(board::EToolType toolType) override;
  float GetPreboostCost(board::EPreboostType preboostType) override;
  float GetCurrencyCost(economy::ECurrencyType currencyType) override;

 private:
  economy::ICurrencyExchangerDataProvider* _exchanger;
  board::IToolCurrencyConverter& _toolConverter;
  board::IPreboostCurrencyConverter& _preboostConverter;
};

// What a level scene's helper watches. The pointers may be null where the scene binds
// no such service; the keys they feed then report nothing used.
// The kinds of the win-streak bonuses a level begins with, answered by the win-streak
// event (nothing while it does not run).
struct WinStreakStartBonusKinds {
  std::int32_t rainbows = 0;
  bool bomb = false;
  bool rocket = false;
};
class IWinStreakStartBonuses {
 public:
  virtual ~IWinStreakStartBonuses() = default;
  virtual WinStreakStartBonusKinds GetStartBonusKinds() = 0;
};

// The pre-level boosters the bonuses stand for, free: each rainbow a PreBoost2, a bomb
// with a rocket one PreBoost3, a bomb alone one PreBoost1, a rocket alone nothing.
std::vector<std::pair<economy::ECurrencyType, std::int32_t>> WinStreakStartBoosters(WinStreakStartBonusKinds kinds);

struct LevelAnalyticsSources {
  board::ILevelGoalModel& levelGoal;
  board::IToolController& toolController;
  board::IBuyMovesController& buyMovesController;
  board::ILevelModel& levelModel;
  board::ILevelFinishController& levelFinishController;
  storage::IPlayerProgressStorage& playerProgress;
  board::ILevelContextProvider& levelContextProvider;
  IResourcePriceAnalyticsHelper& resourcePricing;
  economy::IHealthController* healthController = nullptr;
  economy::IPreBoostsVirtualStorage* infinityBoostersVirtualStorage = nullptr;
  economy::IInfiniteBoosterTimeProvider* infiniteBoosterTimeProvider = nullptr;
  board::IRemoteABXLevelsStorage* remoteAbxLevelsStorage = nullptr;
  economy::IExtraMovesTokenController* extraMovesTokenController = nullptr;
  IWinStreakStartBonuses* winStreakBonuses = nullptr;
  // Told first at every level's loading end, in binding order.
  std::vector<contracts::IAnalyticsLevelLoadingListener*> levelLoadingListeners = {};
};

class LevelAnalyticsHelper : public contracts::ILevelAnalyticsHelper,
                             public board::ILevelLoadingEnd,
                             public app::IUpdatable,
                             public engine::IDisposable {
 public:
  LevelAnalyticsHelper(LevelAnalyticsSources sources, board::ECoreType coreType);

  // The per-level reset, then OnLevelStart.
  void OnLevelLoadingEnd() override;
  void CustomUpdate(float deltaTime) override { _gameDuration += deltaTime; }
  void Dispose() override { _subscriptions.Clear(); }

  void WriteStoryLevelProgress(contracts::AnalyticsParameters& data) override;
  void WriteInifiniteLifes(contracts::AnalyticsParameters& data) override;
  void WriteInfiniteBooster(contracts::AnalyticsParameters& data) override;
  void WriteStartingPreboosts(contracts::AnalyticsParameters& data) override;
  void WriteLevelGoals(contracts::AnalyticsParameters& data) override;
  void WriteUsedTools(contracts::AnalyticsParameters& data) override;
  void WriteGameDuration(contracts::AnalyticsParameters& data) override;
  void WriteBoughtMovesCount(contracts::AnalyticsParameters& data) override;
  void WriteGameCost(contracts::AnalyticsParameters& data) override;
  void WriteStoryLevelName(contracts::AnalyticsParameters& data) override;
  void UpdateReshuffleCounter() override { ++_reshuffleCounter; }
  void ResetReshuffleCounter() override { _reshuffleCounter = 0; }
  void WriteReshuffleCounter(contracts::AnalyticsParameters& data) override;
  void WriteLevelSource(contracts::AnalyticsParameters& data) override;
  void WriteUsedResources(contracts::AnalyticsParameters& data) override;

  board::ECoreType CoreType() const { return _coreType; }

 private:
  LevelAnalyticsSources _sources;
  board::ECoreType _coreType;
  engine::SubscriptionBag _subscriptions;
  // In the order first added: the reports list them so.
  std::vector<std::pair<economy::ECurrencyType, std::int32_t>> _preboostsUsedAtLevelStart;
  std::vector<std::pair<board::EToolType, std::int32_t>> _usedTools;
  std::map<board::EGoalType, std::int32_t> _cashedGoals;
  std::map<economy::ECurrencyType, std::int32_t> _usedResources;
  float _gameDuration = 0.0f;
  std::int32_t _boughtMoves = 0;
  float _gameCost = 0.0f;
  std::int32_t _cashedPlayerProgressLevel = 0;
  std::string _cashedStoryLevelName;
  std::int32_t _reshuffleCounter = 0;
};

}  // namespace services
