/*
 * Carries a swipe from the player's input to its outcome through two ordered lists of chains.
 * SwapMovementHandler asks the movement chains, and SwapMovementChain keeps the SwapModel while
 * the blocks travel. When the controller reports the swiped block's arrival, that model goes to
 * SwapCompleteHandler, whose chains combine, match, fire or swap back. A chain that returns false
 * passes the swipe on, so it must not have used a move or reported an action by then.
 */
#include "board/activation/swap_chains.h"

#include <algorithm>

#include "board/activation/block_activation.h"
#include "board/loop/match/block_match.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/block_model.h"
#include "board/model/level_goal_model.h"
#include "board/ports/board_announcements.h"

namespace board {

namespace {

bool IsRainbow(const IBlockModel& block) { return block.CurrentType() == EBlockType::RAINBOW; }
bool IsChipOrMark(const IBlockModel& block) {
  return block.CurrentType() == EBlockType::CHIP || block.CurrentType() == EBlockType::MARK;
}

// The action of a finished swap: the origin stands in the cell it moved to.
ActionData SwappedAction(const SwapModel& model) {
  ActionData data;
  data.FirstBlock = model.Origin();
  data.SecondBlock = model.Target();
  data.SecondPosition = model.Origin()->Position();
  // The origin has already moved, so its first cell is one step back. Swiped from (2,3) along
  // (1,0) it now stands on (3,3), which gives FirstPosition (2,3) and SecondPosition (3,3).
  data.FirstPosition = data.SecondPosition - model.Direction();
  data.OneAction = false;
  return data;
}

}  // namespace

bool RainbowAndChipChecker::Check(const IBlockModel* blockA, const IBlockModel* blockB) const {
  // A block moved into an empty cell has no partner and is no such pair. Two rainbows, or a
  // rainbow with a bomb, fail the test below as well.
  if (blockA == nullptr || blockB == nullptr) return false;
  return (IsRainbow(*blockA) && IsChipOrMark(*blockB)) || (IsRainbow(*blockB) && IsChipOrMark(*blockA));
}

SwapMovementHandler::SwapMovementHandler(std::vector<ISwapChain*> swapChains) : _swapChains(std::move(swapChains)) {
  // A stable sort keeps chains of equal order as they were passed in.
  std::stable_sort(_swapChains.begin(), _swapChains.end(), [](const ISwapChain* a, const ISwapChain* b) {
    return a->SwapMovementOrder() < b->SwapMovementOrder();
  });
}

void SwapMovementHandler::TrySwap(const SwapModel& swapModel) {
  for (ISwapChain* chain : _swapChains) {
    if (!chain->TrySwap(swapModel)) continue;
    OnActionPerformed.Raise();
    return;
  }
}

bool SwapInteractionChain::TrySwap(const SwapModel& swapModel) {
  IBlockModel* target = swapModel.Target().get();
  // A rainbow with a chip is declined here on purpose: it goes on to the movement chain, really
  // swaps, and combines in RainbowAndChipChain afterwards.
  if (target == nullptr || _checker.Check(swapModel.Origin().get(), target)) return false;
  // Nothing moves: the cells before the combination are the cells now.
  ActionData data;
  data.FirstBlock = swapModel.Origin();
  data.SecondBlock = swapModel.Target();
  data.FirstPosition = swapModel.Origin()->Position();
  data.SecondPosition = target->Position();
  data.OneAction = false;
  // The positions were read above because the combination may change the blocks. A refusal leaves
  // the move count and the context untouched, and the swipe goes on to the movement chain.
  if (!_doubleActivation.TryInteract(*swapModel.Origin(), *target)) return false;
  _levelGoalModel.MakeMove();
  _interactionContext.SetActionInput(true);
  _interactionContext.SetActionData(data);
  return true;
}

SwapMovementChain::SwapMovementChain(ISwapMovementController& swapMovementController,
                                     ISwapCompleteHandler& swapCompleteHandler)
    : _swapMovementController(swapMovementController), _swapCompleteHandler(swapCompleteHandler) {
  _onSwapComplete = swapMovementController.OnBlockSwapComplete.Subscribe(
      [this](IBlockModel& block) { HandleBlockSwapComplete(block); });
}

bool SwapMovementChain::TrySwap(const SwapModel& swapModel) {
  if (!_swapMovementController.TrySwap(*swapModel.Origin(), swapModel.Direction(), false)) return false;
  // Filed under the swiped block alone. The model shares ownership of both blocks, so the raw
  // pointer used as key stays valid while the entry stands.
  _movedBlocks.insert_or_assign(swapModel.Origin().get(), swapModel);
  return true;
}

void SwapMovementChain::HandleBlockSwapComplete(IBlockModel& block) {
  auto it = _movedBlocks.find(&block);
  // Completions without an entry are ignored. ReverseSwapChain calls the movement controller
  // directly and files nothing here, so a pair swapping back is not judged a second time.
  if (it == _movedBlocks.end()) return;
  // Taken out of the map before the chains run, since they may lead to new swaps that change it.
  // The local copy also keeps both blocks alive until the chains are done.
  const SwapModel model = std::move(it->second);
  _movedBlocks.erase(it);
  _swapCompleteHandler.OnComplete(model);
}

void SwapMovementChain::Dispose() {
  _onSwapComplete.Reset();
  _movedBlocks.clear();
}

SwapCompleteHandler::SwapCompleteHandler(std::vector<ISwapCompleteChain*> swapCompleteChain)
    : _swapCompleteChain(std::move(swapCompleteChain)) {
  std::stable_sort(_swapCompleteChain.begin(), _swapCompleteChain.end(),
                   [](const ISwapCompleteChain* a, const ISwapCompleteChain* b) {
                     return a->SwapCompleteOrder() < b->SwapCompleteOrder();
                   });
}

void SwapCompleteHandler::OnComplete(const SwapModel& model) {
  for (ISwapCompleteChain* chain : _swapCompleteChain)
    if (chain->TryComplete(model)) return;
}

bool RainbowAndChipChain::TryComplete(const SwapModel& model) {
  if (!_checker.Check(model.Origin().get(), model.Target().get())) return false;
  // Built before the combination, while the blocks still stand where the swap left them.
  const ActionData data = SwappedAction(model);
  _doubleActivation.TryInteract(*model.Origin(), *model.Target());
  _levelGoalModel.MakeMove();
  _interactionContext.SetActionData(data);
  _interactionContext.SetActionInput(true);
  // True even if the combination was refused, so this pair is neither matched nor swapped back by
  // the later chains.
  return true;
}

ActivationAndCombinationChain::ActivationAndCombinationChain(IBlockMatchController& matchController,
                                                             IBlockSingleActivationController& singleActivation,
                                                             ILevelGoalModel& levelGoalModel,
                                                             IInteractionContext& interactionContext)
    : _matchController(matchController),
      _singleActivation(singleActivation),
      _levelGoalModel(levelGoalModel),
      _interactionContext(interactionContext),
      _activationBlacklist{EBlockType::RAINBOW} {}

bool ActivationAndCombinationChain::TryComplete(const SwapModel& model) {
  const ActionData data = SwappedAction(model);
  IBlockModel* origin = model.Origin().get();
  IBlockModel* target = model.Target().get();
  // All four are tried: a swap that both matches and fires does all of it.
  bool acted = TryMatch(origin);
  // The call stands left of the || so that it runs even when acted is already true; the other way
  // round, short-circuiting would skip it.
  acted = TryMatch(target) || acted;
  acted = TryActivate(origin) || acted;
  acted = TryActivate(target) || acted;
  if (!acted) return false;
  // One move is used however many of the four attempts succeeded.
  _levelGoalModel.MakeMove();
  _interactionContext.SetActionData(data);
  _interactionContext.SetActionInput(true);
  return true;
}

bool ActivationAndCombinationChain::TryMatch(IBlockModel* block) {
  // The first match may already have taken the other block.
  if (block == nullptr || block->Destroyed()) return false;
  return _matchController.TryMatch(*block, nullptr);
}

bool ActivationAndCombinationChain::TryActivate(IBlockModel* block) {
  // A match, or the origin's own firing, may have destroyed this block just before.
  if (block == nullptr || block->Destroyed()) return false;
  const auto& blacklist = _activationBlacklist;
  // A rainbow moved into an empty cell, for example, is not set off by this chain.
  if (std::find(blacklist.begin(), blacklist.end(), block->CurrentType()) != blacklist.end()) return false;
  return _singleActivation.TryActivate(*block);
}

bool ReverseSwapChain::TryComplete(const SwapModel& model) {
  bool swapped = false;
  if (model.Target()) {
    // The target stands in the origin's first cell: one more step along the swipe puts
    // both back.
    swapped = _swapMovementController.TrySwap(*model.Target(), model.Direction(), true);
    _announcements.OnSound.Raise(ECoreAudio::WRONG_SWIPE);
  } else {
    // With no partner the origin itself goes back: moved along (1,0) from (2,3) to (3,3), it now
    // steps (-1,0) to (2,3).
    const Vector2Int back{-model.Direction().x, -model.Direction().y};
    swapped = _swapMovementController.TrySwap(*model.Origin(), back, true);
  }
  // Reported as no action whether or not the controller accepted the way back.
  _interactionContext.SetActionInput(false);
  return swapped;
}

}  // namespace board
