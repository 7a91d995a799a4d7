#!/usr/bin/env python3
"""Writes the built-in story levels content/levels/QZ_<n>.json, and the train's and the
chain's own levels (EVENT_LEVELS, named as their configuration names them), from the maps below.

Each level is drawn as rows from the top of the board, one character per cell:

  #  not part of the board          .  a chip of random colour
  _  an empty board cell            B G R Y O P C  a chip of fixed colour
  x  box, health 1                  X  box, health 2
  u  cup, health 1                  U  cup, health 2
  m  ice cream, health 1            n  item in a box (box health 1)  N  item in a box (2)
  i  random chip under ice (1)      I  random chip under ice (2)
  l  random chip under a chain (1)  L  random chip under a chain (2)
  k  random chip in a box with item (1)
  d  donut                          v  vertical rocket      h  horizontal rocket
  s  small bomb                     S  big bomb             a  airplane      r  rainbow
  =  random chip on carpet          ~  random chip on honey p  pancakes
  j  random chip on jelly (1)       J  random chip on jelly (2)
  f  jam                            M  random chip under a mark
  g  a mark generator's cell        w  a ribbon's cell
  t  ice time bomb of a random colour from the level's colours, counting "bomb_time" moves
  @  coconut, health 2 (two marks)
  $  a cell of a salver (placed by the "salvers" extra)
  q  coffee machine, health 2     Q  coffee machine, health 3     o  marshmallow
  e  chocolate duck, health 1       E  chocolate duck, health 2
  z  a chip drawn from the level's second generator (the "random_chip_colours" extra)

A level is numbered by its place in LEVELS unless it is given as At(number, recipe), so a
level keeps its number while the levels before it are still being drawn.

Every column gets a spawner on its top board cell; donut levels (donuts on the map or
dropped by a board generator) get despawners on every column's lowest board cell. Goal
amounts are counted from the map unless given (a board generator's donuts count once per
cycle).
A recipe may end with extras: "tickets", each (column, row, width, height) counted from
the map's top-left cell, reaching right and down as the level editor lays them;
"bomb_time", the moves every ice time bomb starts with (8 unless given);
"mark_generators", each (column, row, width, height, counter, amount) over "g" cells;
"ribbons", each chain a list of (column, row, health) over "w" cells, in chain order;
"salvers", each (column, row, width, height, coins) over "$" cells; "plaids", each
(column, row, width, height, goal, amount) laid over whatever the cells hold; "ice",
each (column, row, health) laid over the chip its cell holds (a chip of a fixed colour
under ice); "roulettes", each (column, row, direction, tape length) with the head in that cell and the
tape running "up", "down", "left" or "right" over the next cells; "coffee", the rows under
the liquid at the start (such a level also gets upward spawners on every column's lowest
cell, which refill the cells under the liquid; "despawners_up" puts upward despawners on
every column's highest cell, where marshmallows leave the board);
"portals", each (column, row, column, row) from the entry cell to the exit cell;
"conveyors", each belt a list of (column, row) in belt order; "collectors", each path a
list of (column, row) from the collector's start to its finish (the Hole goal counts the
paths); "random_chip_colours", the colours of the "z" cells' generator; "booster_spawns",
each (column, row, first): where start boosters land, first before other cells or last;
"board_generators", each (column, row, icon, cycles, then_spawner, blocks): a cell that
drops the listed blocks in order ("v" "h" "s" "S" "a" specials, "d" donuts, "x" boxes, a
colour letter a chip), cycles times (0: for ever), then turns into a spawner or closes.

NUMBERED holds levels with a fixed number, wherever the list above ends; LATER holds
levels 43 on, composed from outlines (see there).

The files are written in the game's level format: compact JSON, keys in the fixed
order, empty lists as null (the game's writer gives the same bytes; a test checks it).
Run from the repository root: python3 tools/levels/make_story_levels.py
"""

import json
import os
import sys
from collections import namedtuple

COLOURS = {"B": 0, "C": 1, "G": 2, "O": 3, "P": 4, "R": 5, "Y": 6}
GOAL = {"ChipBlue": 0, "ChipCyan": 1, "ChipGreen": 2, "ChipOrange": 3, "ChipPurple": 4, "ChipRed": 5,
        "ChipYellow": 6, "Box": 7, "Jelly": 8, "Bear": 9, "Ice": 10, "Cup": 11, "Chain": 12, "ItemInBox": 13,
        "Jam": 14, "SalverCoin": 15, "Ticket": 17, "ChocolateDuck": 21, "RubbishCup": 31, "Roulette": 43, "Hole": 20, "CocosMark": 32, "BoostRocket": 25, "Pancakes": 30, "BoostRocketRocket": 36}
DIFFICULTY = {"NORMAL": 0, "HARD": 1, "EXPERT": 2}
BOMBS = {"v": 0, "h": 1, "s": 2, "S": 3, "a": 4}
ICONS = {"Donut": 23, "BoostRocket": 25, "BoostAir": 26, "BoostBomb": 27, "Box": 7, "ChipRed": 5}
FOUR = [0, 2, 5, 6]          # blue, green, red, yellow
FIVE = [0, 2, 3, 5, 6]       # and orange
SIX = [0, 1, 2, 3, 5, 6]     # and cyan

# A level with an explicit number.
At = namedtuple("At", "number recipe")

