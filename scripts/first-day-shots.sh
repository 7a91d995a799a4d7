#!/usr/bin/env bash
# A new player's first day in the game's window, one PNG per stage: the start screen
# loading and offering Play, the intro video and its skip hint, the first visit home with
# its opening cutscene, the first level's scripted tutorial, the level played to its win,
# the level reward, home with the first day's start cutscene, the journal's first task and
# its cutscene, the daily reward and the play panel, and the second level's play-level window.
# Usage: first-day-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# The game's saved state is kept in OUTDIR/data and its log in OUTDIR/log.txt; a logged
# error fails the run.
#
# The touches are those tests/composition/first_session_test.cpp makes headless, at the
# frames it makes them (tests/composition/first_day_test.cpp lists its own with
# DINER_TOUCH_LOG=FILE); the test looks a moment before each, which leaves room for the
# few frames its own move search shifts the board's effects by. A scripted run advances
# by the fixed frame time and seeds its shared random, and the level has its own seed,
# so each frame shows the same picture on every run, in a window as headless. Under Xvfb
# when there is no display.
set -euo pipefail
out="${1:?usage: first-day-shots.sh OUTDIR [DINER]}"
diner="${2:-$(dirname "$0")/../build/src/diner}"
data="$out/data"
log="$out/log.txt"
rm -rf "$data"
mkdir -p "$out" "$data"

args=(--data-dir "$data" --frames 3895)
# DINER_UNPACED=1: as fast as the machine allows (CI); the pictures are the same.
if [[ -n "${DINER_UNPACED:-}" ]]; then args+=(--unpaced); fi
shot() { args+=(--shot "$out/$1.png@$2"); }

# The start screen: the loading bar, then Play.
shot 01-start-loading 60
shot 02-start-play 200
args+=(--tap 270,702@213)
# The intro video: the first tap on Skip shows the hint, the second skips.
shot 03-intro-video 290
args+=(--tap 405,83@305)
shot 04-intro-skip-hint 330
args+=(--tap 405,83@346)
# The first visit home: the opening cutscene, the host's welcome; it ends in level 1.
shot 05-home-opening 500
# The scripted tutorial: the dark board, the hand on the taught swipe; then the goals.
shot 06-tutorial-hand 928
args+=(--swipe 216,577,216,630@934)
shot 07-tutorial-goals 1048
args+=(--tap 270,523@1062)
# The level played on: the board's best move each time it rests.
shot 08-level-play 1128
args+=(--swipe 163,470,216,470@1134 --swipe 216,416,270,416@1271 --swipe 270,416,270,470@1427
  --swipe 431,416,377,416@1732)
# The win, its tap to continue, the level reward collected with Continue.
shot 09-level-complete 1868
shot 10-tap-to-continue 1993
args+=(--tap 270,480@2008)
shot 11-level-reward 2048
args+=(--tap 270,672@2054)
# Home: the first day's start cutscene, then the journal opens by itself on the first task,
# which the level's star pays; its cutscene plays, the journal comes back and is closed.
shot 12-home-day-start 2320
shot 13-journal-first-task 2396
args+=(--tap 417,458@2404)
shot 14-task-cutscene 3000
shot 15-journal-after-task 3670
args+=(--tap 502,128@3682)
# The daily reward confirmed, the play panel tapped, the second level's window.
shot 16-daily-reward 3772
args+=(--tap 270,722@3777)
shot 17-home-play-panel 3815
args+=(--tap 410,832@3823)
shot 18-play-level-2 3885

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -n "${DISPLAY:-}" ]; then
  "$diner" "${args[@]}" >"$log" 2>&1
else
  xvfb-run -a -s "-screen 0 1080x1920x24" "$diner" "${args[@]}" >"$log" 2>&1
fi
if grep -n '\[error\]' "$log"; then
  echo "first-day-shots: the game logged errors (see $log)" >&2
  exit 1
fi
echo "first-day-shots: $(ls "$out"/*.png | wc -l) shots in $out, data in $data, log $log"
