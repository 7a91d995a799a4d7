#pragma once
// Tries again, once per step, the blocks whose situation changed: a block whose cell was
// freed (it landed, spawned or arrived), a block released from the damage hold. A block whose
// match has to wait for a block still moving waits until that block's cell is freed or the
// block is destroyed.

#include <memory>
#include <unordered_map>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "engine/core/event.h"

namespace board {

class ILevelModel;
class IBlockMatchController;
class IBlockStateDamageController;

class MatchBlockMechanic : public IMechanic,
                           public IStateContextMechanic,
                           public IContextClient,
                           public engine::IDisposable {
 public:
  MatchBlockMechanic(ILevelModel& levelModel, IBlockMatchController& blockMatchController,
                     IInteractionContext& interactionContext, IBlockStateDamageController& blockStateDamageController);

  OrderExecuteMechanic OrderExecute() const override { return OrderExecuteMechanic::MatchBlock; }
  void Execute() override;
  // Queued blocks keep the board busy until the next step has tried them.
  bool IsWorkContext() const override { return _isNeedExecute; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // Blocks are kept shared: a queued block may be destroyed before its turn.
  using BlockRef = std::shared_ptr<IBlockModel>;

  void HandleChangeStateFrame(Vector2Int position, EModelState state);
  void HandleRemoveBlockStateDamage(IBlockModel& block);
  void HandleBlockDestroy(IBlockModel& block);
  bool Queue(IBlockModel& block);
  // Queues the blocks waiting for `block` and forgets the wait; true when one was added.
  bool ReleaseWaiting(const IBlockModel& block);
  bool IsQueued(const IBlockModel& block) const;

  ILevelModel& _levelModel;
  IBlockMatchController& _blockMatchController;
  IInteractionContext& _interactionContext;
  std::vector<BlockRef> _changedModels;
  struct Wait {
    BlockRef Waited;  // held, so its address names no other block while it is a key
    std::vector<BlockRef> Waiting;
  };
  std::unordered_map<const IBlockModel*, Wait> _waiteBlockTryMatch;
  bool _isNeedExecute = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
