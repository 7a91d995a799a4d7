#pragma once
// Conveyor belts step once per counted move: the contents of every belt cell (a block or
// nothing) move to the next cell and the last cell's to the first, plaid layers staying in
// their cells. A step waits for the board to settle from the move and for every belt cell
// to be free, and keeps the belt locked while it plays.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/loop/settled_turn.h"
#include "board/mechanics/conveyors/conveyor_model.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace board {

class IConveyorAnimator;
class BoardAnnouncements;
class ILevelGoalModel;
class ILevelModel;

class ConveyorMechanic : public IMechanic,
                         public IStateContextMechanic,
                         public IContextClient,
                         public ILevelLoadingStart,
                         public engine::IDisposable {
 public:
  ConveyorMechanic(ILevelModel& level, ILevelDataModel<IConveyorModel>& levelDataModel,
                   IConveyorAnimator& conveyorAnimator, BoardAnnouncements& announcements,
                   IInteractionContext& interactionContext, ILevelGoalModel& levelGoalModel);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::Conveyor; }
  void Execute() override;
  bool IsWorkContext() const override {
    return _turn.IsAwake() || !_waitFrames.empty() || !_movedModels.empty() || !_lockedModels.empty();
  }
  void OnLevelLoadingStart() override;
  void Dispose() override { _subscriptions.Clear(); }

  // Counted moves the belt has not carried out yet.
  std::int32_t StepsOwed(const IConveyorModel& conveyor) const;

 private:
  void TryMoveConveyors();
  bool TryActivateCollector(IConveyorModel& conveyor);
  void MoveBlocks(const IConveyorModel& conveyor);
  void OnAnimationEnd(IConveyorModel& conveyor);
  void FreeCells(const IConveyorModel& conveyor);

  ILevelModel& _level;
  IConveyorAnimator& _conveyorAnimator;
  BoardAnnouncements& _announcements;
  IInteractionContext& _interactionContext;

  std::vector<std::shared_ptr<IConveyorModel>> _conveyors;
  std::unordered_map<const IConveyorModel*, std::int32_t> _countMovedModels;
  std::unordered_set<Vector2Int> _waitFrames;
  std::unordered_set<const IConveyorModel*> _movedModels;
  std::unordered_set<const IConveyorModel*> _lockedModels;
  SettledTurn _turn;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
