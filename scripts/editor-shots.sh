#!/usr/bin/env bash
# The level editor in its 1600 x 900 window (diner --edit-level), by scripted input: a
# copy of a shipped level opened, a cell erased and drawn again empty with the frame tool
# (left and right button), a red chip painted there, an undo (Z) and a redo (X), the red
# goal switched to automated and recomputed from the board (after the redo: the goals
# panel's own changes enter the undo history with the next touch on the board),
# the edited level played in the board below the drawing (R) and given five more moves
# (P), a row of jelly painted by a drag and a conveyor laid, the file saved; then a second
# run opens the saved file again; each tool's panel; a 9 x 20 level and Resize; an unnamed level
# saved in a scripted run (nothing is written) and the played board's speed halved with
# the time control.
# Usage: editor-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data, the game's log as OUTDIR/log.txt and the edited
# copy as OUTDIR/levels/QZ_1.json; fails when the log holds an error line or when the
# saved file does not hold the painted chip and the counted goal. Under Xvfb when there is no display;
# DINER_UNPACED=1 runs the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" editor-shots "$@"

levels="$out/levels"
rm -rf "$levels"
mkdir -p "$levels"
level="$levels/QZ_1.json"
cp "$(dirname "$0")/../content/levels/QZ_1.json" "$level"

