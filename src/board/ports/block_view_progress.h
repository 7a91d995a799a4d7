#pragma once
// All a rule may ask of the view that shows one of its blocks: where it stands, carrying it
// toward a goal a step at a time until it has arrived, and hiding or showing it. The pace stays the rules' (speeds
// and accelerations are designer timings the board's turn hangs on); the views only follow.
// Everything else a view shows is announced (board_announcements.h); a rule that waits for a
// clip's end asks the clip waiter (block_waite_animation_animator.h).
//
// A run without views (benchmarks, rule tests) binds NullBlockViewProgress: no block has a
// view, so a move arrives at once.

#include <optional>

#include "engine/scene/math.h"

namespace board {

class IBlockModel;

class IBlockViewProgress {
 public:
  virtual ~IBlockViewProgress() = default;
  // The world position of the block's view; none when the block has no view.
  virtual std::optional<engine::Vec3> ViewPosition(const IBlockModel& block) const = 0;
  // Carries the block's view (and the layers hung under it) at most `step` world units
  // toward `target`, landing exactly on it; true once it stands there. A block without a
  // view has arrived. A negative step places the view on the target at once.
  virtual bool MoveViewToward(const IBlockModel& block, engine::Vec3 target, float step) = 0;
  // Hides or shows the block's view with the layers hung under it; nothing for a block
  // without a view.
  virtual void SetViewVisible(const IBlockModel& block, bool visible) = 0;
};

class NullBlockViewProgress : public IBlockViewProgress {
 public:
  std::optional<engine::Vec3> ViewPosition(const IBlockModel&) const override { return std::nullopt; }
  bool MoveViewToward(const IBlockModel&, engine::Vec3, float) override { return true; }
  void SetViewVisible(const IBlockModel&, bool) override {}
};

}  // namespace board
