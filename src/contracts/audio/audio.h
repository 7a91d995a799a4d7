#pragma once
// The game's sound layer, used by every scene: the one-shot sound player and the one
// music track. The home scene's audio feature (meta/audio) implements both in the
// project scope; the board's sounds and the windows call them through these.

#include <cstdint>
#include <optional>

#include "contracts/audio/common_audio.h"
#include "engine/audio/audio.h"

namespace contracts {

// Per-sound settings (designer data).
struct AudioClipConfigData {
  // The share of the clip's length after which the same clip may start again.
  float SoundOverlapping = 0.5f;
  float SoundVolume = 1.0f;
};

class IAudioController {
 public:
  virtual ~IAudioController() = default;
  // Plays the clip once, unless the same clip was started less than its length x
  // (1 - SoundOverlapping) ago: then the request is dropped.
  virtual void PlaySound(const engine::AudioClipPtr& clip, const AudioClipConfigData& configData) = 0;
  // The same with the player's default settings.
  virtual void PlaySound(const engine::AudioClipPtr& clip) = 0;
};

enum class EBackgroundMusicVolumeFadeMode : std::int32_t {
  PlaySound = 1,
};

class IBackgroundMusicController {
 public:
  virtual ~IBackgroundMusicController() = default;
  // Starts the track at once, without a fade, unless it is the current one. (A double
  // that does not care about it may leave it out.)
  virtual void PlayOrContinue(ECommonAudio /*audio*/) {}
  // Fades the music down, waits `waitDuration` seconds and fades it back, with the
  // mode's durations; a mode without durations does nothing.
  virtual void MuteVolumeWithWaiting(float waitDuration, EBackgroundMusicVolumeFadeMode mode) = 0;
  // Cross-fades to the track; nothing when it is the current one already.
  virtual void PlayFadingMusic(ECommonAudio clip, std::optional<AudioClipConfigData> clipConfig) = 0;
};

}  // namespace contracts
