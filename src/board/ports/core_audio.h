#pragma once
// The board's sounds by name: the rules name the moment, the presentation's catalogue gives
// its clip (a sound without one is skipped).

#include <cstdint>

namespace board {

enum class ECoreAudio : std::int32_t {
  MATCH_3 = 1,
  AUTOMATCH_1 = 2,
  AUTOMATCH_2 = 3,
  AUTOMATCH_3 = 4,
  AUTOMATCH_4 = 5,
  SWIPE = 6,
  WRONG_SWIPE = 7,
  GOAL_COUNTER = 8,
  GOAL_COMPLETED = 9,
  DROP_DOWN = 10,
  BOX_DAMAGE = 11,
  BOX_WITH_ITEM_DAMAGE = 12,
  CHAINS_DAMAGE = 13,
  ICE_DAMAGE = 14,
  CUP_DAMAGE = 15,
  JELLY_DAMAGE = 16,
  FOAM_DAMAGE = 17,
  FOAM_GROW = 18,
  CARPET_GROW = 19,
  BEAR_DROP = 20,
  BOOSTER_COMBO_SPAWN = 21,
  ICECREAM_ACT = 22,
  ICECREAM_RAY = 23,
  ICECREAM_DESTROY = 24,
  ROCKET = 25,
  SMALL_BOMB = 26,
  BOMB = 27,
  ROCKET_BOMB = 28,
  DOUBLE_ROCKET = 29,
  ICECREAM_ROCKET = 30,
  ICECREAM_BOMB = 31,
  ICECREAM_ICECREAM = 32,
  ICECREAM_SMALLBOMB = 33,
  SMALL_BOMB_AND_ROCKET = 34,
  DOUBLE_BOMB = 35,
  DOUBLE_SMALL_BOMB = 36,
  TOOL_HAMMER = 37,
  TOOL_SHOVEL = 38,
  TOOL_TONGS = 39,
  MOVES_OUT = 40,
  LEVEL_COMPLETE = 41,
  STAR_APP_BIG = 42,
  GET_COIN = 43,
  GET_STAR = 44,
  ICECREAM_BOOSTER = 45,
  BACKGROUND = 46,
  VICTORY = 47,
  FAIL = 48,
  PREBOOST_SPAWN = 49,
  MARK_GENERATOR_ACTIVATION_PART = 50,
  MARK_GENERATOR_ACTIVATION_FULL = 51,
  MARK_GOAL = 52,
  MARK_FLY = 53,
  COLLECTOR_MOVE = 54,
  COLLECTOR_FAIL = 55,
  COLLECTOR_DISAPPEAR = 56,
  TICKET_GOAL = 57,
  SALVER_COIN_GOAL = 58,
  SALVER_COIN_DAMAGE = 59,
  SALVER_DESTROY = 60,
  PLAID_ITEM_GOAL = 61,
  PLAID_DESTROY = 62,
  RIBBON_DAMAGE = 63,
  RIBBON_DESTROY = 64,
  CONVEYOR_MOVE = 65,
  COLLECTOR_CARPET_DISAPPEAR = 66,
  COLLECTOR_MOVE_CHARGE = 67,
  DOUBLE_BIG_SMALL = 68,
  EV_STORY_PRGS_PNL_APPEAR = 69,
  EV_STORY_PRGS_PNL_BAR_FILL = 70,
  EV_STORY_PRGS_PNL_BAR_FULL = 71,
  EV_STORY_PRGS_CHEST_FLY = 72,
  EV_MONEY_BOX_ADD = 73,
  EV_MONEY_BOX_FULL = 74,
  BLOCK_TIP = 75,
  LEVEL_TARGETS = 76,
  CANDY_TAP = 77,
  BOX_BREAK_1 = 78,
  BOX_BREAK_2 = 79,
  BOX_BREAK_3 = 80,
  CHAIN_TAP = 81,
  ICE_TAP = 82,
  GLASS_TAP = 83,
  BEAR_TAP = 84,
  JAM_TAP = 85,
  COOKIE_TAP = 86,
  CLOTH_TAP = 87,
  LEAVES_TAP = 88,
  VACUUM_CLEANER_TAP = 89,
  COCONUT_UMBRELLAS_TAP = 90,
  ICE_BOMB_TAP = 91,
  ICE_BOMB_EXP = 92,
  CHOCOLATE_TAP = 93,
  CHOCOLATE_BREAK_1 = 94,
  CHOCOLATE_BREAK_2 = 95,
  CHOCOLATE_BREAK_3 = 96,
  WATER_DOWN = 97,
  WATER_UP = 98,
  DONUT_DISSOLVE = 99,
  VALVE_OPEN = 100,
  MARSHMELLOW_GONE = 101,
  MARSHMELLOW_DROP = 102,
  ROULETTE_TAPE = 103,
};

// Plays the board's sounds by name. Kinds, tools, the level's windows and the events'
// level steps name their own sounds here; the level's audio handler plays what the
// board's rules announce.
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
