/*
 * Turns the goal controller's two block signals into changes on the block's view, if it has one.
 */
#include "board/goals/presentation/goal_counted_views.h"

#include "board/goals/goal_counting.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "engine/anim/clip_player.h"

namespace board {

GoalCountedViews::GoalCountedViews(GoalController& goals, ILevelViewController& levelView) {
  // The handlers keep this address, so the controller must outlive the subscriptions.
  ILevelViewController* views = &levelView;
  _subscriptions += goals.OnBlockHeldForGoal.Subscribe([views](IBlockModel& block) {
    if (IBlockView* view = views->GetBlockView(block)) view->SetDopOrder(200, true);
  });
  _subscriptions += goals.OnBlockCountedAtOnce.Subscribe([views](IBlockModel& block, bool lastLayer) {
    IBlockView* view = views->GetBlockView(block);
    if (view == nullptr) return;
    if (engine::ClipPlayer* clip = view->LastRunAnimation()) clip->Stop();
    // A block with layers left stays on the board and keeps its effects.
    if (lastLayer) view->StopEffects();
  });
}

}  // namespace board
