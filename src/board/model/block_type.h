#pragma once
// The kind of a block or layer; stored as its number in level files and designer data.

#include <cstdint>

namespace board {

enum class EBlockType : std::int32_t {
  CHIP = 0,
  BOMB = 1,
  RAINBOW = 2,
  BOX = 3,
  DONUT = 4,
  ICE = 5,
  CHAIN = 6,
  CUP = 7,
  ITEM_IN_BOX = 8,
  BOX_WITH_ITEM = 9,
  SALVER = 10,
  JAM = 11,
  PLAID = 12,
  RIBBON = 13,
  MARK = 14,
  MARK_GENERATOR = 15,
  COLLECTOR = 16,
  CHOCOLATEDUCK = 17,
  DONUT_OLD = 18,
  COFFEEMACHINE = 19,
  MARSHMALLOW = 20,
  ICETIMEBOMB = 21,
  // Board layers under the cells; they share the enumeration so goals and timings can name them.
  TICKET = 22,
  CARPET = 23,
  JELLY = 24,
  PANCAKES = 25,
  HONEYLAYER = 26,
  COCOS = 27,
  ICE_CREAM = 28,
  ROULETTE = 29,
};

}  // namespace board