# (moves, difficulty, seed, colours, goals, map). A goal without an amount is counted
# from the map; chip and special-block goals carry their amount.
LEVELS = [
    # The first match is taught on the left of the second and third rows from the bottom:
    # the red cake above the blue one slides down between two reds.
    (8, "NORMAL", 101, FOUR, [("ChipRed", 15)], [
        ".......",
        ".......",
        ".......",
        ".......",
        "..R....",
        ".RBR...",
        ".......",
    ]),
    # Dynamite is taught twice: a green square on the left (its special falls into the
    # square's lower right cell, to be tapped twice), a red one on the right (swapped).
    # Around the red one lie no blues or yellows (the goals), which the first dynamite's
    # airplane would fly at, and the odd oranges keep its neighbours from matching.
    (17, "NORMAL", 102, FOUR, [("ChipBlue", 26), ("ChipYellow", 26)], [
        "#YGBGYGO#",
        "BGRGBRGRO",
        "YGBGGBOGR",
        "YBBRRGGRR",
        "GRGRBBRGG",
        "GGRYYRGRR",
        "#YBRYYRG#",
    ]),
    # Rockets: four reds in the second row from the bottom, then four yellows up the
    # second column (that rocket drops to the column's lowest matched cell). The tutorial
    # levels' chips are all set, so their lessons play alike on every seed.
    (12, "NORMAL", -1, FOUR, [("Box",)], [
        "YGBYBGYG",
        "BYGYBBRG",
        "YGBGRBRB",
        "BYGGRYYR",
        "YYxxxxBR",
        "YBxxxxRB",
        "BGYGRRBR",
        "RRYBBGGR",
    ]),
    # Bombs: a red T on the lower right (the bomb takes the swapped cell, above the
    # iced red that keeps it from falling), then a yellow L along the top left whose
    # iced stem holds the bomb in the corner for the player to swap down. The hole below
    # the middle keeps the first bomb's blast from pulling the L's columns down, the
    # odd colours in the fifth column and the sixth column's refills without yellow keep
    # refills from matching the L away.
    (24, "NORMAL", 104, FOUR, [("Ice",)], [
        "BRBGORBBG",
        "RYGYYBYRG",
        "GBYRPGGYB",
        "BRYGORRBB",
        "RGBRPBGYR",
        "RGRR#RYRB",
        "BRY##RRBR",
        "BYG##YYRR",
    ], {"ice": [(2, 2, 1), (2, 3, 1), (7, 7, 1), (0, 5, 1), (1, 5, 1), (2, 5, 1), (3, 5, 1), (0, 6, 1), (1, 6, 1), (2, 6, 1), (0, 7, 1), (1, 7, 1), (2, 7, 1)], "spawn_colours": {5: [0, 2, 5]}}),
    # Moves, then the rainbow: five greens along the bottom row, and a rainbow waiting
    # under the boxes to be swapped with a neighbour.
    (30, "HARD", 105, FIVE, [("Box",), ("ChipGreen", 20)], [
        "GBORROGY",
        "xxxxxxxx",
        "XXXXXXXX",
        "BRBGGYRR",
        "GRRYrYBB",
        "GYBRGBYO",
        "RRBYGYYB",
        "OOGGBGGO",
    ]),
    (12, "NORMAL", -1, FOUR, [("Chain",)], [
        "..#.#..",
        ".......",
        ".l...l.",
        "..l.l..",
        "...l...",
        "..l.l..",
        ".l...l.",
        ".......",
    ]),
    (18, "NORMAL", 107, FIVE, [("Cup",)], [
        "........",
        "........",
        "........",
        "...uu...",
        "..uuuu..",
        "...uu...",
        "........",
        "........",
    ]),
    (30, "NORMAL", 108, FIVE, [("Bear",)], [
        ".d...d.",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
    ]),
    (28, "NORMAL", -1, FIVE, [("Ice",), ("Box",)], [
        "........",
        "........",
        "........",
        "..iiii..",
        "xxIIIIxx",
        "..iiii..",
        "........",
        "........",
    ]),
    (18, "HARD", 110, FIVE, [("ChipOrange", 32), ("ChipRed", 32)], [
        "###...###",
        "##.....##",
        "#.......#",
        ".........",
        "....r....",
        ".........",
        "#.......#",
        "##.....##",
        "###...###",
    ]),
    (10, "NORMAL", 111, FIVE, [("ItemInBox",)], [
        "........",
        "........",
        ".n....n.",
        "........",
        "........",
        ".n....n.",
        "........",
        "........",
    ]),
    (30, "NORMAL", -1, FIVE, [("Chain",), ("Ice",)], [
        "........",
        ".L....L.",
        "........",
        "..iiii..",
        "..iiii..",
        "........",
        ".L....L.",
        "........",
    ]),
    (30, "NORMAL", 113, FIVE, [("Box",)], [
        "#........#",
        "..........",
        "..........",
        "xxxx..xxxx",
        "X........X",
        "X..v..h..X",
        "xxxx..xxxx",
        "..........",
        "#........#",
    ]),
    (13, "NORMAL", 114, FIVE, [("RubbishCup",)], [
        "........",
        "........",
        "...mm...",
        "..m..m..",
        "..m..m..",
        "...mm...",
        "........",
        "........",
    ]),
    (17, "HARD", 115, FIVE, [("Bear",), ("Box",)], [
        "..d..d..",
        "........",
        "........",
        "........",
        "xxx..xxx",
        "........",
        "........",
        "........",
        "........",
    ]),
    (18, "NORMAL", -1, FIVE, [("Cup",), ("Chain",)], [
        "###..###",
        "##....##",
        "#..UU..#",
        "..uUUu..",
        "..l..l..",
        "#.l..l.#",
        "##....##",
        "###..###",
    ]),
    (23, "NORMAL", 117, SIX, [("ChipCyan", 20), ("ChipBlue", 20)], [
        "#.......#",
        ".........",
        ".........",
        "...s.s...",
        ".........",
        "...a.a...",
        ".........",
        ".........",
        "#.......#",
    ]),
    (45, "NORMAL", 118, FIVE, [("Ice",), ("ItemInBox",)], [
        ".........",
        ".IIIIIII.",
        ".I.....I.",
        ".I.n.n.I.",
        ".I.....I.",
        ".I.n.n.I.",
        ".I.....I.",
        ".IIIIIII.",
        ".........",
    ]),
    (32, "NORMAL", -1, FIVE, [("Box",), ("Chain",)], [
        "....#....",
        ".........",
        ".........",
        "XkX...XkX",
        "xkx.S.xkx",
        "lll...lll",
        ".........",
        ".........",
        "....#....",
    ]),
    (50, "EXPERT", 120, SIX, [("Box",), ("Ice",), ("Cup",), ("Bear",)], [
        "d.......d",
        ".........",
        "...___...",
        "xxxXXXxxx",
        ".iiiiiii.",
        ".IIuUuII.",
        ".........",
        ".l.l.l.l.",
        ".........",
        ".........",
    ]),
    # QZ_21-24: jelly, jam, tickets
    # QZ_25-28: carpet, honey, pancakes
    # Rockets: four in a row make one, and the two waiting by the walls show how they fire.
    At(29, (13, "NORMAL", 129, FOUR, [("BoostRocket", 6)], [
        "........",
        "........",
        "v......v",
        "........",
        "........",
        "h......h",
        "........",
        "........",
    ])),
    # Rockets swapped together: pairs stand ready, and more pairs have to be made.
    At(30, (35, "HARD", 130, FIVE, [("BoostRocketRocket", 4), ("ChipOrange", 15)], [
        "#.......#",
        ".........",
        "..vh.....",
        ".........",
        ".........",
        ".....hv..",
        ".........",
        ".........",
        "#.......#",
    ])),
]


# Levels that keep their own numbers, whatever the list above holds.
NUMBERED_LEVELS = {
    # Carpet: a match that touches it lays it under the whole group.
    # The tongs are taught on the top row's right end.
    25: (7, "NORMAL", 125, FOUR, [("ChipRed", 14), ("ChipGreen", 14)], [
        ".........",
        ".........",
        ".........",
        "...===...",
        ".........",
        ".........",
        ".........",
        ".........",
    ]),
    # Carpet past boxes: blasts and matches from carpet lay it, the boxes are the goal.
    26: (5, "NORMAL", 126, FOUR, [("Box",)], [
        "........",
        "........",
        "..xxxx..",
        "........",
        "........",
        "..xxxx..",
        "=......=",
        "==....==",
    ]),
    # Honey and pancakes: matches on honey spread it; pancakes beside honey melt away.
    27: (7, "NORMAL", 127, FOUR, [("Pancakes",)], [
        "#......#",
        "........",
        "..pppp..",
        "..pppp..",
        "........",
        "........",
        "~~~..~~~",
        "#~~..~~#",
    ]),
    # All of it together: carpet, honey, pancakes and boxes.
    28: (18, "NORMAL", 128, FIVE, [("Pancakes",), ("Box",)], [
        "#.......#",
        ".........",
        "..ppppp..",
        ".........",
        "x.......x",
        "x.......x",
        "..=====..",
        ".~~...~~.",
        "#~~...~~#",
    ]),
}

# The board objects: each level brings one of them.
NUMBERED_OBJECTS = {
    # Ice time bombs: clear the ice before the bombs run out, or they lay more of it.
    31: (19, "NORMAL", 131, FIVE, [("Ice",)], [
        "........",
        "..t..t..",
        "........",
        ".iiiiii.",
        ".iiiiii.",
        "........",
        "..t..t..",
        "........",
    ], {"bomb_time": 9}),
    # Items in boxes: break the crates, and the treats inside are collected.
    32: (20, "NORMAL", 132, FIVE, [("ItemInBox",)], [
        "........",
        "........",
        ".n....n.",
        "...NN...",
        "...NN...",
        ".n....n.",
        "........",
        "........",
    ]),
    # Coconuts: every hit knocks a mark off; blasts knock them off faster.
    33: (7, "NORMAL", 133, FIVE, [("CocosMark",)], [
        "........",
        "........",
        "..@..@..",
        "........",
        "...hv...",
        "........",
        "..@..@..",
        "........",
    ]),
    # Salvers: every hit on a tray knocks a coin off; an empty tray goes away.
    36: (8, "NORMAL", 136, FOUR, [("SalverCoin",)], [
        "........",
        "........",
        ".$$..$$.",
        ".$$..$$.",
        "........",
        "........",
        "........",
        "........",
    ], {"salvers": [(1, 2, 2, 2, 4), (5, 2, 2, 2, 4)]}),
    # Plaid covers: each lifts once its own goal is met, freeing the chips under it.
    37: (6, "NORMAL", 137, FOUR, [("ChipRed", 16)], [
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], {"plaids": [(0, 6, 3, 2, "ChipGreen", 6), (5, 6, 3, 2, "ChipYellow", 6)]}),
}

