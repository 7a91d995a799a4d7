#pragma once
// Interface sounds, played by the home scene's audio feature (meta/audio) for every
// feature that makes one.

#include <cstdint>

namespace contracts {

enum class ECommonAudio : std::int32_t {
  TAP = 1,
  CURTAINS_OPEN = 2,
  SPENT_COINS = 5,
  GET_COINS = 6,
  GET_STAR = 7,
  CURTAINS_CLOSE = 9,
  // Music tracks: the music player finds them among its tracks, not among the sounds.
  CORE_BACKGROUND = 10,
  GET_HEALTH = 12,
  APPEAR_REWARD = 13,
  OPEN_REWARD_CHEST = 14,
};

class ICommonAudioController {
 public:
  virtual ~ICommonAudioController() = default;
  virtual void PlaySound(ECommonAudio audio) = 0;
};

}  // namespace contracts
