#pragma once
// A test's sound player that also hears what the rules announce, as the level's audio handler
// does: rules raise their sounds on `announcements` (or on the scene's own, once heard), and
// they reach PlaySound in order.

#include "board/ports/board_announcements.h"
#include "board/ports/core_audio.h"

namespace board::testing {

class HearsAnnouncedSounds : public ICoreAudioController {
 public:
  HearsAnnouncedSounds() : _heard(announcements.OnSound.Subscribe([this](ECoreAudio sound) { PlaySound(sound); })) {}
  HearsAnnouncedSounds(const HearsAnnouncedSounds&) = delete;
  HearsAnnouncedSounds& operator=(const HearsAnnouncedSounds&) = delete;

  // The scene's announcements in place of our own, for scopes that bind theirs.
  void Hear(BoardAnnouncements& scene) {
    _heard = scene.OnSound.Subscribe([this](ECoreAudio sound) { PlaySound(sound); });
  }

  BoardAnnouncements announcements;

 private:
  engine::Subscription _heard;
};

}  // namespace board::testing
