#pragma once
// The sorting layer a diagonally sliding block is drawn on while it slides, above its
// neighbours, and given back when it lands or the level is built again.

#include <cstdint>
#include <unordered_map>

#include "board/loop/movement/block_movement.h"
#include "board/model/level_loading.h"

namespace board {

class ILevelViewController;
class IBlockView;

class BlockDiagonalMoveBehaviour : public IBlockDiagonalMoveBehaviour, public ILevelLoadingEnd {
 public:
  // `diagonalLayer`: the sorting layer "DiagonalMove".
  BlockDiagonalMoveBehaviour(ILevelViewController& levelView, std::int32_t diagonalLayer)
      : _levelView(levelView), _diagonalLayer(diagonalLayer) {}

  // A block already raised keeps the layer remembered first.
  void RaiseBlock(IBlockModel& block) override;
  void RemoveBlock(IBlockModel& block) override;
  void OnLevelLoadingEnd() override;

  bool IsRaised(const IBlockModel& block) const { return _raisedModels.count(&block) != 0; }

 private:
  struct Raised {
    // Views outlive their blocks in the pools: the layer goes back even after the block is gone.
    IBlockView* View;
    std::int32_t Layer;
  };

  ILevelViewController& _levelView;
  std::int32_t _diagonalLayer;
  std::unordered_map<const IBlockModel*, Raised> _raisedModels;
};

}  // namespace board
