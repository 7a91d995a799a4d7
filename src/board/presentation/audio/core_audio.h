#pragma once
// Plays the board's sounds by name; the rules announce them (BoardAnnouncements) and the
// level's audio handler plays what they announce.

#include "board/ports/core_audio.h"

namespace board {

class ICoreAudioController {
 public:
  virtual ~ICoreAudioController() = default;
  virtual void PlaySound(ECoreAudio audio) = 0;
  // The same, with the background music faded out while it plays.
  virtual void PlaySoundWithMusicMute(ECoreAudio audio) = 0;
};

// Plays nothing.
class NullCoreAudioController : public ICoreAudioController {
 public:
  void PlaySound(ECoreAudio) override {}
  void PlaySoundWithMusicMute(ECoreAudio) override {}
};

}  // namespace board
