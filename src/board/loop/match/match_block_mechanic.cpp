#include "board/loop/match/match_block_mechanic.h"

#include <algorithm>

#include "board/loop/match/block_match.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_model.h"

namespace board {

MatchBlockMechanic::MatchBlockMechanic(ILevelModel& levelModel, IBlockMatchController& blockMatchController,
                                       IInteractionContext& interactionContext,
                                       IBlockStateDamageController& blockStateDamageController)
    : _levelModel(levelModel), _blockMatchController(blockMatchController), _interactionContext(interactionContext) {
  _subscriptions += interactionContext.OnChangeStateFrame.Subscribe(
      [this](Vector2Int position, EModelState state) { HandleChangeStateFrame(position, state); });
  _subscriptions += blockStateDamageController.OnRemoveBlockStateDamage.Subscribe(
      [this](IBlockModel& block) { HandleRemoveBlockStateDamage(block); });
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HandleBlockDestroy(block); });
}

void MatchBlockMechanic::Execute() {
  if (!_isNeedExecute) return;
  // The most recently queued block first. Blocks queued by the matches below are dropped with
  // the rest: the blocks they concern are still locked and come back when freed.
  const std::vector<BlockRef> changed = _changedModels;
  // Without a match anywhere every try below finds none, and a try that finds none changes
  // nothing: only the waits are looked for.
  const bool mayMatch = _blockMatchController.MayMatchAnywhere();
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    IBlockModel& block = **it;
    // A block destroyed since it was queued no longer stands anywhere.
    if (block.Destroyed()) continue;
    if (_interactionContext.GetFrameState(block.Position()) != EModelState::Free) continue;
    if (IBlockModel* waited = _blockMatchController.GetWaitBlockTryMatch(block)) {
      auto& wait = _waiteBlockTryMatch[waited];
      if (!wait.Waited) wait.Waited = waited->shared_from_this();
      wait.Waiting.push_back(*it);
      continue;
    }
    if (mayMatch) _blockMatchController.TryMatch(block, nullptr);
  }
  _changedModels.clear();
  _isNeedExecute = false;
}

void MatchBlockMechanic::HandleChangeStateFrame(Vector2Int position, EModelState state) {
  if (state != EModelState::Free) return;
  IBlockModel* block = _levelModel.GetBlockOrDefault(position);
  if (block == nullptr || !Queue(*block)) return;
  ReleaseWaiting(*block);
}

void MatchBlockMechanic::HandleRemoveBlockStateDamage(IBlockModel& block) {
  if (block.Destroyed() || block.Chip() == EChipType::NONE || block.TotalHealth() <= 0) return;
  Queue(block);
}

void MatchBlockMechanic::HandleBlockDestroy(IBlockModel& block) { ReleaseWaiting(block); }

bool MatchBlockMechanic::Queue(IBlockModel& block) {
  if (IsQueued(block)) return false;
  _changedModels.push_back(block.shared_from_this());
  _isNeedExecute = true;
  return true;
}

bool MatchBlockMechanic::ReleaseWaiting(const IBlockModel& block) {
  auto it = _waiteBlockTryMatch.find(&block);
  if (it == _waiteBlockTryMatch.end()) return false;
  const std::vector<BlockRef> waiting = std::move(it->second.Waiting);
  _waiteBlockTryMatch.erase(it);
  bool added = false;
  for (const BlockRef& b : waiting)
    if (!b->Destroyed()) added = Queue(*b) || added;
  return added;
}

bool MatchBlockMechanic::IsQueued(const IBlockModel& block) const {
  return std::any_of(_changedModels.begin(), _changedModels.end(),
                     [&block](const BlockRef& queued) { return queued.get() == &block; });
}

}  // namespace board
