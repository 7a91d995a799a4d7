#!/usr/bin/env bash
# The level editor in its 1600 x 900 window (diner --edit-level), by scripted input: a
# copy of a shipped level opened, a cell erased and drawn again empty with the frame tool
# (left and right button), a red chip painted there, an undo (Z) and a redo (X), the red
# goal switched to automated and recomputed from the board (after the redo: the goals
# panel's own changes enter the undo history with the next touch on the board),
# the edited level played in the board below the drawing (R) and given five more moves
# (P), the file saved; then a second run opens the saved file again.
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
save_button=237,68
# The goals panel's first row (the level's one goal, red chips): its automation button.
red_goal_auto=1489,345
# The centre of cell X,Y of a W x H level (7 x 7 unless given) on the drawing: the upper
# half of the window, centred on 800,225, framed so the level and half a cell around it fit
# the 1017.6 x 450 view.
cell_at() {
  python3 -c "import sys
x, y = int(sys.argv[1]), int(sys.argv[2])
w, h = (int(v) for v in (sys.argv[3:5] if len(sys.argv) > 4 else (7, 7)))
px = min(450 / (h + 1), 1017.6 / (w + 1))
print('%d,%d' % (round(800 + (x - (w - 1) / 2) * px), round(225 - (y - (h - 1) / 2) * px)))" "$@"
}

run --edit-level "$level" --frames 320 \
  --shot "$out/01-opened.png@40" \
  --tap "$frame_tool@50" --tap "$(cell_at 0 0)@55" --right-click "$(cell_at 0 0)@60" \
  --tap "$red_chip_tool@65" --tap "$(cell_at 0 0)@70" --shot "$out/02-chip-painted.png@80" \
  --press z@90 --shot "$out/03-undo.png@100" --press x@110 --shot "$out/04-redo.png@120" \
  --tap "$red_goal_auto@130" --shot "$out/05-goals-recomputed.png@145" \
  --press r@160 --shot "$out/06-played-beside.png@250" --press p@260 --shot "$out/07-five-moves-more.png@280" \
  --tap "$save_button@290" --shot "$out/08-saved.png@310"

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
print("editor-shots: saved with the red chip at 0,0 and the red goal counted as %d" % red)
PY
run --edit-level "$level" --frames 60 --shot "$out/09-reopened.png@40"
check_log
