#pragma once
// The road of a player's swap: the movement chains decide what a swipe does before any
// block moves (two specials combine on the spot, anything else swaps places), the
// completion chains what a finished swap does (a rainbow with a chip combines, a match
// or a fired special counts the move, otherwise the pair swaps back). Every action that
// counts uses a move and is reported to the interaction context.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/model/block_type.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;
class IBlockMatchController;
class IBlockSingleActivationController;
class IBlockDoubleActivationController;
class BoardAnnouncements;
class ILevelGoalModel;
class ISwapMovementController;

// One swipe being carried out.
class SwapModel {
 public:
  SwapModel(std::shared_ptr<IBlockModel> origin, std::shared_ptr<IBlockModel> target, Vector2Int direction)
      : _origin(std::move(origin)), _target(std::move(target)), _direction(direction) {}
  // The block the player swiped.
  const std::shared_ptr<IBlockModel>& Origin() const { return _origin; }
  // What stood in the neighbouring cell when the swipe was carried out; none for an empty cell.
  const std::shared_ptr<IBlockModel>& Target() const { return _target; }
  // A unit step from the origin toward the target cell.
  Vector2Int Direction() const { return _direction; }

 private:
  std::shared_ptr<IBlockModel> _origin;
  std::shared_ptr<IBlockModel> _target;
  Vector2Int _direction;
};

enum class ESwapMovementOrder : std::int32_t {
  SwapInteraction = 0,
  SwapMovement = 1,
};

enum class ESwapCompleteOrder : std::int32_t {
  RainbowAndChip = 0,
  ActivationAndCombination = 1,
  ReverseSwap = 2,
};

class ISwapChain {
 public:
  virtual ~ISwapChain() = default;
  virtual ESwapMovementOrder SwapMovementOrder() const = 0;
  // True when this chain took the attempt.
  virtual bool TrySwap(const SwapModel& swapModel) = 0;
};

class ISwapCompleteChain {
 public:
  virtual ~ISwapCompleteChain() = default;
  virtual ESwapCompleteOrder SwapCompleteOrder() const = 0;
  // True when this chain dealt with the finished swap.
  virtual bool TryComplete(const SwapModel& model) = 0;
};

class ISwapMovementHandler {
 public:
  virtual ~ISwapMovementHandler() = default;
  // A chain took a swipe (the move hints listen).
  engine::Event<> OnActionPerformed;
  virtual void TrySwap(const SwapModel& swapModel) = 0;
};

class ISwapCompleteHandler {
 public:
  virtual ~ISwapCompleteHandler() = default;
  virtual void OnComplete(const SwapModel& model) = 0;
};

class IRainbowAndChipChecker {
 public:
  virtual ~IRainbowAndChipChecker() = default;
  // A rainbow with a chip or a mark, in either order.
  virtual bool Check(const IBlockModel* blockA, const IBlockModel* blockB) const = 0;
};

class RainbowAndChipChecker : public IRainbowAndChipChecker {
 public:
  bool Check(const IBlockModel* blockA, const IBlockModel* blockB) const override;
};

// Offers a swipe to the movement chains in their order; the first that takes it ends it.
class SwapMovementHandler : public ISwapMovementHandler {
 public:
  explicit SwapMovementHandler(std::vector<ISwapChain*> swapChains);
  void TrySwap(const SwapModel& swapModel) override;

 private:
  std::vector<ISwapChain*> _swapChains;
};

// Two specials whose combination is accepted fire where they stand, without a swap.
class SwapInteractionChain : public ISwapChain {
 public:
  SwapInteractionChain(IRainbowAndChipChecker& checker, IBlockDoubleActivationController& doubleActivation,
                       ILevelGoalModel& levelGoalModel, IInteractionContext& interactionContext)
      : _checker(checker),
        _doubleActivation(doubleActivation),
        _levelGoalModel(levelGoalModel),
        _interactionContext(interactionContext) {}
  ESwapMovementOrder SwapMovementOrder() const override { return ESwapMovementOrder::SwapInteraction; }
  bool TrySwap(const SwapModel& swapModel) override;

