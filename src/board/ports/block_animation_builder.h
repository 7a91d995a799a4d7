#pragma once
// The clips a block plays for the board's everyday events: spawning and landing.

namespace board {

class IBlockModel;

class IBlockAnimationBuilder {
 public:
  virtual ~IBlockAnimationBuilder() = default;
  virtual void AnimateBlockSpawn(IBlockModel& block, bool gravitationUP) = 0;
  virtual void AnimateBlockGravityStop(IBlockModel& block) = 0;
};

// No clips: the spawn and the landing are shown by nothing.
class NullBlockAnimationBuilder : public IBlockAnimationBuilder {
 public:
  void AnimateBlockSpawn(IBlockModel&, bool) override {}
  void AnimateBlockGravityStop(IBlockModel&) override {}
};

}  // namespace board
