#pragma once
// The level's own goal model: moves, goal amounts in first-insertion order and the icons
// reserved toward each kind. Refilled at every level load of the scope.

#include <cstdint>
#include <vector>

#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace storage {
class IStorageTransactions;
}

namespace board {

class LevelGoalModel : public ILevelGoalModel, public ILevelLoaderInitializationOrder, public engine::IDisposable {
 public:
  LevelGoalModel() = default;
  // What a move sets off in saved records (the attempt's life, an event's stake in the
  // attempt, a pre-level booster spent) is one change, so a kill keeps all of it or none.
  explicit LevelGoalModel(storage::IStorageTransactions* transactions) : _transactions(transactions) {}

  bool IsComplete() const override;
  std::vector<EGoalType> Goals() const override;
  void SetGoals(const std::vector<GoalData>& goals) override;
  std::int32_t GetGoalAmountLeft(EGoalType goal) const override;
  bool TryModifyGoalAmount(EGoalType goal, std::int32_t deltaAmount) override;

  std::int32_t UsedMoves() const override { return _usedMoves; }
  std::int32_t Moves() const override { return _moves; }
  void SetMoves(std::int32_t moves) override;
  void MakeMove() override;
  void ResetUsedMoves() override { _usedMoves = 0; }
  void ReservModifyGoal(EGoalType goal, std::int32_t amount) override;

  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::LevelGoalModel;
  }
  void InitializeLevel(const LevelData& levelData) override;
  void Dispose() override;

 private:
  struct Goal {
    EGoalType type;
    std::int32_t amount;
    std::int32_t reserved;
  };
  Goal* Find(EGoalType goal);
  const Goal* Find(EGoalType goal) const;

  // A handful of goals per level: a flat list keeps the order without a second index.
  std::vector<Goal> _goals;
  std::int32_t _moves = 0;
  std::int32_t _usedMoves = 0;
  storage::IStorageTransactions* _transactions = nullptr;
};

}  // namespace board
