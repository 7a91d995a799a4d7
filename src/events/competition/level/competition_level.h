#pragma once
// Booster scoring in levels: while a run is in one of its scoring states, the boosters
// the configuration marks score when they are destroyed in play, and at a win the
// boosters left on the board and the rockets of the moves left over may add theirs.
// The points are saved as pending (ReceivedScores); the home scene counts them later.

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/initialization.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "events/competition/model/competition_config.h"

namespace app {
class IDateTimeProvider;
}
namespace board {
class IBlockDoubleActivationController;
class IBlockModel;
class IBoostSpawnerController;
class ICoinsRewardProvider;
class ICoreCurrentLevelRewardProvider;
class ILevelGoalModel;
class ILevelModel;
class IVictoryController;
}  // namespace board
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventCompetitionStorage;

class IEventCompetitionBoostScoreController {
 public:
  virtual ~IEventCompetitionBoostScoreController() = default;
  // Points earned at a cell while the level is played.
  engine::Event<board::Vector2Int, std::int32_t> OnScoresCollected;
  // A booster destroyed after the win that carries points counted at the banking.
  engine::Event<board::Vector2Int, std::int32_t> OnBonusScoresCollected;
  engine::Event<> OnScoreCollectionFinish;
  virtual std::int32_t CollectedScores() const = 0;
};

class EventCompetitionBoostScoreController : public IEventCompetitionBoostScoreController,
                                             public app::ICommonInitializable,
                                             public board::ILevelLoadingStart,
                                             public board::ILevelLoadingEnd,
                                             public engine::IDisposable {
 public:
  EventCompetitionBoostScoreController(IEventCompetitionStorage& storage, IEventCompetitionConfigProvider& config,
                                       app::IDateTimeProvider& clock, board::ILevelModel& level,
                                       board::IVictoryController& victory, board::IBoostSpawnerController* spawner,
                                       board::IBlockDoubleActivationController* doubleActivation,
                                       board::ICoinsRewardProvider* winRecord, board::ILevelGoalModel* goals,
                                       storage::IStorageTransactions& transactions,
                                       board::ICoreCurrentLevelRewardProvider* levelReward = nullptr);

  // The scene's common initialisation: whether this scene scores at all.
  void Initialize() override;
  void OnLevelLoadingStart() override;
  void OnLevelLoadingEnd() override;
  void Dispose() override;
  std::int32_t CollectedScores() const override { return _collectedScores; }
  bool IsScoring() const { return _scoring; }

 private:
  const EventCompetitionBoosterData* Find(const std::vector<EventCompetitionBoosterData>& list,
                                          const board::IBlockModel& block) const;
  void HandleBlockActivation(board::IBlockModel& a, board::IBlockModel& b);
  void HandleEventBoost(board::IBlockModel& block);
  void OnWin();
  // With the win's own record: the win counted and the level's points kept until the
  // finish spawn counts them.
  void BankPlayPoints();
  // Progress, and the progress within the run's time.
  void CountWin();
  // The level's points saved as pending: the difference to what the level saved before.
  void SaveLevelScores(std::int32_t levelTotal);
  // The boosters of `blocks` on the board now.
  std::int32_t LeftoverScores() const;
  // The rockets of the moves left, each at the lower of the two rocket entries: their
  // kinds are drawn only when the completion window opens.
  std::int32_t BonusScoresAtLeast() const;
  void HandleBonusBoosts();
  void HandleBonusBoostDestroy(board::IBlockModel& block);

  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _config;
  app::IDateTimeProvider& _clock;
  board::ILevelModel& _level;
  board::IVictoryController& _victory;
  board::IBoostSpawnerController* _spawner;
  board::IBlockDoubleActivationController* _doubleActivation;
  board::ICoinsRewardProvider* _winRecord;
  board::ILevelGoalModel* _goals;
  storage::IStorageTransactions& _transactions;
  board::ICoreCurrentLevelRewardProvider* _levelReward;

  bool _scoring = false;
  std::int32_t _collectedScores = 0;
  // Points of the level already saved as pending.
  std::int32_t _bankedScores = 0;
  // Points collected in play until the win.
  std::int32_t _playScores = 0;
  bool _won = false;
  std::vector<EventCompetitionBoosterData> _eventBoosters;
  std::vector<EventCompetitionBoosterData> _allBoosters;
  std::set<std::pair<std::int32_t, std::int32_t>> _scoredCells;
  std::set<const board::IBlockModel*> _pendingPair;
  std::int32_t _pendingPairScores = 0;
  engine::Subscription _destroy;
  engine::Subscription _interacted;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
