#include "board/objects/item_in_box/presentation/item_release_clip.h"

#include "board/objects/item_in_box/item_in_box_controller.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"

namespace board {

namespace {
// The clip an item plays while it is released, by name on its view's clip player.
constexpr const char* kReleaseClip = "ItemRelease";
}  // namespace

ItemReleaseClip::ItemReleaseClip(ItemInBoxController& items, ILevelViewController* levelView) {
  if (levelView == nullptr) return;
  _subscription = items.OnItemReleased.Subscribe([levelView](IBlockModel& block) {
    if (IBlockView* view = levelView->GetBlockView(block)) view->StopAndPlayCustomAnimation(kReleaseClip, 1.0f, false);
  });
}

}  // namespace board
