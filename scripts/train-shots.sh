#!/usr/bin/env bash
# The train event at home, in the game's window: a new player's first session up to home;
# the saved story level is then moved past the train's opening level (10), the booster
# contest held back, and the game, started again on the same data folder, passes what a player this far meets first (the
# battle pass's opening, the room event's icon tutorial into the room's first visit, the
# special and combine offers and the room's start window, closed); then the train's run
# starts and its start window shows the run's countdown; its close button keeps the player
# home, where the train's icon counts down, and the icon's tap shows the start window again.
# Usage: train-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or no run was saved. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" train-shots "$@"

reach_home
raise_level 11
hold_back_story_progress
hold_back_competition
# A season of the battle pass opens for a player this far: its opening is passed first.
run --frames 1300 --tap 270,702@213 --tap 465,103@700 --tap 270,660@810 --tap 504,86@1000
check_log
# The next start meets the room event, whose icon's tutorial leads into the room's first
# visit (the train waits behind it).
run --frames 1500 "${room_first_visit[@]}"
check_log
# The start after it, past the special and combine offers (closed unbought) and the room's
# start window (closed), starts the train's run: its start window with the countdown; its
# close button keeps the player home, where the train's icon counts down; the icon's tap
# shows the start window again.
run --frames 1400 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 --tap 482,250@720 \
  --shot "$out/01-start-window.png@900" --tap 480,250@920 --shot "$out/02-home-train-icon.png@1100" \
  --tap 435,490@1110 --shot "$out/03-start-window-again.png@1300"
check_log
record="$(saved_record EventTrainStorageData)"
echo "train-shots: the train's record: $record"
if [[ "$record" != *'"IsStarted":true'* ]]; then
  echo "train-shots: no train run was saved" >&2
  exit 1
fi