# Jelly, jam and tickets: each level teaches one of them.
NUMBERED = {
    # Jelly: clear the strawberry jelly from under the chips.
    21: (7, "NORMAL", 121, FOUR, [("Jelly",)], [
        ".......",
        ".......",
        "..jjj..",
        ".jjjjj.",
        "..jjj..",
        ".......",
        ".......",
    ]),
    # Thick jelly takes two clears; a ring of it around a soft middle.
    22: (22, "NORMAL", 122, FOUR, [("Jelly",)], [
        ".......",
        ".JJJJJ.",
        ".J...J.",
        ".J.j.J.",
        ".J...J.",
        ".JJJJJ.",
        ".......",
        ".......",
    ]),
    # Jam spreads after every move that clears none of it: three blobs at the bottom.
    23: (19, "NORMAL", 123, FOUR, [("Jam",)], [
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "f......f",
        "ff....ff",
    ]),
    # Meal tickets wait under the jelly: clear every cell of a ticket to collect it.
    24: (13, "NORMAL", 124, FOUR, [("Ticket",)], [
        ".......",
        ".jj.jj.",
        ".......",
        "...j...",
        "...j...",
        ".......",
        ".jj.jj.",
        ".......",
    ], {"tickets": [(1, 1, 2, 1), (4, 1, 2, 1), (3, 3, 1, 2), (1, 6, 2, 1), (4, 6, 2, 1)]}),
    # Mark generators: hit the stamp presses and they mark chips when the board settles.
    34: (9, "NORMAL", 134, FOUR, [("ChipRed", 18), ("ChipGreen", 18)], [
        "........",
        "........",
        "..gg....",
        "..gg....",
        "......g.",
        "........",
        ".M....M.",
        "........",
    ], {"mark_generators": [(2, 2, 2, 2, 4, 3), (6, 4, 1, 1, 3, 2)]}),
    # Ribbon chains around a crate: break one ribbon and its whole chain goes.
    35: (11, "NORMAL", 135, FOUR, [("Box",), ("ChipBlue", 15)], [
        "........",
        "........",
        ".wwwwww.",
        ".w.xx.w.",
        ".w.xx.w.",
        ".wwwwww.",
        "........",
        "........",
    ], {"ribbons": [[(1, 2, 2), (2, 2, 1), (3, 2, 2), (4, 2, 2), (5, 2, 1), (6, 2, 2)],
                    [(1, 5, 2), (2, 5, 1), (3, 5, 2), (4, 5, 2), (5, 5, 1), (6, 5, 2)],
                    [(1, 3, 3), (1, 4, 3)],
                    [(6, 3, 3), (6, 4, 3)]]}),
}

# The coffee level and the roulettes.
COFFEE_AND_ROULETTE_LEVELS = {
    # Coffee: donuts dissolve in the coffee; broken machines raise it to meet them.
    38: (26, "NORMAL", 138, FOUR, [("Bear",)], [
        "d.d.d.d",
        ".......",
        ".......",
        "q.....q",
        ".......",
        ".......",
        ".......",
        ".......",
    ], {"coffee": 2}),
    # Roulettes: every hit on a measuring tape pulls it in by a cell, then the case goes.
    39: (11, "NORMAL", 139, FOUR, [("Roulette",)], [
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
    ], {"roulettes": [(0, 6, "right", 2), (6, 6, "left", 2)]}),
    # Two tapes standing up the sides, boxes in the middle.
    40: (12, "NORMAL", 140, FOUR, [("Roulette",), ("Box",)], [
        "........",
        "........",
        "........",
        "...xx...",
        "...xx...",
        "........",
        "........",
        "........",
    ], {"roulettes": [(1, 7, "up", 3), (6, 7, "up", 3)]}),
    # Three tapes along the bottom and a row of ice above them.
    41: (19, "NORMAL", 141, FOUR, [("Roulette",), ("Ice",)], [
        "........",
        "iiiiiiii",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ], {"roulettes": [(0, 7, "right", 2), (7, 7, "left", 2), (3, 7, "up", 2)]}),
    # Tapes, donuts to bring down and boxes in the way.
    42: (30, "HARD", 142, FIVE, [("Roulette",), ("Bear",)], [
        ".d.d.d.",
        ".......",
        ".......",
        "x.....x",
        ".......",
        ".......",
        ".......",
        ".......",
    ], {"roulettes": [(0, 7, "right", 2), (6, 7, "left", 2), (3, 7, "up", 3)]}),
}


# ---- The later story: levels 43 to 120 ----
# Each new board mechanic comes first on a gentle board of its own, then beside the ones
# before it. These boards are composed from a few outlines with the pieces laid over them;
# MOVES holds each level's moves, set from the level report so that the story's win rate
# follows its difficulty (see scripts/level-report.sh). Super hard levels pay two stars,
# and the diner's last day waits for the last tenth of the story: few of them come
# before it.

OUTLINES = {
    "square": ["........"] * 8,
    "wide": ["........."] * 8,
    "big": ["........."] * 9,
    "round": ["#.......#"] + ["........."] * 7 + ["#.......#"],
    "diamond": ["##.....##", "#.......#"] + ["........."] * 5 + ["#.......#", "##.....##"],
    "cross": ["##.....##", "##.....##"] + ["........."] * 5 + ["##.....##", "##.....##"],
    "tall": ["......."] * 9,
    # Two boards one above the other: the upper one's lowest cells lead through portals
    # into the lower one, which has no spawner of its own.
    "split": ["........"] * 4 + ["########"] + ["........"] * 4,
    "split9": ["........."] * 4 + ["#########"] + ["........."] * 4,
}

# Portals joining the two halves of the split outlines, one per column.
SPLIT_PORTALS = {"split": [(c, 3, c, 5) for c in range(8)], "split9": [(c, 3, c, 5) for c in range(9)]}


def lay(outline, pieces):
    """The outline with pieces laid over it: each (character, cells), a cell (column, row)."""
    rows = [list(r) for r in OUTLINES[outline]]
    for ch, cells in pieces:
        for column, row in cells:
            if rows[row][column] == "#":
                sys.exit(f"{outline}: a piece at column {column}, row {row} lies off the board")
            rows[row][column] = ch
    return ["".join(r) for r in rows]


