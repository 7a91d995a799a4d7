#pragma once
// The clips a block's view plays, by kind: the cue a rule names when it wants its block
// seen doing something (spawned, landed, destroyed, damaged from one side ...).

#include <cstddef>
#include <cstdint>

namespace board {

enum class EBlockAnimationType : std::int32_t {
  ON_SPAWNED = 0,
  ON_GRAVITY_FINISHED = 1,
  ON_SWIPE_HORIZONTAL_MAJOR = 2,
  ON_SWIPE_HORIZONTAL_MINOR = 3,
  ON_SWIPE_VERTICAL_MAJOR = 4,
  ON_SWIPE_VERTICAL_MINOR = 5,
  ON_IDLE = 6,
  ON_SPAWNEDUP = 7,
  ON_DESTROY = 8,
  ON_DAMAGE_LEFT = 9,
  ON_DAMAGE_RIGHT = 10,
  ON_DAMAGE_UP = 11,
  ON_DAMAGE_DOWN = 12,
  ON_ACTIVATION = 13,
  ON_TAP = 14,
  ON_FROMMATCHNEARBY = 15,
  ON_BOOST_DAMAGE_UP = 16,
  ON_BOOST_DAMAGE_UP_RIGHT = 17,
  ON_BOOST_DAMAGE_RIGHT = 18,
  ON_BOOST_DAMAGE_RIGHT_DOWN = 19,
  ON_BOOST_DAMAGE_DOWN = 20,
  ON_BOOST_DAMAGE_DOWN_LEFT = 21,
  ON_BOOST_DAMAGE_LEFT = 22,
  ON_BOOST_DAMAGE_LEFT_UP = 23,
  ON_BOOST_DAMAGE_NEAR_UP = 24,
  ON_BOOST_DAMAGE_NEAR_UP_RIGHT = 25,
  ON_BOOST_DAMAGE_NEAR_RIGHT = 26,
  ON_BOOST_DAMAGE_NEAR_RIGHT_DOWN = 27,
  ON_BOOST_DAMAGE_NEAR_DOWN = 28,
  ON_BOOST_DAMAGE_NEAR_DOWN_LEFT = 29,
  ON_BOOST_DAMAGE_NEAR_LEFT = 30,
  ON_BOOST_DAMAGE_NEAR_LEFT_UP = 31,
  ON_BEFORE_GOAL = 32,
  ON_FADE_IN = 33,
  ON_FADE_OUT = 34,
  ON_DESTROY_NO_MATCH = 35,
  ON_SPAWN_NO_MATCH = 36,
  ON_ICE_SPAWN = 37,
  ON_CHIPSHAKE = 38,
};
// One more than the last kind: tables by kind are this long.
inline constexpr std::size_t kBlockAnimationTypeCount = static_cast<std::size_t>(EBlockAnimationType::ON_CHIPSHAKE) + 1;

}  // namespace board
