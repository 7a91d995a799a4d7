#pragma once
// Firing specials: one alone (a double tap, after a swap, in a chain, at the end of a won
// level) and two swapped together as one combination.

#include <functional>
#include <utility>
#include <vector>

#include "board/model/block_type.h"
#include "engine/core/event.h"

namespace board {

class IBlockModel;
struct ExplosionData;

class IBlockActivationController {
 public:
  virtual ~IBlockActivationController() = default;
  // Forwarded to and from every behaviour; the controller itself never raises it.
  engine::Event<IBlockModel&, IBlockModel&> OnInteracted;
};

class IBlockSingleActivationController : public virtual IBlockActivationController {
 public:
  // Raised before the behaviour runs, with the block still whole on the board.
  engine::Event<IBlockModel&> OnSingleActivation;
  virtual bool CanActivate(const IBlockModel& model) const = 0;
  // False when the block cannot be activated or no behaviour takes its kind.
  virtual bool TryActivate(IBlockModel& model) = 0;
};

class IBlockDoubleActivationController : public virtual IBlockActivationController {
 public:
  // The swap's target first, then the moved block.
  engine::Event<IBlockModel&, IBlockModel&> OnDoubleActivation;
  engine::Event<IBlockModel&, IBlockModel&, float> OnInteractedWithDelay;
  // Starts the combination of the pair where the blocks stand; false (nothing started)
  // when the pair forms none.
  virtual bool TryInteract(IBlockModel& modelA, IBlockModel& modelB) = 0;
};

// How one special kind fires alone (rocket and bomb through the explosion executor, the
// airplane, the rainbow). Looked up by bomb kind, then by block type.
class IBlockSingleActivationBehaviour {
 public:
  virtual ~IBlockSingleActivationBehaviour() = default;
  engine::Event<IBlockModel&, IBlockModel&> OnInteracted;
  virtual EBlockType TargetBlock() const = 0;
  virtual EBombType TargetBomb() const = 0;
  virtual void Invoke(IBlockModel& block, IBlockSingleActivationController& activator) = 0;
};

// The pair key of a combination: the two blocks' type and special kind.
struct DoubleActivationKey {
  EBlockType blockA = EBlockType::CHIP;
  EBombType bombA = EBombType::NONE;
  EBlockType blockB = EBlockType::CHIP;
  EBombType bombB = EBombType::NONE;
  friend bool operator==(const DoubleActivationKey&, const DoubleActivationKey&) = default;
};

// How one pair fires. modelA is the block of the key's first kind; revert says that is the
// swap's target rather than the moved block.
class IBlockDoubleActivationBehaviour {
 public:
  virtual ~IBlockDoubleActivationBehaviour() = default;
  engine::Event<IBlockModel&, IBlockModel&> OnInteracted;
  engine::Event<IBlockModel&, IBlockModel&, float> OnInteractedWithDelay;
  virtual std::vector<DoubleActivationKey> TargetBlocks() const = 0;
  virtual void Invoke(IBlockModel& modelA, IBlockModel& modelB, bool revert) = 0;
};

// Bombs and rockets explode wave by wave after their start delay.
class IBombExplosionController {
 public:
  virtual ~IBombExplosionController() = default;
  // bombB and action may be absent.
  virtual void ActivateBombExplosion(IBlockModel& bomb, IBlockModel* bombB, const ExplosionData& data,
                                     std::function<void()> action) = 0;
};

}  // namespace board
