#include "board/presentation/views/announced_block_views.h"

#include "board/ports/block_view.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"

namespace board {

AnnouncedBlockViews::AnnouncedBlockViews(BoardAnnouncements* announcements, ILevelViewController& levelView)
    : _levelView(levelView) {
  if (announcements == nullptr) return;
  _subscriptions.push_back(announcements->OnMergeInto.Subscribe([this](IBlockModel& target) {
    // Until its next use, so the chips land beneath it.
    if (IBlockView* view = _levelView.GetBlockView(target)) view->SetDopOrder(500, false);
  }));
  _subscriptions.push_back(
      announcements->OnBlockReaction.Subscribe([this](IBlockModel& block, EBlockAnimationType animation) {
        if (IBlockView* view = _levelView.GetBlockView(block))
          view->StopAndPlayAnimation(animation, 1.0f, /*waitDestroy=*/false);
      }));
  _subscriptions.push_back(announcements->OnBlockHidden.Subscribe([this](IBlockModel& block, bool hidden) {
    if (IBlockView* view = _levelView.GetBlockView(block)) view->SetVisible(!hidden);
  }));
}

}  // namespace board
