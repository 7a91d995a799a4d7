#pragma once
// Shows on the blocks' own views what the rules announce of them: a block's moment played as
// its clip, a special raised above the board while it flies onto another. Heard as the rules
// raise them, so each view is touched at the moment the rule once touched it.

#include <vector>

#include "engine/core/event.h"

namespace board {

class BoardAnnouncements;
class ILevelViewController;

class AnnouncedBlockViews : public engine::IDisposable {
 public:
  AnnouncedBlockViews(BoardAnnouncements& announcements, const ILevelViewController& levelView);
  void Dispose() override { _subscriptions.clear(); }

 private:
  const ILevelViewController& _levelView;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace board
