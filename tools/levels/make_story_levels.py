#!/usr/bin/env python3
"""Writes the built-in story levels content/levels/QZ_<n>.json from the maps below.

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

A level is numbered by its place in LEVELS unless it is given as At(number, recipe), so a
level keeps its number while the levels before it are still being drawn.

Every column gets a spawner on its top board cell; donut levels get despawners on
every column's lowest board cell. Goal amounts are counted from the map unless given.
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
cell, which refill the cells under the liquid).

NUMBERED holds levels with a fixed number, wherever the list above ends.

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
        "Jam": 14, "SalverCoin": 15, "Ticket": 17, "ChocolateDuck": 21, "RubbishCup": 31, "Roulette": 43, "CocosMark": 32, "BoostRocket": 25, "Pancakes": 30, "BoostRocketRocket": 36}
DIFFICULTY = {"NORMAL": 0, "HARD": 1, "EXPERT": 2}
BOMBS = {"v": 0, "h": 1, "s": 2, "S": 3, "a": 4}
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
    (25, "NORMAL", 101, FOUR, [("ChipRed", 15)], [
        ".......",
        ".......",
        ".......",
        ".......",
        "..R....",
        ".RBR...",
        ".......",
    ]),
    # Dynamite is taught twice: a green square on the left (its special falls into the
    # square's lower right cell, to be tapped twice), a yellow one on the right (swapped).
    (25, "NORMAL", 102, FOUR, [("ChipBlue", 18), ("ChipYellow", 18)], [
        "#...G...#",
        "..RGBRGYB",
        "...GG.BRY",
        "....R..YY",
        ".......G.",
        ".........",
        "#.......#",
    ]),
    # Rockets: four reds in the second row from the bottom, then four yellows up the
    # second column (that rocket drops to the column's lowest matched cell).
    (28, "NORMAL", -1, FOUR, [("Box",)], [
        "........",
        ".Y......",
        "YGB.....",
        ".Y......",
        ".Yxxxx..",
        "..xxxxR.",
        "...GRRBR",
        "........",
    ]),
    # Bombs: a red T on the lower right (the bomb takes the swapped cell, above the
    # iced red that keeps it from falling), then a yellow L along the top left whose
    # iced stem holds the bomb in the corner for the player to swap down (the blue on top
    # drops beside the yellows when the T's column below it empties, and makes no third).
    (26, "NORMAL", 104, FOUR, [("Ice",)], [
        ".....B...",
        ".YGYY....",
        "..Y......",
        "..Y......",
        ".........",
        "iiii...R.",
        "iiii.RRBR",
        "iiii...R.",
    ], {"ice": [(2, 2, 1), (2, 3, 1), (7, 7, 1)]}),
    # Moves, then the rainbow: five greens along the bottom row, and a rainbow waiting
    # under the boxes to be swapped with a neighbour.
    (30, "HARD", 105, FIVE, [("Box",), ("ChipGreen", 20)], [
        "........",
        "xxxxxxxx",
        "XXXXXXXX",
        "........",
        "....r...",
        "........",
        "....G...",
        "..GGBGG.",
    ]),
    (24, "NORMAL", -1, FOUR, [("Chain",)], [
        "..#.#..",
        ".......",
        ".l...l.",
        "..l.l..",
        "...l...",
        "..l.l..",
        ".l...l.",
        ".......",
    ]),
    (28, "NORMAL", 107, FIVE, [("Cup",)], [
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
    (30, "HARD", 110, FIVE, [("ChipOrange", 25), ("ChipRed", 25)], [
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
    (32, "NORMAL", 111, FIVE, [("ItemInBox",)], [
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
    (32, "NORMAL", 114, FIVE, [("RubbishCup",)], [
        "........",
        "........",
        "...mm...",
        "..m..m..",
        "..m..m..",
        "...mm...",
        "........",
        "........",
    ]),
    (34, "HARD", 115, FIVE, [("Bear",), ("Box",)], [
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
    (28, "NORMAL", -1, FIVE, [("Cup",), ("Chain",)], [
        "###..###",
        "##....##",
        "#..UU..#",
        "..uUUu..",
        "..l..l..",
        "#.l..l.#",
        "##....##",
        "###..###",
    ]),
    (30, "NORMAL", 117, SIX, [("ChipCyan", 20), ("ChipBlue", 20)], [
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
    (35, "NORMAL", 118, FIVE, [("Ice",), ("ItemInBox",)], [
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
    (36, "EXPERT", 120, SIX, [("Box",), ("Ice",), ("Cup",), ("Bear",)], [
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
    At(29, (25, "NORMAL", 129, FOUR, [("BoostRocket", 6)], [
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
    At(30, (30, "HARD", 130, FIVE, [("BoostRocketRocket", 4), ("ChipOrange", 15)], [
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
    25: (25, "NORMAL", 125, FOUR, [("ChipRed", 14), ("ChipGreen", 14)], [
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
    26: (28, "NORMAL", 126, FOUR, [("Box",)], [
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
    27: (26, "NORMAL", 127, FOUR, [("Pancakes",)], [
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
    28: (30, "NORMAL", 128, FIVE, [("Pancakes",), ("Box",)], [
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
    31: (26, "NORMAL", 131, FIVE, [("Ice",)], [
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
    32: (28, "NORMAL", 132, FIVE, [("ItemInBox",)], [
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
    33: (27, "NORMAL", 133, FIVE, [("CocosMark",)], [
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
    36: (25, "NORMAL", 136, FOUR, [("SalverCoin",)], [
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
    37: (28, "NORMAL", 137, FOUR, [("ChipRed", 16)], [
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
    21: (25, "NORMAL", 121, FOUR, [("Jelly",)], [
        ".......",
        ".......",
        "..jjj..",
        ".jjjjj.",
        "..jjj..",
        ".......",
        ".......",
    ]),
    # Thick jelly takes two clears; a ring of it around a soft middle.
    22: (28, "NORMAL", 122, FOUR, [("Jelly",)], [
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
    23: (26, "NORMAL", 123, FOUR, [("Jam",)], [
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
    24: (28, "NORMAL", 124, FOUR, [("Ticket",)], [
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
    34: (26, "NORMAL", 134, FOUR, [("ChipRed", 18), ("ChipGreen", 18)], [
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
    35: (28, "NORMAL", 135, FOUR, [("Box",), ("ChipBlue", 15)], [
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
    39: (25, "NORMAL", 139, FOUR, [("Roulette",)], [
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
    ], {"roulettes": [(0, 6, "right", 2), (6, 6, "left", 2)]}),
    # Two tapes standing up the sides, boxes in the middle.
    40: (27, "NORMAL", 140, FOUR, [("Roulette",), ("Box",)], [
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
    41: (28, "NORMAL", 141, FOUR, [("Roulette",), ("Ice",)], [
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


def cell(x, y):
    return {"x": x, "y": y}


def listed(values):
    """Empty lists are written as null, as the game's writer does."""
    return values if values else None


