#pragma once
// Plays an item's release clip on its view as its release starts.

#include "engine/core/event.h"

namespace board {

class ILevelViewController;
class ItemInBoxController;

class ItemReleaseClip : public engine::IDisposable {
 public:
  // Without a level view a release shows nothing.
  ItemReleaseClip(ItemInBoxController& items, ILevelViewController* levelView);
  void Dispose() override { _subscription.Reset(); }

 private:
  engine::Subscription _subscription;
};

}  // namespace board
