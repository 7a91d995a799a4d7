/*
 * Forwards each call to the level view controller, which it holds by reference and does not own:
 * the controller must outlive this object. It keeps no state about blocks.
 */
#pragma once
// The rules' narrow port over the level's block views.

#include "board/ports/block_view_progress.h"

namespace board {

class ILevelViewController;

class BlockViewProgress : public IBlockViewProgress {
 public:
  explicit BlockViewProgress(const ILevelViewController& levelView) : _levelView(levelView) {}

  std::optional<engine::Vec3> ViewPosition(const IBlockModel& block) const override;
  bool MoveViewToward(const IBlockModel& block, engine::Vec3 target, float step) override;
  void SetViewVisible(const IBlockModel& block, bool visible) override;

 private:
  const ILevelViewController& _levelView;
};

}  // namespace board
