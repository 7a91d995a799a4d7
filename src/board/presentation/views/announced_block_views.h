#pragma once
// Shows on the blocks' views what the rules announce of them: a block's clip for its moment,
// the merge target drawn above the chips flying in, a block kept out of sight, a special
// flying onto another drawn above the board. Heard as the rules raise them, so each view
// changes at the moment it once did.

#include <vector>

#include "engine/core/event.h"

namespace board {

class BoardAnnouncements;
class ILevelViewController;

class AnnouncedBlockViews : public engine::IDisposable {
 public:
  // Without announcements (a scene without the board's rules) it shows nothing.
  AnnouncedBlockViews(BoardAnnouncements* announcements, const ILevelViewController& levelView);
  void Dispose() override { _subscriptions.clear(); }

 private:
  const ILevelViewController& _levelView;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace board