def span(c0, c1, r0, r1):
    """Every cell of columns c0..c1 and rows r0..r1, both inclusive."""
    return [(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def row(r, *columns):
    return [(c, r) for c in columns]


def column(c, *rows):
    return [(c, r) for r in rows]


def ring(c0, c1, r0, r1):
    """The cells around a rectangle in belt order, clockwise from its top-left corner."""
    top = [(c, r0) for c in range(c0, c1 + 1)]
    right = [(c1, r) for r in range(r0 + 1, r1 + 1)]
    bottom = [(c, r1) for c in range(c1 - 1, c0 - 1, -1)]
    left = [(c0, r) for r in range(r1 - 1, r0, -1)]
    return top + right + bottom + left


def path_down(c, r0, r1):
    return [(c, r) for r in range(r0, r1 + 1)]


def path_up(c, r0, r1):
    return [(c, r) for r in range(r1, r0 - 1, -1)]


def donut_generators(columns, cycles, then=True, blocks=("d", "R", "G")):
    return [(c, 0, "Donut", cycles, then, list(blocks)) for c in columns]


MOVES = {
    43: 15, 44: 26, 45: 22, 46: 7, 47: 17, 48: 9, 49: 10, 50: 11, 51: 19, 52: 17,
    53: 16, 54: 14, 55: 43, 56: 21, 57: 13, 58: 45, 59: 17, 60: 47, 61: 13, 62: 30,
    63: 14, 64: 23, 65: 21, 66: 33, 67: 41, 68: 11, 69: 18, 70: 29, 71: 15, 72: 34,
    73: 37, 74: 20, 75: 42, 76: 37, 77: 22, 78: 22, 79: 44, 80: 44, 81: 34, 82: 21,
    83: 27, 84: 35, 85: 26, 86: 21, 87: 30, 88: 15, 89: 25, 90: 50, 91: 35, 92: 24,
    93: 17, 94: 14, 95: 27, 96: 38, 97: 13, 98: 33, 99: 39, 100: 45, 101: 19, 102: 20,
    103: 45, 104: 38, 105: 33, 106: 45, 107: 45, 108: 39, 109: 35, 110: 47, 111: 13, 112: 29,
    113: 45, 114: 41, 115: 37, 116: 40, 117: 13, 118: 43, 119: 33, 120: 33,
}

# number: (difficulty, colours, goals, outline, pieces, extras)
LATER = {
    # Portals: blocks that reach the upper board's floor drop out of the portals below.
    43: ("NORMAL", FOUR, [("Box",)], "split", [("x", row(6, 2, 3, 4, 5) + row(7, 2, 3, 4, 5))],
         {"portals": SPLIT_PORTALS["split"]}),
    44: ("NORMAL", FOUR, [("Ice",), ("Box",)], "split", [("i", span(1, 6, 6, 7)), ("x", row(2, 0, 7))],
         {"portals": SPLIT_PORTALS["split"]}),
    45: ("HARD", FIVE, [("Chain",), ("Jelly",)], "split9", [("L", row(1, 2, 4, 6)), ("j", span(0, 8, 7, 8))],
         {"portals": SPLIT_PORTALS["split9"]}),
    # Conveyors: after every move the belt moves its blocks on by one cell.
    46: ("NORMAL", FOUR, [("ChipRed", 30), ("ChipBlue", 30)], "square", [],
         {"conveyors": [ring(1, 6, 1, 6)]}),
    47: ("NORMAL", FOUR, [("Jelly",)], "square", [("J", span(2, 5, 2, 5)), ("j", row(0, 0, 7) + row(7, 0, 7))],
         {"conveyors": [ring(1, 6, 1, 6)]}),
    48: ("NORMAL", FIVE, [("Box",), ("ChipGreen", 20)], "wide", [("x", span(3, 5, 3, 4))],
         {"conveyors": [ring(1, 7, 1, 6)]}),
    # Chocolate ducks melt under the matches beside them.
    49: ("NORMAL", FOUR, [("ChocolateDuck",)], "square", [("E", [(2, 2), (5, 2), (2, 5), (5, 5)])], {}),
    50: ("HARD", FIVE, [("ChocolateDuck",), ("Ice",)], "round",
         [("E", [(2, 3), (6, 3), (4, 5)]), ("i", row(7, 1, 2, 3, 5, 6, 7))], {}),
    51: ("NORMAL", FIVE, [("ChocolateDuck",), ("Box",)], "wide",
         [("e", row(2, 1, 4, 7)), ("x", row(5, 0, 1, 2, 6, 7, 8))], {}),
    # Random chips: cells whose chips come from a smaller set of colours.
    52: ("NORMAL", FIVE, [("ChipRed", 35), ("ChipYellow", 35)], "square", [("z", span(2, 5, 2, 5))],
         {"random_chip_colours": [5, 6]}),
    53: ("NORMAL", FIVE, [("Chain",)], "wide", [("z", span(2, 6, 3, 5)), ("L", row(1, 1, 3, 5, 7))],
         {"random_chip_colours": [0, 2]}),
    # Collectors: hits beside the collector push it down its path to the hole.
    54: ("NORMAL", FOUR, [("Hole",)], "square", [],
         {"collectors": [path_down(1, 1, 6), path_down(6, 1, 6)]}),
    55: ("HARD", FIVE, [("Hole",), ("Box",)], "wide", [("x", row(4, 3, 4, 5))],
         {"collectors": [path_down(1, 0, 7), path_down(7, 0, 7)]}),
    56: ("NORMAL", FIVE, [("Hole",), ("Ice",)], "round", [("i", span(3, 5, 5, 7))],
         {"collectors": [path_down(4, 1, 4)]}),
    # Board generators: cells that drop their own list of blocks, here donuts first.
    57: ("NORMAL", FOUR, [("Bear",)], "square", [],
         {"board_generators": donut_generators([2, 5], 2)}),
    58: ("NORMAL", FIVE, [("Bear",), ("Cup",)], "wide", [("u", span(3, 5, 4, 5))],
         {"board_generators": donut_generators([1, 7], 2)}),
    59: ("NORMAL", FIVE, [("ChipOrange", 40)], "square", [("X", row(3, 0, 7))],
         {"board_generators": [(3, 0, "BoostRocket", 2, True, ["v", "O", "O", "O"]),
                               (4, 0, "BoostRocket", 2, True, ["h", "O", "O", "O"])]}),
    60: ("HARD", FIVE, [("Bear",), ("Box",), ("Ice",)], "big",
         [("X", row(3, 0, 1, 7, 8)), ("x", row(4, 2, 3, 4, 5, 6)), ("I", span(2, 6, 6, 7))],
         {"board_generators": donut_generators([4], 3)}),
    # Booster spawn points: the start boosters a player brings land on these cells first.
    61: ("NORMAL", FOUR, [("ChipGreen", 30), ("Box",)], "square", [("X", row(1, 0, 1, 6, 7))],
         {"booster_spawns": [(3, 4, True), (4, 4, True)]}),
    62: ("NORMAL", FIVE, [("Jelly",), ("Ticket",)], "wide", [("j", span(0, 8, 5, 7))],
         {"booster_spawns": [(4, 6, True), (0, 0, False), (8, 0, False)], "tickets": [(1, 5, 2, 1), (6, 5, 2, 1)]}),
    # Marshmallows float up through the coffee and leave at the top.
    63: ("NORMAL", FOUR, [("Bear",)], "tall", [("d", row(0, 1, 5)), ("o", row(5, 2, 4)), ("q", row(3, 0, 6))],
         {"coffee": 2, "despawners_up": True}),
    64: ("NORMAL", FIVE, [("Bear",), ("Ice",)], "tall",
         [("d", row(0, 1, 5)), ("o", row(6, 2, 4)), ("q", row(3, 0, 6)), ("i", row(2, 1, 2, 4, 5))],
         {"coffee": 2, "despawners_up": True}),
    65: ("HARD", FIVE, [("Bear",), ("Chain",)], "tall",
         [("d", row(0, 1, 3, 5)), ("o", row(7, 0, 6)), ("Q", row(4, 0, 6)), ("L", row(2, 2, 3, 4))],
         {"coffee": 1, "despawners_up": True}),
    # From here on the mechanics meet.
    66: ("NORMAL", FIVE, [("Box",), ("ChocolateDuck",)], "split",
         [("e", [(2, 1), (5, 1)]), ("x", row(7, 0, 1, 2, 5, 6, 7))], {"portals": SPLIT_PORTALS["split"]}),
    67: ("HARD", FIVE, [("Jelly",), ("Hole",)], "wide", [("j", span(3, 5, 0, 7))],
         {"collectors": [path_down(1, 0, 7), path_down(7, 0, 7)]}),
    68: ("NORMAL", FIVE, [("Cup",)], "square", [("u", span(3, 4, 3, 4)), ("U", [(2, 2), (5, 2), (2, 5), (5, 5)])],
         {"conveyors": [ring(1, 6, 1, 6)]}),
    69: ("NORMAL", FIVE, [("Bear",), ("ChocolateDuck",)], "wide", [("E", row(4, 2, 6))],
         {"board_generators": donut_generators([4], 3)}),
    70: ("HARD", FIVE, [("Ice",), ("Chain",)], "round",
         [("I", span(2, 6, 2, 3)), ("l", span(2, 6, 6, 7)), ("z", span(3, 5, 4, 5))],
         {"random_chip_colours": [3, 5]}),
    71: ("NORMAL", FIVE, [("ItemInBox",), ("Box",)], "square",
         [("n", [(1, 2), (6, 2), (1, 5), (6, 5)]), ("x", row(7, 2, 3, 4, 5))],
         {"booster_spawns": [(3, 3, True), (4, 4, True)]}),
    72: ("NORMAL", FIVE, [("RubbishCup",), ("Hole",)], "wide", [("m", span(3, 5, 3, 4))],
         {"collectors": [path_down(1, 1, 6), path_down(7, 1, 6)]}),
    73: ("NORMAL", FIVE, [("Jam",), ("ChocolateDuck",)], "square", [("f", row(7, 0, 1, 6, 7)), ("e", row(3, 2, 5))], {}),
    74: ("NORMAL", FIVE, [("Pancakes",)], "wide", [("p", span(3, 5, 2, 3)), ("~", row(7, 0, 1, 2, 6, 7, 8))],
         {"conveyors": [ring(1, 7, 1, 4)]}),
    75: ("HARD", SIX, [("Box",), ("Jelly",)], "split9",
         [("X", row(1, 0, 8)), ("x", row(2, 3, 4, 5)), ("J", span(2, 6, 7, 8))], {"portals": SPLIT_PORTALS["split9"]}),
    76: ("NORMAL", FIVE, [("Bear",), ("Ice",)], "round", [("i", row(7, 1, 2, 3, 5, 6, 7))],
         {"board_generators": donut_generators([2, 6], 2)}),
    77: ("NORMAL", FIVE, [("ChocolateDuck",), ("Cup",)], "wide", [("E", row(3, 1, 7)), ("u", span(3, 5, 5, 6))],
         {}),
    78: ("NORMAL", FIVE, [("CocosMark",), ("Chain",)], "square",
         [("@", [(2, 2), (5, 2), (2, 5), (5, 5)]), ("l", row(7, 1, 3, 4, 6)), ("w", row(6, 2, 3, 4, 5))],
         {"ribbons": [[(2, 6, 1), (3, 6, 2), (4, 6, 2), (5, 6, 1)]]}),
    79: ("NORMAL", FIVE, [("Box",), ("Hole",)], "square", [("x", span(3, 4, 3, 4))],
         {"collectors": [path_down(1, 0, 7), path_down(6, 0, 7)]}),
    80: ("EXPERT", SIX, [("Jelly",), ("ChocolateDuck",), ("Chain",)], "big",
         [("J", span(0, 8, 6, 8)), ("E", row(3, 2, 4, 6)), ("L", row(5, 0, 1, 7, 8))],
         {"conveyors": [ring(2, 6, 1, 4)]}),
    81: ("NORMAL", FIVE, [("Ice",)], "tall", [("i", span(0, 6, 1, 2)), ("o", row(6, 2, 4)), ("q", row(4, 0, 6))],
         {"coffee": 2, "despawners_up": True}),
    82: ("HARD", FIVE, [("Bear",), ("Box",)], "split",
         [("d", row(0, 2, 5)), ("x", row(6, 0, 1, 2, 5, 6, 7))], {"portals": SPLIT_PORTALS["split"]}),
    83: ("NORMAL", FIVE, [("ChipBlue", 24), ("Ice",)], "wide", [("i", span(0, 8, 7, 7)), ("z", span(2, 6, 2, 4))],
         {"random_chip_colours": [4, 0], "booster_spawns": [(4, 3, True)]}),
    84: ("NORMAL", FIVE, [("Jelly",), ("Bear",)], "square", [("j", span(0, 7, 6, 7))],
         {"board_generators": donut_generators([3], 3)}),
    85: ("HARD", SIX, [("Hole",), ("ChocolateDuck",)], "wide", [("e", row(4, 3, 5))],
         {"collectors": [path_down(2, 1, 6), path_down(6, 1, 6)]}),
    86: ("NORMAL", FIVE, [("Cup",), ("Jam",)], "square", [("U", span(3, 4, 2, 3)), ("f", row(7, 0, 7))],
         {"conveyors": [ring(1, 6, 4, 7)]}),
    87: ("NORMAL", FIVE, [("Box",), ("Chain",)], "diamond", [("X", span(3, 5, 3, 5)), ("L", row(7, 2, 4, 6))],
         {"booster_spawns": [(4, 1, True)]}),
    88: ("NORMAL", FIVE, [("ChipRed", 24), ("Box",), ("SalverCoin",)], "wide",
         [("=", row(7, 3, 4, 5)), ("x", row(4, 0, 1, 7, 8)), ("$", span(6, 7, 1, 2))], {"salvers": [(6, 1, 2, 2, 4)]}),
    89: ("NORMAL", FIVE, [("ChocolateDuck",), ("Ice",)], "split",
         [("e", [(3, 1), (4, 2)]), ("i", span(2, 5, 7, 8))], {"portals": SPLIT_PORTALS["split"]}),
    90: ("HARD", SIX, [("Bear",), ("Cup",)], "tall",
         [("d", row(0, 0, 2, 4, 6)), ("o", row(7, 1, 5)), ("q", row(3, 3)), ("u", row(5, 2, 3, 4))],
         {"coffee": 2, "despawners_up": True}),
    91: ("NORMAL", FIVE, [("Hole",), ("Jelly",)], "round", [("j", span(3, 5, 3, 5))],
         {"collectors": [path_down(1, 1, 7), path_down(7, 1, 7)]}),
    92: ("NORMAL", FIVE, [("Box",), ("Bear",)], "wide", [("x", row(5, 1, 2, 3, 5, 6, 7))],
         {"board_generators": donut_generators([4], 2), "conveyors": [ring(1, 7, 1, 3)]}),
    93: ("NORMAL", FIVE, [("ItemInBox",), ("ChocolateDuck",)], "square", [("N", row(3, 1, 3, 4, 6)), ("e", row(5, 3, 4)), ("z", span(2, 5, 6, 7))],
         {"random_chip_colours": [2, 3], "plaids": [(0, 0, 2, 2, "ChipGreen", 6)]}),
    94: ("NORMAL", FIVE, [("RubbishCup",), ("Chain",)], "round", [("m", span(3, 5, 1, 2)), ("l", row(6, 1, 3, 5, 7))],
         {"booster_spawns": [(4, 4, True)]}),
    95: ("HARD", SIX, [("Hole",), ("Box",), ("Ice",)], "big",
         [("x", row(4, 2, 3, 5, 6)), ("i", span(3, 5, 7, 8))],
         {"collectors": [path_down(2, 1, 6), path_down(6, 1, 6)]}),
    96: ("NORMAL", FIVE, [("Jelly",)], "split9", [("j", span(0, 8, 6, 8)), ("z", span(2, 6, 1, 2))],
         {"portals": SPLIT_PORTALS["split9"], "random_chip_colours": [0, 5]}),
    97: ("HARD", SIX, [("ChocolateDuck",), ("Jam",)], "wide", [("E", row(2, 2, 6)), ("f", row(7, 0, 8))],
         {"conveyors": [ring(2, 6, 4, 6)]}),
    98: ("NORMAL", FIVE, [("Bear",), ("Chain",)], "square", [("l", row(5, 0, 2, 5, 7))],
         {"board_generators": donut_generators([1, 6], 2), "booster_spawns": [(3, 6, True)]}),
    99: ("NORMAL", FIVE, [("Ice",), ("Bear",)], "tall", [("d", row(0, 1, 5)), ("i", span(1, 5, 2, 3)), ("o", row(6, 0, 6)), ("q", row(4, 3))],
         {"coffee": 2, "despawners_up": True}),
    100: ("HARD", SIX, [("Box",), ("Hole",), ("ChocolateDuck",)], "wide",
          [("x", row(3, 3, 5)), ("e", row(6, 3, 5))], {"collectors": [path_down(1, 1, 6), path_down(7, 1, 6)]}),
    101: ("NORMAL", FIVE, [("Cup",), ("Ice",)], "round",
          [("u", span(3, 5, 3, 4)), ("i", row(7, 1, 2, 3, 5, 6, 7)), ("z", span(3, 5, 5, 6)), ("t", [(1, 2), (7, 2)])],
          {"random_chip_colours": [6, 3], "bomb_time": 10}),
    102: ("NORMAL", FIVE, [("Jelly",), ("Box",)], "square", [("J", span(2, 5, 2, 5)), ("x", row(7, 0, 7))],
          {"conveyors": [ring(1, 6, 1, 6)]}),
    103: ("NORMAL", FIVE, [("Bear",), ("Ice",)], "split",
          [("d", row(0, 1, 6)), ("i", row(7, 2, 3, 4, 5))], {"portals": SPLIT_PORTALS["split"]}),
    104: ("NORMAL", FIVE, [("CocosMark",), ("Hole",)], "wide", [("@", row(3, 3, 5))],
          {"collectors": [path_down(1, 1, 6), path_down(7, 1, 6)]}),
    105: ("HARD", SIX, [("ChocolateDuck",), ("Chain",), ("Ice",)], "diamond",
          [("E", [(4, 2), (2, 4), (6, 4)]), ("L", row(6, 3, 4, 5)), ("i", row(7, 2, 3, 4, 5, 6))], {}),
    106: ("NORMAL", FIVE, [("Bear",), ("Cup",)], "wide", [("U", row(5, 2, 6)), ("u", row(5, 3, 4, 5))],
          {"board_generators": donut_generators([1, 7], 2)}),
    107: ("NORMAL", FIVE, [("Jam",), ("Box",)], "square", [("f", [(3, 7)]), ("x", row(4, 0, 1, 6, 7))],
          {"booster_spawns": [(3, 2, True), (4, 2, True)]}),
    108: ("NORMAL", FIVE, [("Ice",), ("ChocolateDuck",)], "tall",
          [("d", row(0, 2, 4)), ("I", span(0, 6, 2, 2)), ("e", row(4, 1, 5)), ("o", row(7, 3)), ("q", row(5, 0, 6))],
          {"coffee": 2, "despawners_up": True}),
    109: ("NORMAL", FIVE, [("Jelly",), ("Hole",)], "wide", [("j", span(3, 5, 5, 7)), ("z", span(3, 5, 1, 3))],
          {"collectors": [path_down(1, 1, 6), path_down(7, 1, 6)], "random_chip_colours": [1, 2]}),
    110: ("EXPERT", SIX, [("Box",), ("Bear",), ("Chain",)], "split9",
          [("X", row(6, 0, 1, 2, 6, 7, 8)), ("L", row(2, 1, 4, 7))],
          {"portals": SPLIT_PORTALS["split9"], "board_generators": donut_generators([4], 2)}),
    111: ("NORMAL", FIVE, [("Cup",), ("ChocolateDuck",)], "square", [("u", span(2, 5, 6, 7)), ("e", row(3, 1, 6))],
          {"conveyors": [ring(2, 5, 1, 4)]}),
    112: ("HARD", SIX, [("Ice",), ("Chain",)], "round", [("i", span(2, 6, 2, 4)), ("l", row(8, 2, 4, 6))],
          {"booster_spawns": [(4, 6, True)]}),
    113: ("NORMAL", FIVE, [("Hole",), ("Cup",)], "wide", [("u", span(3, 5, 3, 5)), ("g", [(4, 7)])],
          {"collectors": [path_down(1, 1, 6), path_down(7, 1, 6)], "mark_generators": [(4, 7, 1, 1, 3, 2)]}),
    114: ("NORMAL", FIVE, [("Bear",), ("Jelly",)], "square", [("j", span(0, 7, 5, 7)), ("z", span(2, 5, 2, 3))],
          {"board_generators": donut_generators([2, 5], 2), "random_chip_colours": [0, 3]}),
    115: ("HARD", SIX, [("ChocolateDuck",), ("Box",)], "split9",
          [("E", row(1, 2, 6)), ("X", row(7, 1, 2, 3, 5, 6, 7))], {"portals": SPLIT_PORTALS["split9"]}),
    116: ("NORMAL", FIVE, [("Bear",), ("Ice",)], "tall",
          [("d", row(0, 1, 5)), ("i", span(0, 6, 3, 3)), ("o", row(6, 2, 4)), ("q", row(5, 1, 5))],
          {"coffee": 2, "despawners_up": True}),
    117: ("NORMAL", FIVE, [("Jelly",), ("Chain",)], "wide", [("J", span(3, 5, 2, 5)), ("l", row(7, 0, 2, 6, 8))],
          {"conveyors": [ring(2, 6, 1, 6)]}),
    118: ("HARD", SIX, [("Hole",), ("Ice",), ("Box",)], "big",
          [("i", span(3, 5, 6, 8)), ("x", row(3, 2, 3, 5, 6))],
          {"collectors": [path_down(2, 1, 5), path_down(6, 1, 5)], "booster_spawns": [(4, 4, True)]}),
    119: ("NORMAL", FIVE, [("ChocolateDuck",), ("Bear",)], "wide", [("e", row(4, 1, 4, 7))],
          {"board_generators": donut_generators([2, 6], 2)}),
    # The last level: a bit of everything the story taught.
    120: ("EXPERT", SIX, [("Box",), ("Jelly",), ("ChocolateDuck",), ("Bear",)], "split9",
          [("X", row(1, 0, 8)), ("E", row(2, 3, 5)), ("J", span(1, 7, 7, 8))],
          {"portals": SPLIT_PORTALS["split9"], "board_generators": donut_generators([4], 2)}),
}


def later_recipe(number):
    difficulty, colours, goals, outline, pieces, extras = LATER[number]
    rows = lay(outline, pieces)
    if ("random_chip_colours" in extras) != any("z" in r for r in rows):
        sys.exit(f"{name}: random chip colours go with 'z' cells, and only with them")
    return (MOVES.get(number, 30), difficulty, 100 + number, colours, goals, rows, extras)


# The event levels, played outside the story: name: (moves, difficulty, seed, colours,
# goals, outline, pieces, extras). Each run rises to a hard level and eases off after it,
# and ends on its hardest level.
EVENT_LEVELS = {
    # The train's eight tables, one level each.
    "TRAIN_01": (12, "NORMAL", 9201, FOUR, [("Box",)], "square", [("x", span(2, 5, 5, 6))], {}),
    "TRAIN_02": (19, "NORMAL", 9202, FOUR, [("Ice",)], "wide", [("i", span(1, 7, 6, 7))], {}),
    "TRAIN_03": (19, "HARD", 9203, FIVE, [("Jelly",)], "round", [("j", span(1, 7, 5, 8))], {}),
    "TRAIN_04": (13, "NORMAL", 9204, FOUR, [("Bear",)], "square", [], {"board_generators": donut_generators([2, 5], 2)}),
    "TRAIN_05": (26, "NORMAL", 9205, FIVE, [("Chain",), ("Box",)], "wide",
                 [("L", row(2, 1, 3, 5, 7)), ("x", row(5, 0, 1, 2, 6, 7, 8))], {}),
    "TRAIN_06": (13, "HARD", 9206, FIVE, [("ChocolateDuck",), ("Ice",)], "diamond",
                 [("E", [(3, 3), (5, 3), (4, 5)]), ("i", row(7, 2, 3, 4, 5, 6))], {}),
    "TRAIN_07": (12, "NORMAL", 9207, FOUR, [("Cup",), ("ChipRed", 25)], "square", [("u", span(2, 5, 3, 4))], {}),
    "TRAIN_08": (28, "EXPERT", 9208, FIVE, [("Box",), ("Jelly",)], "big", [("X", row(2, 0, 1, 2, 3, 4, 5, 6, 7, 8)),
                 ("J", span(1, 7, 7, 8))], {}),
    # The duck's chain: ten levels along the path, reward boxes after the third, sixth and last.
    "CHAIN_A01": (10, "NORMAL", 9301, FOUR, [("ChipBlue", 20), ("ChipYellow", 20)], "square", [], {}),
    "CHAIN_A02": (13, "NORMAL", 9302, FOUR, [("Box",)], "square", [("x", span(1, 6, 6, 7))], {}),
    "CHAIN_A03": (26, "HARD", 9303, FIVE, [("Ice",)], "wide", [("I", span(2, 6, 6, 7))], {}),
    "CHAIN_A04": (11, "NORMAL", 9304, FOUR, [("Jelly",)], "round", [("j", span(2, 6, 3, 5))], {}),
    "CHAIN_A05": (27, "NORMAL", 9305, FIVE, [("Hole",)], "square", [],
                  {"collectors": [path_down(1, 1, 6), path_down(6, 1, 6)]}),
    "CHAIN_A06": (24, "HARD", 9306, FIVE, [("Bear",), ("Box",)], "wide", [("x", row(5, 3, 4, 5))],
                  {"board_generators": donut_generators([1, 7], 2)}),
    "CHAIN_A07": (15, "NORMAL", 9307, FOUR, [("Chain",)], "cross", [("L", row(4, 0, 2, 4, 6, 8))], {}),
    "CHAIN_A08": (16, "NORMAL", 9308, FIVE, [("ChipRed", 30), ("ChipGreen", 30)], "square", [],
                  {"conveyors": [ring(1, 6, 1, 6)]}),
    "CHAIN_A09": (20, "HARD", 9309, FIVE, [("ChocolateDuck",), ("Ice",)], "tall",
                  [("E", [(1, 2), (5, 2), (3, 5)]), ("i", row(8, 0, 1, 2, 3, 4, 5, 6))], {}),
    "CHAIN_A10": (32, "EXPERT", 9310, FIVE, [("Box",), ("Jelly",)], "split9",
                  [("X", row(1, 0, 1, 2, 3, 4, 5, 6, 7, 8)), ("J", span(1, 7, 7, 8))],
                  {"portals": SPLIT_PORTALS["split9"]}),
    # The duck's second chain, the runs between the first's: cups and boxed items among the
    # first chain's pieces, its boxes after the same levels.
    "CHAIN_B01": (9, "NORMAL", 9401, FOUR, [("ChipGreen", 25), ("ChipRed", 25)], "round", [], {}),
    "CHAIN_B02": (10, "NORMAL", 9402, FOUR, [("Cup",)], "square", [("u", span(2, 5, 5, 6))], {}),
    "CHAIN_B03": (24, "HARD", 9403, FIVE, [("Box",), ("Ice",)], "wide",
                  [("X", row(6, 1, 2, 3, 5, 6, 7)), ("i", span(2, 6, 3, 4))], {}),
    "CHAIN_B04": (9, "NORMAL", 9404, FOUR, [("ItemInBox",)], "square", [("n", row(6, 1, 3, 4, 6) + row(3, 2, 5))], {}),
    "CHAIN_B05": (20, "NORMAL", 9405, FIVE, [("Bear",)], "cross", [],
                  {"board_generators": donut_generators([3, 5], 2)}),
    "CHAIN_B06": (14, "HARD", 9406, FIVE, [("Jelly",), ("Chain",)], "diamond",
                  [("j", span(2, 6, 4, 6)), ("L", row(2, 2, 4, 6))], {}),
    "CHAIN_B07": (14, "NORMAL", 9407, FOUR, [("Cup",), ("ChipBlue", 25)], "wide", [("u", row(5, 1, 3, 5, 7))], {}),
    "CHAIN_B08": (20, "NORMAL", 9408, FIVE, [("Ice",)], "tall", [("i", span(0, 6, 7, 8))], {}),
    "CHAIN_B09": (13, "HARD", 9409, FIVE, [("ChocolateDuck",), ("Box",)], "big",
                  [("E", [(2, 3), (6, 3), (4, 5)]), ("x", row(7, 0, 1, 2, 3, 5, 6, 7, 8))], {}),
    "CHAIN_B10": (30, "EXPERT", 9410, FIVE, [("Box",), ("Jelly",)], "split",
                  [("X", row(1, 0, 1, 2, 3, 4, 5, 6, 7)), ("J", span(1, 6, 7, 8))],
                  {"portals": SPLIT_PORTALS["split"]}),
}


def event_recipe(name):
    moves, difficulty, seed, colours, goals, outline, pieces, extras = EVENT_LEVELS[name]
    return (moves, difficulty, seed, colours, goals, lay(outline, pieces), extras)


def cell(x, y):
    return {"x": x, "y": y}


def listed(values):
    """Empty lists are written as null, as the game's writer does."""
    return values if values else None


def build(name, recipe):
    moves, difficulty, seed, colours, goals, rows = recipe[:6]
    extras = recipe[6] if len(recipe) > 6 else {}
    height = len(rows)
    width = max(len(r) for r in rows)
    frame, chips, boxes, cups, ice_creams, items, ice, chain, box_with_item = [], [], [], [], [], [], [], [], []
    bears, bombs, rainbows, jelly, jam, water_blocks = [], [], [], [], [], []
    carpet, honey, pancakes = [], [], []
    ice_bombs, cocoses = [], []
    bomb_time = extras.get("bomb_time", 8)
    marks, generator_cells, ribbon_cells = [], set(), set()
    ducks, random_chips = [], []
    map_cells = []
    columns = {}
    for row_index, row in enumerate(rows):
        y = height - 1 - row_index  # y grows upwards; the map is drawn from the top
        for x, ch in enumerate(row.ljust(width, "#")):
            if ch == "#":
                continue
            frame.append(cell(x, y))
            map_cells.append((cell(x, y), ch))
            columns.setdefault(x, []).append(y)
            random_chip = {"Position": cell(x, y), "Color": -1, "IsRandomColor": True}
            if ch == ".":
                chips.append(random_chip)
            elif ch == "_":
                pass
            elif ch in COLOURS:
                chips.append({"Position": cell(x, y), "Color": COLOURS[ch], "IsRandomColor": False})
            elif ch in "xX":
                boxes.append({"Health": 1 if ch == "x" else 2, "Position": cell(x, y)})
            elif ch in "uU":
                cups.append({"Health": 1 if ch == "u" else 2, "Position": cell(x, y)})
            elif ch == "m":
                ice_creams.append({"Health": 1, "Position": cell(x, y)})
            elif ch in "nN":
                items.append(cell(x, y))
                box_with_item.append({"Position": cell(x, y), "Hp": 1 if ch == "n" else 2})
            elif ch in "iI":
                chips.append(random_chip)
                ice.append({"Position": cell(x, y), "Hp": 1 if ch == "i" else 2})
            elif ch in "lL":
                chips.append(random_chip)
                chain.append({"Position": cell(x, y), "Hp": 1 if ch == "l" else 2})
            elif ch == "k":
                chips.append(random_chip)
                box_with_item.append({"Position": cell(x, y), "Hp": 1})
            elif ch == "d":
                bears.append(cell(x, y))
            elif ch in BOMBS:
                bombs.append({"Type": BOMBS[ch], "Position": cell(x, y)})
            elif ch == "r":
                rainbows.append(cell(x, y))
            elif ch == "=":
                chips.append(random_chip)
                carpet.append(cell(x, y))
            elif ch == "~":
                chips.append(random_chip)
                honey.append(cell(x, y))
            elif ch == "p":
                pancakes.append(cell(x, y))
            elif ch in "jJ":
                chips.append(random_chip)
                jelly.append({"Position": cell(x, y), "Hp": 1 if ch == "j" else 2})
            elif ch == "f":
                jam.append(cell(x, y))
            elif ch == "t":
                ice_bombs.append({"Position": cell(x, y), "Color": -1, "Time": bomb_time, "Health": 1,
                                  "IsRandomColor": True})
            elif ch == "@":
                cocoses.append({"Position": cell(x, y), "Hp": 2})
            elif ch == "M":
                chips.append(random_chip)
                marks.append(cell(x, y))
            elif ch == "g":
                generator_cells.add((x, y))
            elif ch == "w":
                ribbon_cells.add((x, y))
            elif ch == "$":
                pass
            elif ch in "qQ":
                water_blocks.append({"Type": 19, "Position": cell(x, y), "Hp": 2 if ch == "q" else 3})
            elif ch == "o":
                water_blocks.append({"Type": 20, "Position": cell(x, y), "Hp": 1})
            elif ch in "eE":
                ducks.append({"Position": cell(x, y), "Hp": 1 if ch == "e" else 2})
            elif ch == "z":
                random_chips.append({"Position": cell(x, y), "Color": -1, "GeneratorID": 1})
            else:
                sys.exit(f"{name}: unknown map character {ch!r}")
    frame.sort(key=lambda c: (c["x"], c["y"]))
    on_board = {(c["x"], c["y"]) for c in frame}
    tickets = []
    for column, row, w, h in extras.get("tickets", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in on_board for p in parts):
            sys.exit(f"{name}: a ticket at column {column}, row {row} reaches off the board")
        tickets.append({"Parts": parts})
    mark_generators, covered = [], set()
    for column, row, w, h, counter, amount in extras.get("mark_generators", []):
        parts = [(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any(p not in generator_cells or p in covered for p in parts):
            sys.exit(f"{name}: the mark generator at column {column}, row {row} is not on free 'g' cells")
        covered.update(parts)
        mark_generators.append({"Parts": [cell(*p) for p in parts], "GenerateCounter": counter, "Amount": amount})
    ribbon_chains, tied = [], set()
    for links in extras.get("ribbons", []):
        ribbons = []
        for column, row, health in links:
            p = (column, height - 1 - row)
            if p not in ribbon_cells or p in tied:
                sys.exit(f"{name}: the ribbon at column {column}, row {row} is not on a free 'w' cell")
            tied.add(p)
            ribbons.append({"Position": cell(*p), "Health": health})
        ribbon_chains.append({"Ribbons": ribbons})
    if covered != generator_cells or tied != ribbon_cells:
        sys.exit(f"{name}: a 'g' or 'w' cell belongs to no mark generator or ribbon chain")

    salvers, plaids = [], []
    salver_cells = {(c["x"], c["y"]) for c, ch in map_cells if ch == "$"}
    for column, row, w, h, coins in extras.get("salvers", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in salver_cells for p in parts):
            sys.exit(f"{name}: the salver at column {column}, row {row} reaches off its $ cells")
        salver_cells -= {(p["x"], p["y"]) for p in parts}
        salvers.append({"Health": coins, "Parts": parts})
    if salver_cells:
        sys.exit(f"{name}: $ cells without a salver: {sorted(salver_cells)}")
    for column, row, w, h, goal, amount in extras.get("plaids", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in on_board for p in parts):
            sys.exit(f"{name}: a plaid at column {column}, row {row} reaches off the board")
        plaids.append({"Parts": parts, "GoalType": GOAL[goal], "GoalAmount": amount})

    roulettes = []
    steps = {"up": (0, 1), "down": (0, -1), "left": (-1, 0), "right": (1, 0)}
    for column, row, direction, length in extras.get("roulettes", []):
        dx, dy = steps[direction]
        head = (column, height - 1 - row)
        tape = [(head[0] + dx * i, head[1] + dy * i) for i in range(1, length + 1)]
        if any(c not in on_board for c in [head] + tape):
            sys.exit(f"{name}: a roulette at column {column}, row {row} reaches off the board")
        roulettes.append({"Direct": cell(dx, dy), "Position": cell(*head), "Positions": [cell(*c) for c in tape]})
    for column, row, hp in extras.get("ice", []):
        p = cell(column, height - 1 - row)
        if not any(c["Position"] == p for c in chips) or any(c["Position"] == p for c in ice):
            sys.exit(f"{name}: ice at column {column}, row {row} lies on no chip or on ice already")
        ice.append({"Position": p, "Hp": hp})
    coffee = extras.get("coffee", -1)

    def board_cell(column, row, what):
        p = (column, height - 1 - row)
        if p not in on_board:
            sys.exit(f"{name}: {what} at column {column}, row {row} is off the board")
        return cell(*p)

    portals = [{"PositionIn": board_cell(a, b, "a portal's entry"), "PositionOut": board_cell(c, d, "a portal's exit")}
               for a, b, c, d in extras.get("portals", [])]
    conveyors = [{"Segments": [board_cell(c, r, "a conveyor cell") for c, r in belt]}
                 for belt in extras.get("conveyors", [])]
    holes = [{"Segments": [board_cell(c, r, "a collector's path") for c, r in path]}
             for path in extras.get("collectors", [])]
    booster_spawns = [{"Position": board_cell(c, r, "a booster spawn point"), "BlockSpawnBooster": first}
                      for c, r, first in extras.get("booster_spawns", [])]
    special_spawning, special_generators = [], []
    for column, row, icon, cycles, then_spawner, blocks in extras.get("board_generators", []):
        listed_blocks = []
        for b in blocks:
            if b in BOMBS:
                listed_blocks.append({"BlockType": 1, "ChipType": -1, "BombType": BOMBS[b], "Health": 1})
            elif b == "d":
                listed_blocks.append({"BlockType": 4, "ChipType": -1, "BombType": -1, "Health": 1})
            elif b == "x":
                listed_blocks.append({"BlockType": 3, "ChipType": -1, "BombType": -1, "Health": 1})
            elif b in COLOURS:
                listed_blocks.append({"BlockType": 0, "ChipType": COLOURS[b], "BombType": -1, "Health": 1})
            else:
                sys.exit(f"{name}: a board generator cannot drop {b!r}")
        special_spawning.append({"Icon": ICONS[icon], "Position": board_cell(column, row, "a board generator"),
                                 "SpecialGeneratorID": len(special_generators), "CountCircle": cycles,
                                 "EnableGenerator": then_spawner})
        special_generators.append({"Blocks": listed_blocks})
    if random_chips and "random_chip_colours" not in extras:
        sys.exit(f"{name}: 'z' cells need the random_chip_colours extra")

    counted = {"Box": len(boxes), "Ice": len(ice), "Cup": len(cups), "Chain": len(chain),
               "ItemInBox": len(items) + sum(1 for b in box_with_item if b["Position"] not in items),
               "CocosMark": sum(c["Hp"] for c in cocoses), "Bear": len(bears), "RubbishCup": len(ice_creams),
               "Pancakes": len(pancakes), "Jelly": len(jelly), "Jam": len(jam), "Ticket": len(tickets),
               "SalverCoin": sum(salver["Health"] for salver in salvers),
               "Roulette": len(roulettes), "Hole": len(holes), "ChocolateDuck": len(ducks)}
    # Donuts that board generators drop count too: each listed donut once per cycle.
    counted["Bear"] += sum(cycles * blocks.count("d") for _, _, _, cycles, _, blocks in extras.get("board_generators", []))
    goal_list = []
    for goal in goals:
        amount = goal[1] if len(goal) > 1 else counted[goal[0]]
        if amount <= 0:
            sys.exit(f"{name}: goal {goal[0]} has nothing to collect on the map")
        goal_list.append({"Type": GOAL[goal[0]], "Amount": amount})

    spawners = [{"Position": cell(x, max(ys)), "GeneratorID": 0, "gravitationUP": False}
                for x, ys in sorted(columns.items())]
    if coffee >= 0:
        spawners += [{"Position": cell(x, min(ys)), "GeneratorID": 0, "gravitationUP": True}
                     for x, ys in sorted(columns.items())]
    drops_donuts = bears or any(b["BlockType"] == 4 for g in special_generators for b in g["Blocks"])
    despawners = [cell(x, min(ys)) for x, ys in sorted(columns.items())] if drops_donuts else []
    despawners_up = [cell(x, max(ys)) for x, ys in sorted(columns.items())] if extras.get("despawners_up") else []

    def chip_generator(chip_colours):
        return {"Blocks": [{"ModifierData": None, "BlockType": 0, "ChipType": c, "BombType": -1, "Health": 1,
                            "RandomWeight": 10, "RequiredAmount": 0, "CountInGame": 0} for c in chip_colours],
                "ModifierMaxDatas": None}

    generators = [chip_generator(colours)]
    if random_chips:
        generators.append(chip_generator(extras["random_chip_colours"]))
    # Columns whose refills leave some colours out, so that no refill beside a tutorial's
    # cells can match them away before they are played.
    for x, spawn in sorted(extras.get("spawn_colours", {}).items()):
        generators.append(chip_generator(spawn))
        for spawner in spawners:
            if spawner["Position"]["x"] == x and not spawner["gravitationUP"]:
                spawner["GeneratorID"] = len(generators) - 1

    level = {
        "Goals": listed(goal_list), "Spawners": listed(spawners), "Generators": generators, "Moves": moves,
        "Width": width, "Height": height, "LevelCoffee": coffee, "LevelSeed": seed,
        "Difficulty": DIFFICULTY[difficulty], "Frame": listed(frame), "Jelly": listed(jelly), "Ice": listed(ice),
        "BoxWithItem": listed(box_with_item), "Chain": listed(chain), "Chips": listed(chips),
        "Boxes": listed(boxes), "Cups": listed(cups), "RubbishCups": listed(ice_creams), "Bombs": listed(bombs),
        "Salvers": listed(salvers), "RibbonChains": listed(ribbon_chains), "Plaids": listed(plaids), "Portals": listed(portals),
        "Conveyors": listed(conveyors),
        "Tickets": listed(tickets), "Rainbows": listed(rainbows), "ChipFillColors": colours, "RandomChips": listed(random_chips),
        "IceChipFillColors": colours if ice_bombs else None, "Bears": listed(bears), "Foam": listed(jam), "ItemInBox": listed(items),
        "Despawners": listed(despawners), "DespawnersUP": listed(despawners_up), "Carpet": listed(carpet),
        "TurtleDough": listed(honey), "Turtles": listed(pancakes), "MarkGenerators": listed(mark_generators),
        "Cocoses": listed(cocoses), "Marks": listed(marks), "AutomatedGoals": None,
        "Holes": listed(holes), "Nut": listed(ducks), "WaterBlocks": listed(water_blocks), "IceBombs": listed(ice_bombs),
        "Curtains": listed(roulettes),
        "BoostersSpawning": listed(booster_spawns), "SpecialSpawning": listed(special_spawning),
        "SpecialGenerators": listed(special_generators),
    }
    return json.dumps(level, separators=(",", ":"))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels")
    os.makedirs(root, exist_ok=True)
    levels = []
    for place, entry in enumerate(LEVELS, start=1):
        levels.append((entry.number, entry.recipe) if isinstance(entry, At) else (place, entry))
    levels += sorted(NUMBERED_LEVELS.items()) + sorted(NUMBERED.items()) + sorted(NUMBERED_OBJECTS.items())
    levels += sorted(COFFEE_AND_ROULETTE_LEVELS.items())
    levels += [(number, later_recipe(number)) for number in sorted(LATER)]
    written = set()
    for number, recipe in sorted(levels, key=lambda level: level[0]):
        if number in written:
            sys.exit(f"{name}: two levels have this number")
        written.add(number)
        with open(os.path.join(root, f"QZ_{number}.json"), "w", encoding="utf-8") as f:
            f.write(build(f"QZ_{number}", recipe))
    for name in EVENT_LEVELS:
        with open(os.path.join(root, f"{name}.json"), "w", encoding="utf-8") as f:
            f.write(build(name, event_recipe(name)))
    print(f"wrote {len(levels) + len(EVENT_LEVELS)} levels to {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
