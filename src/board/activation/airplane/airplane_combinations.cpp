/*
 * Turns an airplane paired with another special into a merge animation followed by a launch. Both
 * Invoke methods look up the explosion settings first and leave the blocks alone when these are
 * missing, then give AnimateMerge a callback that calls ActivateTarget, raises the two events and
 * destroys both blocks. The callback holds copies and shared pointers, but also a plain this, so
 * the behaviour must outlive a running merge.
 */
#include "board/activation/airplane/airplane_combinations.h"

#include <memory>

#include "board/activation/airplane/block_airplane_activation.h"
#include "board/activation/explosion/explosion_settings.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/level_view.h"
namespace board {

namespace {

// The merge calls back a few frames later: the record keeps both blocks alive until then.
std::shared_ptr<IBlockModel> Keep(IBlockModel& block) { return block.weak_from_this().lock(); }

}  // namespace

void AirplaneAirplaneActivationBehaviour::Invoke(IBlockModel& bombA, IBlockModel& bombB, bool) {
  const auto* found = _explosionData.GetExplosionData(bombA.Bomb(), bombB.Bomb());
  if (!found) return;
  // Copied, because the callback runs after this method has returned.
  const ExplosionData data = *found;
  const std::vector<Vector2Int> locpos{bombA.Position(), bombB.Position()};
  _mergeAnimator.AnimateMerge(_levelView.TransformPosition(bombB.Position()), {&bombA, &bombB},
                              [this, a = Keep(bombA), b = Keep(bombB), data, locpos] {
                                _airplanes.ActivateTarget(*b, 3, &data, a.get(), nullptr, &locpos);
                                OnInteracted.Raise(*a, *b);
                                OnInteractedWithDelay.Raise(*a, *b, data.StartDelay);
                                // Destroying comes last: the launch and both events still take the
                                // live blocks.
                                a->Destroy();
                                b->Destroy();
                              });
}

void AirplaneBombActivationBehaviour::Invoke(IBlockModel& airbomb, IBlockModel& bomb, bool revert) {
  // bombB is always the second block as the swap met them: the merge goes to its cell.
  IBlockModel& bombA = revert ? bomb : airbomb;
  // With revert true the airplane is bombB and already stands on the merge cell, so the callback
  // swaps only when revert is false.
  IBlockModel& bombB = revert ? airbomb : bomb;
  const auto* airData = _explosionData.GetExplosionData(EBombType::AIRPLANE);
  const auto* bombData = _explosionData.GetExplosionData(bomb.Bomb());
  if (!airData || !bombData) return;
  const ExplosionData data = *airData;
  const ExplosionData dataB = *bombData;
  // Locked before the merge starts, so a priority map rebuilt meanwhile drops both cells as
  // targets.
  _context.SetFrameState(bombA.Position(), EModelState::Lock, this);
  _context.SetFrameState(bombB.Position(), EModelState::Lock, this);
  const std::vector<Vector2Int> locpos{bombA.Position(), bombB.Position()};
  _mergeAnimator.AnimateMerge(
      _levelView.TransformPosition(bombB.Position()), {&bombA, &bombB},
      [this, a = Keep(bombA), b = Keep(bombB), air = Keep(airbomb), other = Keep(bomb), revert, data, dataB, locpos] {
        // The airplane takes off from the cell the merge went to.
        if (!revert) _levelModel.SwapBlocks(*a, *b);
        // The start explosion uses the airplane's settings, the arrival those of the carried
        // special.
        _airplanes.ActivateTarget(*air, 1, &data, other.get(), &dataB, &locpos);
        OnInteracted.Raise(*a, *b);
        OnInteractedWithDelay.Raise(*a, *b, data.StartDelay);
        a->Destroy();
        b->Destroy();
      });
}

}  // namespace board
