#pragma once
// Interface sounds. The audio feature plays them; until it exists the composition
// binds a silent player.

#include <cstdint>

namespace meta {

enum class ECommonAudio : std::int32_t {
  CURTAINS_OPEN = 2,
  CURTAINS_CLOSE = 9,
};

class ICommonAudioController {
 public:
  virtual ~ICommonAudioController() = default;
  virtual void PlaySound(ECommonAudio audio) = 0;
};

}  // namespace meta
