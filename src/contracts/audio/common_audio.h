#pragma once
// Interface sounds, played by the home scene's audio feature (meta/audio) for every
// feature that makes one.

#include <cstdint>

namespace contracts {

enum class ECommonAudio : std::int32_t {
  TAP = 1,
  CURTAINS_OPEN = 2,
  OPEN_WINDOW = 3,
  CLOSE_WINDOW = 4,
  SPENT_COINS = 5,
  GET_COINS = 6,
  GET_STAR = 7,
  SPENT_STAR = 8,
  CURTAINS_CLOSE = 9,
  // Music tracks: the music player finds them among its tracks, not among the sounds.
  CORE_BACKGROUND = 10,
  META_BACKGROUND = 11,
  GET_HEALTH = 12,
  APPEAR_REWARD = 13,
  OPEN_REWARD_CHEST = 14,
  // The music started when the player presses Play on the start screen.
  INTRO_CLIP = 15,
};

class ICommonAudioController {
 public:
  virtual ~ICommonAudioController() = default;
  virtual void PlaySound(ECommonAudio audio) = 0;
};

}  // namespace contracts
