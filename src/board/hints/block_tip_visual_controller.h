#pragma once
// The visible move hint: animated copies of a found move's blocks, shown after a delay
// in endless passes until stopped.

#include "engine/core/event.h"

namespace board {

struct BlockTipData;
// One animated copy of a block; defined with the hint visuals.
class IBlockTipVisualEffect;

class IBlockTipVisualController {
 public:
  virtual ~IBlockTipVisualController() = default;
  // A sprite has just been put on a copy (the tutorial attaches its hand to it).
  engine::Event<IBlockTipVisualEffect&> OnAddTipVisual;
  // A copy is being removed by StopTip.
  engine::Event<IBlockTipVisualEffect&> OnRemoveTipVisual;
  // Stops any hint, then shows this one after the start delay.
  virtual void ScheduleTip(const BlockTipData& possibleCombination) = 0;
  // Stops any hint, then shows this one at once.
  virtual void PlayTip(const BlockTipData& possibleCombination) = 0;
  virtual void StopTip() = 0;
};

}  // namespace board
