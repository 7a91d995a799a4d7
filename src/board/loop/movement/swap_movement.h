#pragma once
// The player's swap: both blocks trade cells in the model at once (or one moves into an
// empty neighbour) and slide at the swap speed; both cells stay locked and both blocks
// out of reach of damage until each has arrived.

#include <memory>
#include <unordered_map>

#include "board/loop/mechanic.h"
#include "board/loop/movement/block_movement.h"
#include "engine/core/event.h"

namespace board {

class ILevelModel;
class IInteractionContext;
class IBlockIgnoreDamageController;

class SwapMovementController : public ISwapMovementController, public IContextClient, public engine::IDisposable {
 public:
  SwapMovementController(const BlockMovementSettingDatabaseAsset& settings, ILevelModel& level,
                         IBlockMovementAnimator& animator, IMoveDistanceCalculator& distance,
                         IBlockIgnoreDamageController& ignoreDamage, IInteractionContext& interactionContext);

  bool CheckSwap(const IBlockModel& model, Vector2Int direction) const override;
  bool TrySwap(IBlockModel& model, Vector2Int direction, bool back) override;
  void Dispose() override;

  bool IsSwapping(const IBlockModel& block) const { return _swaps.count(&block) != 0; }

 private:
  struct SwapMovementData {
    std::shared_ptr<IBlockModel> Block;
    Vector2Int StartPositon;
    Vector2Int EndPositon;
    // Two blocks trade cells; false: one block moved into an empty cell.
    bool Swap = false;
  };

  void HandleAnimationFinish(IBlockModel& block);

  const BlockMovementSettingDatabaseAsset& _settings;
  ILevelModel& _level;
  IBlockMovementAnimator& _animator;
  IMoveDistanceCalculator& _distance;
  IBlockIgnoreDamageController& _ignoreDamage;
  IInteractionContext& _interactionContext;
  std::unordered_map<const IBlockModel*, SwapMovementData> _swaps;
  engine::Subscription _onAnimationFinish;
};

}  // namespace board
