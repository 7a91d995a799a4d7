#pragma once
// The player's input on the board, carried out in the mechanic loop's fixed step: the
// swipes queued during frames become swap attempts, a double tap fires its special. Only
// the moves left and the locks of the cells involved decide; the board state does not.

#include <memory>
#include <utility>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockInputController;
class IBlockModel;
class IBlockSingleActivationController;
class BoardAnnouncements;
class ILevelGoalModel;
class ILevelModel;
class ISwapMovementController;
class ISwapMovementHandler;

class SwipeMechanic : public IMechanic,
                      public IStateContextMechanic,
                      public IContextClient,
                      public engine::IDisposable {
 public:
  SwipeMechanic(ILevelGoalModel& levelGoalModel, ILevelModel& levelModel, IBlockInputController& blockInputController,
                IInteractionContext& interactionContext, ISwapMovementController& swapMovementController,
                ISwapMovementHandler& swapMovementHandler, BoardAnnouncements& announcements);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::OnInputHandler; }
  // Each queued swipe in the order queued; one that cannot be carried out is dropped.
  void Execute() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  void Dispose() override { _onSwipe.Reset(); }

 private:
  void HandleSwipe(IBlockModel& block, Vector2Int direction);
  bool IsQueued(const IBlockModel& block) const;

  ILevelGoalModel& _levelGoalModel;
  ILevelModel& _levelModel;
  IInteractionContext& _interactionContext;
  ISwapMovementController& _swapMovementController;
  ISwapMovementHandler& _swapMovementHandler;
  BoardAnnouncements& _announcements;
  // Block to direction, in the order queued; a block swiped again before the step keeps
  // its first swipe.
  std::vector<std::pair<std::shared_ptr<IBlockModel>, Vector2Int>> _swapsCache;
  bool _isNeedExecute = false;
  engine::Subscription _onSwipe;
};

class DoubleTouchMechanic : public IMechanic, public IStateContextMechanic, public engine::IDisposable {
 public:
  DoubleTouchMechanic(ILevelGoalModel& levelGoalModel, IBlockInputController& blockInputController,
                      IInteractionContext& interactionContext, IBlockSingleActivationController& singleActivation);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::OnInputHandler; }
  // Waits while the block's cell is locked; fires it once free. A tap whose block is
  // gone or cannot fire is dropped, so it never keeps the board busy for good.
  void Execute() override;
  bool IsWorkContext() const override { return _isNeedExecute; }
  void Dispose() override { _onDoubleTouch.Reset(); }

 private:
  void HandleDoubleTouch(IBlockModel& block);
  void Drop();

  ILevelGoalModel& _levelGoalModel;
  IInteractionContext& _interactionContext;
  IBlockSingleActivationController& _singleActivation;
  std::shared_ptr<IBlockModel> _clickBlock;
  bool _isNeedExecute = false;
  engine::Subscription _onDoubleTouch;
};

}  // namespace board
