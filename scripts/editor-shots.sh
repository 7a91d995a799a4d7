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

# Window pixels of the editor's widgets (the 1920 x 1080 screen at 1600 x 900).
frame_tool=24,304
red_chip_tool=187,340
save_button=237,68
# The goals panel's first row (the level's one goal, red chips): its automation button.
red_goal_auto=1489,345
# The centre of cell X,Y of the 7 x 7 level on the drawing (the upper half of the
# window, 37.5 pixels a cell, centred on 800,225).
cell_at() { python3 -c "import sys; x, y = int(sys.argv[1]), int(sys.argv[2]); print('%d,%d' % (round(800 + (x - 3) * 37.5), round(225 - (y - 3) * 37.5)))" "$1" "$2"; }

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