def build(number, recipe):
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
            else:
                sys.exit(f"QZ_{number}: unknown map character {ch!r}")
    frame.sort(key=lambda c: (c["x"], c["y"]))
    on_board = {(c["x"], c["y"]) for c in frame}
    tickets = []
    for column, row, w, h in extras.get("tickets", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in on_board for p in parts):
            sys.exit(f"QZ_{number}: a ticket at column {column}, row {row} reaches off the board")
        tickets.append({"Parts": parts})
    mark_generators, covered = [], set()
    for column, row, w, h, counter, amount in extras.get("mark_generators", []):
        parts = [(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any(p not in generator_cells or p in covered for p in parts):
            sys.exit(f"QZ_{number}: the mark generator at column {column}, row {row} is not on free 'g' cells")
        covered.update(parts)
        mark_generators.append({"Parts": [cell(*p) for p in parts], "GenerateCounter": counter, "Amount": amount})
    ribbon_chains, tied = [], set()
    for links in extras.get("ribbons", []):
        ribbons = []
        for column, row, health in links:
            p = (column, height - 1 - row)
            if p not in ribbon_cells or p in tied:
                sys.exit(f"QZ_{number}: the ribbon at column {column}, row {row} is not on a free 'w' cell")
            tied.add(p)
            ribbons.append({"Position": cell(*p), "Health": health})
        ribbon_chains.append({"Ribbons": ribbons})
    if covered != generator_cells or tied != ribbon_cells:
        sys.exit(f"QZ_{number}: a 'g' or 'w' cell belongs to no mark generator or ribbon chain")

    salvers, plaids = [], []
    salver_cells = {(c["x"], c["y"]) for c, ch in map_cells if ch == "$"}
    for column, row, w, h, coins in extras.get("salvers", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in salver_cells for p in parts):
            sys.exit(f"QZ_{number}: the salver at column {column}, row {row} reaches off its $ cells")
        salver_cells -= {(p["x"], p["y"]) for p in parts}
        salvers.append({"Health": coins, "Parts": parts})
    if salver_cells:
        sys.exit(f"QZ_{number}: $ cells without a salver: {sorted(salver_cells)}")
    for column, row, w, h, goal, amount in extras.get("plaids", []):
        parts = [cell(column + dx, height - 1 - (row + dy)) for dy in range(h) for dx in range(w)]
        if any((p["x"], p["y"]) not in on_board for p in parts):
            sys.exit(f"QZ_{number}: a plaid at column {column}, row {row} reaches off the board")
        plaids.append({"Parts": parts, "GoalType": GOAL[goal], "GoalAmount": amount})

    roulettes = []
    steps = {"up": (0, 1), "down": (0, -1), "left": (-1, 0), "right": (1, 0)}
    for column, row, direction, length in extras.get("roulettes", []):
        dx, dy = steps[direction]
        head = (column, height - 1 - row)
        tape = [(head[0] + dx * i, head[1] + dy * i) for i in range(1, length + 1)]
        if any(c not in on_board for c in [head] + tape):
            sys.exit(f"QZ_{number}: a roulette at column {column}, row {row} reaches off the board")
        roulettes.append({"Direct": cell(dx, dy), "Position": cell(*head), "Positions": [cell(*c) for c in tape]})
    for column, row, hp in extras.get("ice", []):
        p = cell(column, height - 1 - row)
        if not any(c["Position"] == p for c in chips) or any(c["Position"] == p for c in ice):
            sys.exit(f"QZ_{number}: ice at column {column}, row {row} lies on no chip or on ice already")
        ice.append({"Position": p, "Hp": hp})
    coffee = extras.get("coffee", -1)

    counted = {"Box": len(boxes), "Ice": len(ice), "Cup": len(cups), "Chain": len(chain),
               "ItemInBox": len(items) + sum(1 for b in box_with_item if b["Position"] not in items),
               "CocosMark": sum(c["Hp"] for c in cocoses), "Bear": len(bears), "RubbishCup": len(ice_creams),
               "Pancakes": len(pancakes), "Jelly": len(jelly), "Jam": len(jam), "Ticket": len(tickets),
               "SalverCoin": sum(salver["Health"] for salver in salvers),
               "Roulette": len(roulettes)}
    goal_list = []
    for goal in goals:
        amount = goal[1] if len(goal) > 1 else counted[goal[0]]
        if amount <= 0:
            sys.exit(f"QZ_{number}: goal {goal[0]} has nothing to collect on the map")
        goal_list.append({"Type": GOAL[goal[0]], "Amount": amount})

    spawners = [{"Position": cell(x, max(ys)), "GeneratorID": 0, "gravitationUP": False}
                for x, ys in sorted(columns.items())]
    if coffee >= 0:
        spawners += [{"Position": cell(x, min(ys)), "GeneratorID": 0, "gravitationUP": True}
                     for x, ys in sorted(columns.items())]
    despawners = [cell(x, min(ys)) for x, ys in sorted(columns.items())] if bears else []
    generator = {"Blocks": [{"ModifierData": None, "BlockType": 0, "ChipType": c, "BombType": -1, "Health": 1,
                             "RandomWeight": 10, "RequiredAmount": 0, "CountInGame": 0} for c in colours],
                 "ModifierMaxDatas": None}

    level = {
        "Goals": listed(goal_list), "Spawners": listed(spawners), "Generators": [generator], "Moves": moves,
        "Width": width, "Height": height, "LevelCoffee": coffee, "LevelSeed": seed,
        "Difficulty": DIFFICULTY[difficulty], "Frame": listed(frame), "Jelly": listed(jelly), "Ice": listed(ice),
        "BoxWithItem": listed(box_with_item), "Chain": listed(chain), "Chips": listed(chips),
        "Boxes": listed(boxes), "Cups": listed(cups), "RubbishCups": listed(ice_creams), "Bombs": listed(bombs),
        "Salvers": listed(salvers), "RibbonChains": listed(ribbon_chains), "Plaids": listed(plaids), "Portals": None,
        "Conveyors": None,
        "Tickets": listed(tickets), "Rainbows": listed(rainbows), "ChipFillColors": colours, "RandomChips": None,
        "IceChipFillColors": colours if ice_bombs else None, "Bears": listed(bears), "Foam": listed(jam), "ItemInBox": listed(items),
        "Despawners": listed(despawners), "DespawnersUP": None, "Carpet": listed(carpet),
        "TurtleDough": listed(honey), "Turtles": listed(pancakes), "MarkGenerators": listed(mark_generators),
        "Cocoses": listed(cocoses), "Marks": listed(marks), "AutomatedGoals": None,
        "Holes": None, "Nut": None, "WaterBlocks": listed(water_blocks), "IceBombs": listed(ice_bombs),
        "Curtains": listed(roulettes),
        "BoostersSpawning": None, "SpecialSpawning": None, "SpecialGenerators": None,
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
    written = set()
    for number, recipe in sorted(levels, key=lambda level: level[0]):
        if number in written:
            sys.exit(f"QZ_{number}: two levels have this number")
        written.add(number)
        with open(os.path.join(root, f"QZ_{number}.json"), "w", encoding="utf-8") as f:
            f.write(build(number, recipe))
    print(f"wrote {len(levels)} levels to {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
