#pragma once
// Interface sounds. The audio feature plays them; until it exists the composition
// binds a silent player.

#include <cstdint>

namespace meta {

enum class ECommonAudio : std::int32_t {
  TAP = 1,
  CURTAINS_OPEN = 2,
  SPENT_COINS = 5,
  GET_COINS = 6,
  GET_STAR = 7,
  CURTAINS_CLOSE = 9,
  GET_HEALTH = 12,
  APPEAR_REWARD = 13,
  OPEN_REWARD_CHEST = 14,
};

class ICommonAudioController {
 public:
  virtual ~ICommonAudioController() = default;
  virtual void PlaySound(ECommonAudio audio) = 0;
};

}  // namespace meta
