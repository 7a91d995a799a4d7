/*
 * Lets the rules read, move and hide a block's view, looking the view up anew on each call and
 * treating a block without one as already arrived.
 */
#include "board/presentation/views/block_view_progress.h"

#include "board/loop/movement/animation_walk.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"

namespace board {

std::optional<engine::Vec3> BlockViewProgress::ViewPosition(const IBlockModel& block) const {
  const IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) return std::nullopt;
  return view->Position();
}

bool BlockViewProgress::MoveViewToward(const IBlockModel& block, engine::Vec3 target, float step) {
  IBlockView* view = _levelView.GetBlockView(block);
  if (view == nullptr) return true;
  // A negative step jumps straight to the target, so the call returns true at once.
  const engine::Vec3 to = step < 0.0f ? target : MoveTowards(view->Position(), target, step);
  view->SetPosition(to);
  return to == target;
}

void BlockViewProgress::SetViewVisible(const IBlockModel& block, bool visible) {
  if (IBlockView* view = _levelView.GetBlockView(block)) view->SetVisible(visible);
}

}  // namespace board
