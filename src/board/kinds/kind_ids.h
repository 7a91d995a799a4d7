#pragma once
// The numbers level files and designer data store for the board's kinds, one line per kind
// beside the registry of kinds (board_kinds.cpp): the block kinds, the goal kinds and the
// pictures of special spawners. A number never changes once a file holds it; the member's
// name is the name content files and printouts use. Each list is expanded with a macro
// X(name, number) where an enumeration or a name table is made from it.

// Kinds of blocks and layers; the board layers under the cells (TICKET to HONEYLAYER) share
// the enumeration so goals and timings can name them. No gap from 0 to the last.
#define DINER_BLOCK_TYPES(X) \
  X(CHIP, 0)                 \
  X(BOMB, 1)                 \
  X(RAINBOW, 2)              \
  X(BOX, 3)                  \
  X(DONUT, 4)                \
  X(ICE, 5)                  \
  X(CHAIN, 6)                \
  X(CUP, 7)                  \
  X(ITEM_IN_BOX, 8)          \
  X(BOX_WITH_ITEM, 9)        \
  X(SALVER, 10)              \
  X(JAM, 11)                 \
  X(PLAID, 12)               \
  X(RIBBON, 13)              \
  X(MARK, 14)                \
  X(MARK_GENERATOR, 15)      \
  X(COLLECTOR, 16)           \
  X(CHOCOLATEDUCK, 17)       \
  X(DONUT_OLD, 18)           \
  X(COFFEEMACHINE, 19)       \
  X(MARSHMALLOW, 20)         \
  X(ICETIMEBOMB, 21)         \
  X(TICKET, 22)              \
  X(CARPET, 23)              \
  X(JELLY, 24)               \
  X(PANCAKES, 25)            \
  X(HONEYLAYER, 26)          \
  X(COCOS, 27)               \
  X(ICE_CREAM, 28)           \
  X(ROULETTE, 29)

// The goal kinds; 16, 19 and 22 to 24 are not used.
#define DINER_GOAL_TYPES(X)  \
  X(None, -1)                \
  X(ChipBlue, 0)             \
  X(ChipCyan, 1)             \
  X(ChipGreen, 2)            \
  X(ChipOrange, 3)           \
  X(ChipPurple, 4)           \
  X(ChipRed, 5)              \
  X(ChipYellow, 6)           \
  X(Box, 7)                  \
  X(Jelly, 8)                \
  X(Bear, 9)                 \
  X(Ice, 10)                 \
  X(Cup, 11)                 \
  X(Chain, 12)               \
  X(ItemInBox, 13)           \
  X(Jam, 14)                 \
  X(SalverCoin, 15)          \
  X(Ticket, 17)              \
  X(Coin, 18)                \
  X(Hole, 20)                \
  X(ChocolateDuck, 21)       \
  X(BoostRocket, 25)         \
  X(BoostAir, 26)            \
  X(BoostBomb, 27)           \
  X(BoostRainbow, 28)        \
  X(BoostAll, 29)            \
  X(Pancakes, 30)            \
  X(RubbishCup, 31)          \
  X(CocosMark, 32)           \
  X(BoostBombRocket, 33)     \
  X(BoostBombBomb, 34)       \
  X(BoostBombAir, 35)        \
  X(BoostRocketRocket, 36)   \
  X(BoostRocketAir, 37)      \
  X(BoostAirAir, 38)         \
  X(BoostRainbowRainbow, 39) \
  X(BoostRainbowRocket, 40)  \
  X(BoostRainbowAir, 41)     \
  X(BoostRainbowBomb, 42)    \
  X(Roulette, 43)            \
  X(EventRoomMark, 44)

// Pictures of special spawners, numbered in step with the goal kinds; 19 is not used.
#define DINER_ICON_TYPES(X)  \
  X(None, -1)                \
  X(ChipBlue, 0)             \
  X(ChipCyan, 1)             \
  X(ChipGreen, 2)            \
  X(ChipOrange, 3)           \
  X(ChipPurple, 4)           \
  X(ChipRed, 5)              \
  X(ChipYellow, 6)           \
  X(Box, 7)                  \
  X(Jelly, 8)                \
  X(Bear, 9)                 \
  X(Ice, 10)                 \
  X(Cup, 11)                 \
  X(Chain, 12)               \
  X(ItemInBox, 13)           \
  X(Foam, 14)                \
  X(SalverCoin, 15)          \
  X(Carpet, 16)              \
  X(Ticket, 17)              \
  X(Coin, 18)                \
  X(Hole, 20)                \
  X(Nut, 21)                 \
  X(Marshmallow, 22)         \
  X(Donut, 23)               \
  X(Coffeemachine, 24)       \
  X(BoostRocket, 25)         \
  X(BoostAir, 26)            \
  X(BoostBomb, 27)           \
  X(BoostRainbow, 28)        \
  X(BoostAll, 29)            \
  X(Turtle, 30)              \
  X(RubbishCup, 31)          \
  X(CocosMark, 32)           \
  X(BoostBombRocket, 33)     \
  X(BoostBombBomb, 34)       \
  X(BoostBombAir, 35)        \
  X(BoostRocketRocket, 36)   \
  X(BoostRocketAir, 37)      \
  X(BoostAirAir, 38)         \
  X(BoostRainbowRainbow, 39) \
  X(BoostRainbowRocket, 40)  \
  X(BoostRainbowAir, 41)     \
  X(BoostRainbowBomb, 42)
