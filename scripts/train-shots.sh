#!/usr/bin/env bash
# The train event at home, in the game's window: a new player's first session up to home;
# the saved story level is then moved past the train's opening level (10) and the game
# started again on the same data folder: past the special and combine offers a player
# this far meets (closed unbought), the train's run starts and its start window shows the
# run's countdown; its close button keeps the player home, where the train's icon counts
# down; the icon's tap shows the start window again.
# Usage: train-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or no run was saved. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" train-shots "$@"

reach_home
raise_level 11
# A season of the battle pass opens for a player this far: its opening is passed first.
run --frames 1300 --tap 270,702@213 --tap 465,103@700 --tap 270,660@810 --tap 504,86@1000
check_log
# The next start, past the special and combine offers (closed unbought), starts the train's run: its start window with
# the countdown; its close button keeps the player home, the train's icon counting down.
run --frames 1300 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 --shot "$out/01-start-window.png@800" \
  --tap 482,250@820 --shot "$out/02-home-train-icon.png@1000" --tap 435,490@1010 --shot "$out/03-start-window-again.png@1200"
check_log
record="$(saved_record EventTrainStorageData)"
echo "train-shots: the train's record: $record"
if [[ "$record" != *'"IsStarted":true'* ]]; then
  echo "train-shots: no train run was saved" >&2
  exit 1
fi
