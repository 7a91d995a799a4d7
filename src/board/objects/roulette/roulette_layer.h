#pragma once
// The cover a roulette lays over each cell of its tape.

#include <cstdint>
#include <limits>

#include "board/model/block_layers.h"

namespace board {

// A roulette cover: only the roulette mechanic's own blow (the largest int32) empties it;
// it keeps capability flags of its own.
class BlockModelRouletteBehaviour : public OverlayBlockModelBehaviour {
 public:
  static constexpr std::int32_t FullHealth = std::numeric_limits<std::int32_t>::max();
  explicit BlockModelRouletteBehaviour(EBlockState stateBehaviour)
      : OverlayBlockModelBehaviour(FullHealth), _stateBehaviour(stateBehaviour) {}
  EConvertBuilderOrder Order() const override { return EConvertBuilderOrder::Roulette; }
  EBlockState State() const override { return Intact() ? _stateBehaviour : ChildState(); }
  void SetState(EBlockState state) override;
  BlockDamageInfo DealDamage(std::int32_t amount) override;

 protected:
  EBlockType OwnType() const override { return EBlockType::ROULETTE; }
  EBlockState ClearedFlags() const override { return EBlockState::NONE; }
  bool HidesChip() const override { return true; }

 private:
  EBlockState _stateBehaviour;
};

}  // namespace board
