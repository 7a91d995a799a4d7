#pragma once
// The numbers level files and designer data store for the board's kinds, one line per kind
// beside the registry of kinds (board_kinds.cpp): its block kind, the goal kind it counts
// for with the goal's drawn icon, and the picture of a special spawner that makes it. A
// number never changes once a file holds it; the member's name is the name content files
// and printouts use.
//
// Block kinds and layers run from 0 without a gap; the board layers under the cells (TICKET
// to HONEYLAYER) share the enumeration so goals and timings can name them. Goal kinds and
// spawner pictures are numbered in step (a kind's picture takes its goal's number); goal
// numbers 16, 19 and 22 to 24 are not used, nor picture 19. None (-1) of the goals and
// pictures is no kind: the enumerations add it.
//
// DINER_KINDS(KIND, B, G, I, NO) calls KIND(block, goal, icon) per line, each column being
// B(name, number), G(name, number, sprite under sprites/), I(name, number) or NO where the
// kind has none.

// clang-format off
#define DINER_KINDS(KIND, B, G, I, NO) \
  KIND(B(CHIP, 0),            NO,                                                       NO)                         \
  KIND(B(BOMB, 1),            NO,                                                       NO)                         \
  KIND(B(RAINBOW, 2),         NO,                                                       NO)                         \
  KIND(B(BOX, 3),             G(Box, 7, "level_flow/goal_box"),                         I(Box, 7))                  \
  KIND(B(DONUT, 4),           G(Bear, 9, "level_flow/goal_bear"),                       I(Bear, 9))                 \
  KIND(B(ICE, 5),             G(Ice, 10, "level_flow/goal_ice"),                        I(Ice, 10))                 \
  KIND(B(CHAIN, 6),           G(Chain, 12, "level_flow/goal_chain"),                    I(Chain, 12))               \
  KIND(B(CUP, 7),             G(Cup, 11, "level_flow/goal_cup"),                        I(Cup, 11))                 \
  KIND(B(ITEM_IN_BOX, 8),     G(ItemInBox, 13, "level_flow/goal_item_in_box"),          I(ItemInBox, 13))           \
  KIND(B(BOX_WITH_ITEM, 9),   NO,                                                       NO)                         \
  KIND(B(SALVER, 10),         G(SalverCoin, 15, "goals/goal_salver_coin"),              I(SalverCoin, 15))          \
  KIND(B(JAM, 11),            G(Jam, 14, "goals/goal_jam"),                             I(Foam, 14))                \
  KIND(B(PLAID, 12),          NO,                                                       NO)                         \
  KIND(B(RIBBON, 13),         NO,                                                       NO)                         \
  KIND(B(MARK, 14),           NO,                                                       NO)                         \
  KIND(B(MARK_GENERATOR, 15), NO,                                                       NO)                         \
  KIND(B(COLLECTOR, 16),      G(Hole, 20, "goals/goal_hole"),                           I(Hole, 20))                \
  KIND(B(CHOCOLATEDUCK, 17),  G(ChocolateDuck, 21, "goals/goal_chocolate_duck"),        I(Nut, 21))                 \
  KIND(B(DONUT_OLD, 18),      NO,                                                       NO)                         \
  KIND(B(COFFEEMACHINE, 19),  NO,                                                       I(Coffeemachine, 24))       \
  KIND(B(MARSHMALLOW, 20),    NO,                                                       I(Marshmallow, 22))         \
  KIND(B(ICETIMEBOMB, 21),    NO,                                                       NO)                         \
  KIND(B(TICKET, 22),         G(Ticket, 17, "goals/goal_ticket"),                       I(Ticket, 17))              \
  KIND(B(CARPET, 23),         NO,                                                       I(Carpet, 16))              \
  KIND(B(JELLY, 24),          G(Jelly, 8, "goals/goal_jelly"),                          I(Jelly, 8))                \
  KIND(B(PANCAKES, 25),       G(Pancakes, 30, "goals/goal_pancakes"),                   I(Turtle, 30))              \
  KIND(B(HONEYLAYER, 26),     NO,                                                       NO)                         \
  KIND(B(COCOS, 27),          G(CocosMark, 32, "goals/goal_cocos_mark"),                I(CocosMark, 32))           \
  KIND(B(ICE_CREAM, 28),      G(RubbishCup, 31, "level_flow/goal_rubbish_cup"),         I(RubbishCup, 31))          \
  KIND(B(ROULETTE, 29),       G(Roulette, 43, "goals/goal_roulette"),                   NO)                         \
  KIND(NO,                    G(ChipBlue, 0, "level_flow/goal_chip_blue"),              I(ChipBlue, 0))             \
  KIND(NO,                    G(ChipCyan, 1, "level_flow/goal_chip_cyan"),              I(ChipCyan, 1))             \
  KIND(NO,                    G(ChipGreen, 2, "level_flow/goal_chip_green"),            I(ChipGreen, 2))            \
  KIND(NO,                    G(ChipOrange, 3, "level_flow/goal_chip_orange"),          I(ChipOrange, 3))           \
  KIND(NO,                    G(ChipPurple, 4, "level_flow/goal_chip_purple"),          I(ChipPurple, 4))           \
  KIND(NO,                    G(ChipRed, 5, "level_flow/goal_chip_red"),                I(ChipRed, 5))              \
  KIND(NO,                    G(ChipYellow, 6, "level_flow/goal_chip_yellow"),          I(ChipYellow, 6))           \
  KIND(NO,                    G(Coin, 18, "goals/goal_coin"),                           I(Coin, 18))                \
  KIND(NO,                    NO,                                                       I(Donut, 23))               \
  KIND(NO,                    G(BoostRocket, 25, "goals/goal_rocket"),                  I(BoostRocket, 25))         \
  KIND(NO,                    G(BoostAir, 26, "goals/goal_air"),                        I(BoostAir, 26))            \
  KIND(NO,                    G(BoostBomb, 27, "goals/goal_bomb"),                      I(BoostBomb, 27))           \
  KIND(NO,                    G(BoostRainbow, 28, "goals/goal_rainbow"),                I(BoostRainbow, 28))        \
  KIND(NO,                    G(BoostAll, 29, "goals/goal_boost_all"),                  I(BoostAll, 29))            \
  KIND(NO,                    G(BoostBombRocket, 33, "goals/goal_bomb_rocket"),         I(BoostBombRocket, 33))     \
  KIND(NO,                    G(BoostBombBomb, 34, "goals/goal_bomb_bomb"),             I(BoostBombBomb, 34))       \
  KIND(NO,                    G(BoostBombAir, 35, "goals/goal_bomb_air"),               I(BoostBombAir, 35))        \
  KIND(NO,                    G(BoostRocketRocket, 36, "goals/goal_rocket_rocket"),     I(BoostRocketRocket, 36))   \
  KIND(NO,                    G(BoostRocketAir, 37, "goals/goal_rocket_air"),           I(BoostRocketAir, 37))      \
  KIND(NO,                    G(BoostAirAir, 38, "goals/goal_air_air"),                 I(BoostAirAir, 38))         \
  KIND(NO,                    G(BoostRainbowRainbow, 39, "goals/goal_rainbow_rainbow"), I(BoostRainbowRainbow, 39)) \
  KIND(NO,                    G(BoostRainbowRocket, 40, "goals/goal_rainbow_rocket"),   I(BoostRainbowRocket, 40))  \
  KIND(NO,                    G(BoostRainbowAir, 41, "goals/goal_rainbow_air"),         I(BoostRainbowAir, 41))     \
  KIND(NO,                    G(BoostRainbowBomb, 42, "goals/goal_rainbow_bomb"),       I(BoostRainbowBomb, 42))    \
  KIND(NO,                    G(EventRoomMark, 44, "goals/goal_event_room_mark"),       NO)
// clang-format on

#define DINER_KIND_COLUMNS(block, goal, icon) block goal icon
#define DINER_KIND_NONE(...)

// One column of the table: X(name, number) per block kind, X(name, number, sprite) per goal
// kind, X(name, number) per spawner picture.
#define DINER_BLOCK_TYPES(X) DINER_KINDS(DINER_KIND_COLUMNS, X, DINER_KIND_NONE, DINER_KIND_NONE, )
#define DINER_GOAL_TYPES(X) DINER_KINDS(DINER_KIND_COLUMNS, DINER_KIND_NONE, X, DINER_KIND_NONE, )
#define DINER_ICON_TYPES(X) DINER_KINDS(DINER_KIND_COLUMNS, DINER_KIND_NONE, DINER_KIND_NONE, X, )
