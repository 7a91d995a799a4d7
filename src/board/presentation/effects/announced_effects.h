#pragma once
// Shows the effects the board's rules announce: a cell's effect from its kind's pool, an
// effect made to follow a block's view. Heard in the order the rules raise them, so they
// start in the order the rules once made them.

#include <vector>

#include "board/ports/board_announcements.h"
#include "engine/core/event.h"

namespace board {

class ILevelViewTransform;
class IVisualEffectsAttacher;
class IVisualEffectsFactory;

class AnnouncedEffectsHandler : public engine::IDisposable {
 public:
  // Without an attacher, effects that follow a block are not shown.
  AnnouncedEffectsHandler(BoardAnnouncements& announcements, IVisualEffectsFactory& effects,
                          ILevelViewTransform& levelView, IVisualEffectsAttacher* attacher = nullptr);
  void Dispose() override { _subscriptions.clear(); }

 private:
  void Show(const CellEffect& effect);

  IVisualEffectsFactory& _effects;
  ILevelViewTransform& _levelView;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace board
