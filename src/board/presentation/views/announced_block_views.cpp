/*
 * Carries the rules' announcements over to the block views. Each handler looks up the announced
 * block's view at the moment of the event and changes its animation, order, visibility or sorting
 * layer, so no view pointer is kept between events.
 */
#include "board/presentation/views/announced_block_views.h"

#include <cstdint>
#include <optional>

#include "board/presentation/views/block_view.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "ui/sorting_layers.h"

namespace board {

namespace {

// The layer a flying special is drawn on; none when the game's table lacks it.
std::optional<std::int32_t> FlightLayer() {
  // Looked up once, on the first call, and kept for the whole run, a missing layer included; the
  // table must be filled before then.
  static const std::optional<std::int32_t> layer = ui::SortingLayers::Table().ByName("DiagonalMove");
  return layer;
}

}  // namespace

AnnouncedBlockViews::AnnouncedBlockViews(BoardAnnouncements* announcements, const ILevelViewController& levelView)
    : _levelView(levelView) {
  if (announcements == nullptr) return;
  _subscriptions.push_back(announcements->OnBlockMoment.Subscribe(
      [this](IBlockModel& block, EBlockAnimationType moment, bool untilClipEnds) {
        // A block may have no view, in which case the announcement is dropped.
        if (IBlockView* view = _levelView.GetBlockView(block)) view->StopAndPlayAnimation(moment, 1.0f, untilClipEnds);
      }));
  _subscriptions.push_back(announcements->OnMergeInto.Subscribe([this](IBlockModel& target) {
    // Until its next use, so the chips land beneath it.
    if (IBlockView* view = _levelView.GetBlockView(target)) view->SetDopOrder(500, false);
  }));
  _subscriptions.push_back(announcements->OnBlockHidden.Subscribe([this](IBlockModel& block, bool hidden) {
    if (IBlockView* view = _levelView.GetBlockView(block)) view->SetVisible(!hidden);
  }));
  // Only the flying special changes layer; the one it lands on is left as it is.
  _subscriptions.push_back(announcements->OnSpecialsCombine.Subscribe([this](IBlockModel& flying, IBlockModel&) {
    if (const auto layer = FlightLayer())
      if (IBlockView* view = _levelView.GetBlockView(flying)) view->SetSortingLayerID(*layer);
  }));
}

}  // namespace board
