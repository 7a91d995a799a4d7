#pragma once
// The blocks a spawner or board generator dropped in whose drop has ended: each gets its
// landing clip at the mechanic's next step, unless its cell is locked or freed again
// before then. Held, so none is freed before its clip.

#include <algorithm>
#include <memory>
#include <vector>

#include "board/loop/interaction_context.h"
#include "board/model/level_model.h"
#include "board/ports/block_animation_builder.h"
namespace board {

class LandedBlocks {
 public:
  void Add(std::shared_ptr<IBlockModel> block) { _blocks.push_back(std::move(block)); }
  // A cell changed state: its block no longer waits for a landing clip. True when the
  // change freed an empty cell (a refill may be due there).
  bool OnCellChanged(const ILevelModel& level, Vector2Int position, EModelState state) {
    IBlockModel* block = level.GetBlockOrDefault(position);
    if (block == nullptr) return state == EModelState::Free;
    _blocks.erase(std::remove_if(_blocks.begin(), _blocks.end(), [block](const auto& b) { return b.get() == block; }),
                  _blocks.end());
    return false;
  }
  // The landing clips, in landing order, of the blocks still on the board.
  void PlayAll(IBlockAnimationBuilder& clips) {
    auto landed = std::move(_blocks);
    _blocks.clear();
    for (const auto& block : landed)
      if (!block->Destroyed()) clips.AnimateBlockGravityStop(*block);
  }
  void Clear() { _blocks.clear(); }

 private:
  std::vector<std::shared_ptr<IBlockModel>> _blocks;
};

}  // namespace board