# Window pixels of the editor's widgets (the 1920 x 1080 screen at 1600 x 900). The
# palette's button N of group G (content/editor/tool_palette.json): groups stand one under
# the other from y 338 of the screen, nine 32-pixel buttons a row, 3 apart, 6 between groups.
tool_at() {
  python3 -c "import sys
g, n = int(sys.argv[1]), int(sys.argv[2])
rows = [1, 1, 1, 2, 1, 2, 1]
top = 338 + sum(r * 35 + 3 for r in rows[:g])
x, y = 12 + (n % 9) * 35 + 16, top + (n // 9) * 35 + 16
print('%d,%d' % (round(x * 1600 / 1920), round(y * 900 / 1080)))" "$1" "$2"
}
frame_tool=$(tool_at 0 0)
red_chip_tool=$(tool_at 1 5)
jelly_tool=$(tool_at 0 4)
conveyor_tool=$(tool_at 5 6)
save_button=237,68
# The goals panel's first row (the level's one goal, red chips): its automation button.
red_goal_auto=1489,345
# The centre of cell X,Y of a W x H level (7 x 7 unless given) on the drawing: the column
# left of the window's middle, centred on 545.6,450, framed so the level and half a cell
# around it fit the 508.8 x 900 view (the played board stands in the column to its right).
cell_at() {
  python3 -c "import sys
x, y = int(sys.argv[1]), int(sys.argv[2])
w, h = (int(v) for v in (sys.argv[3:5] if len(sys.argv) > 4 else (7, 7)))
px = min(900 / (h + 1), 508.8 / (w + 1))
print('%d,%d' % (round(545.6 + (x - (w - 1) / 2) * px), round(450 - (y - (h - 1) / 2) * px)))" "$@"
}

run --edit-level "$level" --frames 390 \
  --shot "$out/01-opened.png@40" \
  --tap "$frame_tool@50" --tap "$(cell_at 0 0)@55" --right-click "$(cell_at 0 0)@60" \
  --tap "$red_chip_tool@65" --tap "$(cell_at 0 0)@70" --shot "$out/02-chip-painted.png@80" \
  --press z@90 --shot "$out/03-undo.png@100" --press x@110 --shot "$out/04-redo.png@120" \
  --tap "$red_goal_auto@130" --shot "$out/05-goals-recomputed.png@145" --expect "4@145" \
  --tap "$jelly_tool@150" --swipe "$(cell_at 1 6),$(cell_at 5 6)@155" --shot "$out/06-layer-painted.png@180" \
  --tap "$conveyor_tool@185" --tap "$(cell_at 1 1)@190" --tap "$(cell_at 2 1)@194" --tap "$(cell_at 3 1)@198" \
  --tap "$(cell_at 3 2)@202" --right-click "$(cell_at 3 2)@206" --shot "$out/07-conveyor-placed.png@220" \
  --press r@230 --shot "$out/08-played-beside.png@320" --expect "Collect them all@320" --press p@330 \
  --shot "$out/09-five-moves-more.png@350" --expect "13@350" \
  --tap "$save_button@360" --shot "$out/10-saved.png@380" --expect "$level@380"

# The saved file holds the chip and the automated goal's count; the file opens again.
python3 - "$level" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
RED = 5
chips = [c for c in level.get("Chips") or [] if c["Position"] == {"x": 0, "y": 0}]
if [(c["Color"], c["IsRandomColor"]) for c in chips] != [(RED, False)]:
    sys.exit("editor-shots: the saved level has no red chip at 0,0: %s" % chips)
if RED not in ((level.get("AutomatedGoals") or {}).get("Level") or []):
    sys.exit("editor-shots: the saved level does not automate the red goal")
red = sum(1 for c in level.get("Chips") or [] if c["Color"] == RED)
goal = [g["Amount"] for g in level["Goals"] if g["Type"] == RED]
if goal != [red]:
    sys.exit("editor-shots: the red goal is %s, the board holds %d red chips" % (goal, red))
jelly = sorted((j["Position"]["x"], j["Position"]["y"]) for j in level.get("Jelly") or [] if j["Position"]["y"] == 6)
if jelly != [(x, 6) for x in range(1, 6)]:
    sys.exit("editor-shots: the saved level's top row holds jelly on %s, not on 1,6 to 5,6" % jelly)
conveyors = [[(c["x"], c["y"]) for c in v["Segments"]] for v in level.get("Conveyors") or []]
if [(1, 1), (2, 1), (3, 1), (3, 2)] not in conveyors:
    sys.exit("editor-shots: the saved level has no conveyor 1,1 2,1 3,1 3,2: %s" % conveyors)
print("editor-shots: saved with the red chip at 0,0, the red goal counted as %d, a jelly row and a conveyor" % red)
PY
run --edit-level "$level" --frames 60 --shot "$out/11-reopened.png@40"

# The tools' panels, on a second copy: each panel typed into and clicked, and an edit made
# through it. Panels stand below the palette from y 686 of the screen (6 in, 4 apart).
panels="$levels/QZ_panels.json"
cp "$(dirname "$0")/../content/levels/QZ_1.json" "$panels"
at() { python3 -c "import sys; print('%d,%d' % (round(float(sys.argv[1]) * 1600 / 1920), round(float(sys.argv[2]) * 900 / 1080)))" "$1" "$2"; }
f=20
script=()
tap() { script+=(--tap "$1@$f"); f=$((f + 4)); }
right() { script+=(--right-click "$1@$f"); f=$((f + 4)); }
# A field tapped, emptied and typed into, then Enter.
type_in() {
  tap "$1"
  local k
  for k in backspace backspace backspace; do script+=(--press "$k@$f"); f=$((f + 1)); done
  for ((k = 0; k < ${#2}; k++)); do script+=(--press "${2:k:1}@$f"); f=$((f + 1)); done
  script+=(--press "enter@$f"); f=$((f + 4))
}
# A shot, and the text it must show when given.
shot() {
  f=$((f + 6))
  script+=(--shot "$out/$1.png@$f")
  if [[ -n "${2:-}" ]]; then script+=(--expect "$2@$f"); fi
  f=$((f + 4))
}
empty_cells() {  # the frame tool takes each cell out and draws it again, empty
  tap "$frame_tool"
  local c
  for c in "$@"; do tap "$(cell_at ${c/,/ })"; right "$(cell_at ${c/,/ })"; done
  tap "$frame_tool"
}
# Generator panel: a catalogue block added to generator 0's table, its weight typed, a
# second generator and a spawner of it.
tap "$(tool_at 6 0)"
tap "$(at 34 750)"
type_in "$(at 110 851)" 55
tap "$(at 277 711)"
tap "$(at 167 711)"
tap "$(at 34 750)"
tap "$(cell_at 3 3)"
shot 12-generator-panel "Generators"
tap "$(tool_at 6 0)"
# Random chip: a row picked, a chip of generator 0 on an emptied cell.
empty_cells 4,3
tap "$(tool_at 1 7)"
tap "$(at 40 886)"
tap "$(cell_at 4 3)"
shot 13-random-chip-panel "55"
tap "$(tool_at 1 7)"
# Special spawner: three passes, handed over, an icon from the list, placed.
tap "$(tool_at 6 1)"
type_in "$(at 126 742)" 3
tap "$(at 179 742)"
tap "$(at 294 742)"
shot 14-special-icons "Special spawner"
tap "$(at 35 781)"
tap "$(cell_at 2 5)"
shot 15-special-spawning-panel "Special spawner"
tap "$(tool_at 6 1)"
# Random-colour ice bomb: two colours on, a bomb on an emptied cell.
empty_cells 1,4
tap "$(tool_at 4 7)"
tap "$(at 35 741)"
tap "$(at 73 741)"
tap "$(cell_at 1 4)"
shot 16-ice-colours-panel "Colours of random bombs"
tap "$(tool_at 4 7)"
# Plaid: 2 x 2 for six green chips, then its badge's amount typed, a word typed (stored and
# shown as 0) and the amount typed again.
tap "$(tool_at 5 13)"
type_in "$(at 130 741)" 2
type_in "$(at 282 741)" 2
type_in "$(at 130 779)" 6
tap "$(at 69 816)"
tap "$(cell_at 5 1)"
shot 17-plaid-panel "Plaid"
badge=$(python3 - "$(cell_at 5 1)" "$(cell_at 6 0)" <<'PY'
import sys
(x1, y1), (x2, y2) = ([float(v) for v in a.split(',')] for a in sys.argv[1:3])
print('%d,%d' % (round((x1 + x2) / 2 + 17), round((y1 + y2) / 2 + 0.55 * (x2 - x1))))
PY
)
type_in "$badge" 9
tap "$(tool_at 5 13)"
type_in "$badge" abc
shot 18-plaid-badge-letters
type_in "$badge" 9
# Portal: an entry by the left button, its exit by the right, numbered.
tap "$(tool_at 5 12)"
tap "$(cell_at 1 5)"
right "$(cell_at 1 2)"
shot 19-portal
tap "$(tool_at 5 12)"
# Mark generator: 2 x 2 on four emptied cells.
empty_cells 4,5 5,5 4,4 5,4
tap "$(tool_at 5 14)"
type_in "$(at 130 741)" 2
type_in "$(at 282 741)" 2
tap "$(cell_at 4 5)"
shot 20-mark-generator-panel "Size"
tap "$(tool_at 5 14)"
# Ticket: the 2 x 1 it opens with, then a square, which places nothing.
tap "$(tool_at 5 11)"
tap "$(cell_at 0 3)"
type_in "$(at 282 741)" 2
tap "$(cell_at 2 1)"
shot 21-ticket-refused "Size"
tap "$save_button"
shot 22-panels-saved "$panels"
run --edit-level "$panels" --frames $((f + 10)) "${script[@]}"

python3 - "$panels" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
def cells(parts): return [(p["x"], p["y"]) for p in parts]
checks = {
    "a second generator with one entry": len(level["Generators"]) == 2 and len(level["Generators"][1]["Blocks"]) == 1,
    "generator 0's first entry weighs 55": level["Generators"][0]["Blocks"][0]["RandomWeight"] == 55,
    "a spawner of generator 1 on 3,3": {"Position": {"x": 3, "y": 3}, "GeneratorID": 1, "gravitationUP": False} in level["Spawners"],
    "a random chip on 4,3": [(c["Position"]["x"], c["Position"]["y"], c["GeneratorID"]) for c in level.get("RandomChips") or []] == [(4, 3, 0)],
    "a special spawner of 3 passes handed over on 2,5": [(s["Position"]["x"], s["Position"]["y"], s["CountCircle"], s["EnableGenerator"]) for s in level.get("SpecialSpawning") or []] == [(2, 5, 3, True)],
    "a random-colour ice bomb on 1,4": [(b["Position"]["x"], b["Position"]["y"], b["Color"], b["IsRandomColor"]) for b in level.get("IceBombs") or []] == [(1, 4, -1, True)],
    "two colours for random bombs": len(level.get("IceChipFillColors") or []) == 2,
    "a 2 x 2 plaid of 9 green chips": [(cells(p["Parts"]), p["GoalType"], p["GoalAmount"]) for p in level.get("Plaids") or []] == [([(5, 1), (5, 0), (6, 1), (6, 0)], 2, 9)],
    "a portal pair": [(cells([p["PositionIn"]]), cells([p["PositionOut"]])) for p in level.get("Portals") or []] == [([(1, 5)], [(1, 2)])],
    "a 2 x 2 mark generator": [cells(g["Parts"]) for g in level.get("MarkGenerators") or []] == [[(4, 5), (4, 4), (5, 5), (5, 4)]],
    "one 2 x 1 ticket": [cells(t["Parts"]) for t in level.get("Tickets") or []] == [[(0, 3), (1, 3)]],
}
failed = [name for name, ok in checks.items() if not ok]
if failed:
    sys.exit("editor-shots: the panels' level lacks " + "; ".join(failed))
print("editor-shots: every panel's edit is in the saved level")
PY

# A tall level: a 9 x 20 file of one frame cell opened, framed whole, its far corners drawn
# with the frame tool and saved; then Resize, which puts the default 11 x 9 level in its
# place without reading the size fields.
tall_level="$levels/QZ_tall.json"
python3 - "$level" "$tall_level" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
tall = {k: v for k, v in level.items() if k in ("Moves", "Goals", "Generators", "LevelCoffee", "LevelSeed", "Difficulty")}
tall.update({"Width": 9, "Height": 20, "Frame": [{"x": 4, "y": 10}]})
json.dump(tall, open(sys.argv[2], "w"))
PY
tall=(--tap "$frame_tool@20")
f=26
for c in 0,19 8,19 0,0 8,0; do tall+=(--right-click "$(cell_at ${c/,/ } 9 20)@$f"); f=$((f + 4)); done
run --edit-level "$tall_level" --frames 170 "${tall[@]}" \
  --shot "$out/23-tall-level.png@60" --expect "20@60" --tap "$save_button@64" \
  --tap "$(at 1823 263)@80" --shot "$out/23b-resized-to-default.png@100" --expect "11@100"
python3 - "$tall_level" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
corners = [(x, y) for x, y in ((0, 19), (8, 19), (0, 0), (8, 0)) if {"x": x, "y": y} in level["Frame"]]
if (level["Width"], level["Height"]) != (9, 20) or len(corners) != 4:
    sys.exit("editor-shots: the tall level is %d x %d with the corners %s drawn" % (level["Width"], level["Height"], corners))
print("editor-shots: a 9 x 20 level framed and drawn to its far corners")
PY

# A level of no file saved in a scripted run: no desktop dialog waits for an answer
# nobody gives, and nothing is written; and the time control under the played board set
# to half speed.
run --edit-level --frames 90 --tap "$save_button@30" \
  --tap "$(at 1297 1040)@50" --shot "$out/24-unnamed-save-and-half-speed.png@80" --expect "0.5@80"
check_log