 private:
  IRainbowAndChipChecker& _checker;
  IBlockDoubleActivationController& _doubleActivation;
  ILevelGoalModel& _levelGoalModel;
  IInteractionContext& _interactionContext;
};

// Swaps the pair (or moves the block into an empty cell) and hands the finished swap of
// the swiped block to the completion chains.
class SwapMovementChain : public ISwapChain, public engine::IDisposable {
 public:
  SwapMovementChain(ISwapMovementController& swapMovementController, ISwapCompleteHandler& swapCompleteHandler);
  ESwapMovementOrder SwapMovementOrder() const override { return ESwapMovementOrder::SwapMovement; }
  bool TrySwap(const SwapModel& swapModel) override;
  void Dispose() override;

 private:
  void HandleBlockSwapComplete(IBlockModel& block);

  ISwapMovementController& _swapMovementController;
  ISwapCompleteHandler& _swapCompleteHandler;
  std::unordered_map<const IBlockModel*, SwapModel> _movedBlocks;
  engine::Subscription _onSwapComplete;
};

// Offers a finished swap to the completion chains in their order; the first that takes
// it ends it.
class SwapCompleteHandler : public ISwapCompleteHandler {
 public:
  explicit SwapCompleteHandler(std::vector<ISwapCompleteChain*> swapCompleteChain);
  void OnComplete(const SwapModel& model) override;

 private:
  std::vector<ISwapCompleteChain*> _swapCompleteChain;
};

// A rainbow swapped with a chip or a mark combines in the new cells; the move counts
// whatever the combination says.
class RainbowAndChipChain : public ISwapCompleteChain {
 public:
  RainbowAndChipChain(IRainbowAndChipChecker& checker, IBlockDoubleActivationController& doubleActivation,
                      ILevelGoalModel& levelGoalModel, IInteractionContext& interactionContext)
      : _checker(checker),
        _doubleActivation(doubleActivation),
        _levelGoalModel(levelGoalModel),
        _interactionContext(interactionContext) {}
  ESwapCompleteOrder SwapCompleteOrder() const override { return ESwapCompleteOrder::RainbowAndChip; }
  bool TryComplete(const SwapModel& model) override;

 private:
  IRainbowAndChipChecker& _checker;
  IBlockDoubleActivationController& _doubleActivation;
  ILevelGoalModel& _levelGoalModel;
  IInteractionContext& _interactionContext;
};

// Matches through both blocks, then fires both (a rainbow never alone here); any success
// counts the move.
class ActivationAndCombinationChain : public ISwapCompleteChain {
 public:
  ActivationAndCombinationChain(IBlockMatchController& matchController,
                                IBlockSingleActivationController& singleActivation, ILevelGoalModel& levelGoalModel,
                                IInteractionContext& interactionContext);
  ESwapCompleteOrder SwapCompleteOrder() const override { return ESwapCompleteOrder::ActivationAndCombination; }
  bool TryComplete(const SwapModel& model) override;

 private:
  bool TryMatch(IBlockModel* block);
  bool TryActivate(IBlockModel* block);

  IBlockMatchController& _matchController;
  IBlockSingleActivationController& _singleActivation;
  ILevelGoalModel& _levelGoalModel;
  IInteractionContext& _interactionContext;
  std::vector<EBlockType> _activationBlacklist;
};

// Nothing came of the swap: the pair swaps back, and no move is used.
class ReverseSwapChain : public ISwapCompleteChain {
 public:
  ReverseSwapChain(ISwapMovementController& swapMovementController, BoardAnnouncements& announcements,
                   IInteractionContext& interactionContext)
      : _swapMovementController(swapMovementController),
        _announcements(announcements),
        _interactionContext(interactionContext) {}
  ESwapCompleteOrder SwapCompleteOrder() const override { return ESwapCompleteOrder::ReverseSwap; }
  bool TryComplete(const SwapModel& model) override;

 private:
  ISwapMovementController& _swapMovementController;
  BoardAnnouncements& _announcements;
  IInteractionContext& _interactionContext;
};

}  // namespace board
