#pragma once
// What the rules announce for the board's presentation to show. A rule raises the moment
// as it happens and goes on; what shows it (sounds today) listens, so no rule holds a
// player. Raising is synchronous: listeners hear the moments in the order the rules meet
// them, as the rules once played them.

#include "board/ports/core_audio.h"
#include "engine/core/event.h"

namespace board {

class BoardAnnouncements {
 public:
  // A moment with a sound of its own (a swipe, a tool's blow, a kind's damage), named by
  // that sound.
  engine::Event<ECoreAudio> OnSound;
};

}  // namespace board
