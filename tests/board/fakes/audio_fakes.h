#pragma once
// A board sound controller that records what it was asked to play.

#include <vector>

#include "board/presentation/audio/core_audio.h"

namespace board::testing {

class RecordingAudio : public ICoreAudioController {
 public:
  void PlaySound(ECoreAudio audio) override { played.push_back(audio); }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { played.push_back(audio); }
  std::vector<ECoreAudio> played;
};

}  // namespace board::testing
