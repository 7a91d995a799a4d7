#!/usr/bin/env bash
# A new player's first day in the game's window, one PNG per stage: the start screen and
# the intro, the opening cutscene at home, the first level's tutorial played to its win
# and reward, the journal's first task and its cutscene (walking, clutter cleared), the
# next four levels, a lost one started again from the level scene's play-level window;
# then the second quest: the dialog window with its portraits and typed lines, the
# characters walking, more clutter cleared, the jukebox built under its build effect,
# the day bar filling and its reward box paid; and last a restart on the same data
# folder, home with the jukebox standing.
# Usage: first-day-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# The game's saved state is kept in OUTDIR/data and its log in OUTDIR/log.txt (the
# restart's log in OUTDIR/log-restart.txt); a logged error fails the run, and so does a
# replay that ends without the day's two quests saved as passed.
#
# The touches are those tests/composition/first_day_test.cpp makes headless, at the
# frames it makes them, kept in first-day-touches.txt beside this script. After a change
# to the game's flow, write them afresh with
#   DINER_TOUCH_LOG=$PWD/scripts/first-day-touches.txt \
#     build/tests/composition_tests --gtest_filter='FirstDay.ANew*'
# (remove the old file first) and move the shots below to the frames of the moments the
# file lists ("# NAME FRAME"). The test looks a moment before each touch, which leaves
# room for the few frames its own move search shifts the board's effects by. A scripted
# run advances by the fixed frame time and seeds its shared random, so each frame shows
# the same picture on every run, in a window as headless. Under Xvfb when there is no
# display.
set -euo pipefail
out="${1:?usage: first-day-shots.sh OUTDIR [DINER]}"
diner="${2:-$(dirname "$0")/../build/src/diner}"
touches="$(dirname "$0")/first-day-touches.txt"
data="$out/data"
rm -rf "$data"
mkdir -p "$out" "$data"

# The touches of each run: the first day, and the restart after the line "# restart".
first=()
again=()
run=first
while read -r kind value; do
  case "$kind" in
    "#") if [[ "$value" == restart* ]]; then run=again; fi ;;
    --tap | --swipe) if [[ $run == first ]]; then first+=("$kind" "$value"); else again+=("$kind" "$value"); fi ;;
  esac
done <"$touches"

common=(--data-dir "$data")
# DINER_UNPACED=1: as fast as the machine allows (CI); the pictures are the same.
if [[ -n "${DINER_UNPACED:-}" ]]; then common+=(--unpaced); fi
shots=()
shot() { shots+=(--shot "$out/$1.png@$2"); }

# The start screen: the loading bar, then Play; the intro video, its skip hint.
shot 01-start-loading 60
shot 02-start-play 175
shot 03-intro-video 205
shot 04-intro-skip-hint 240
# The first visit home: the opening cutscene, the host's welcome; it ends in level 1.
shot 05-home-opening 500
# The scripted tutorial: the dark board, the hand on the taught swipe; then the goals.
shot 06-tutorial-hand 825
shot 07-tutorial-goals 960
# The level played on, the board's best move each time it rests, a special fired by a
# double tap; the win, its tap to continue, the reward.
shot 08-level-play 1035
shot 09-level-special 1370
shot 10-level-complete 1830
shot 11-tap-to-continue 1960
shot 12-level-reward 2015
# Home: the first day's start, the journal on its first task, which the star pays; its
# cutscene walks the host over and clears the boxes.
shot 13-home-day-start 2270
shot 14-journal-first-task 2360
shot 15-task-cutscene-walking 2460
shot 16-task-clutter-cleared 2740
shot 17-journal-after-task 3640
# The daily reward, the play panel, the second level's window; its tutorial's dynamite.
shot 18-daily-reward 3740
shot 19-home-play-panel 3935
shot 20-play-level-2 3990
shot 21-level-2-dynamite 4425
shot 22-level-2-reward 6115
# One star is not the task's two: the journal says so.
shot 23-not-enough-stars 6405
# Two stars: the journal opens by itself on the second quest's first task, paid; its
# characters walk in, talk in the dialog window, and the dust and boxes are cleared.
shot 24-journal-opens-with-stars 9140
shot 25-second-quest-task-paid 9200
shot 26-cutscene-walking 9290
shot 27-dialog-portrait-typing 9358
shot 28-dialog-next-line 9420
shot 29-clutter-cleared 9545
shot 30-journal-after-second-task 9795
# Level 5 lost: the moves offer, the shop the coins fall short for, and the level's own
# play-level window to try again; then won.
shot 31-out-of-moves 18912
shot 32-shop 18965
shot 33-play-level-5-again 19075
shot 34-level-5-won 24950
# Home with the stars for the second task: the journal, the jukebox built under its
# effect, the day bar reaching its first box, the box's reward paid, the journal again.
shot 35-home-journal-lit 25465
shot 36-journal-second-task 25510
shot 37-cutscene-walking 25615
shot 38-build-effect 25905
shot 39-build-effect-dialog 25930
shot 40-day-bar-filling 26125
shot 41-day-box-reward 26200
shot 42-day-box-paid 26300
shot 43-dialog-after-box 26880
shot 44-journal-day-done 27785

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
play() {
  if [ -n "${DISPLAY:-}" ]; then
    "$diner" "$@"
  else
    xvfb-run -a -s "-screen 0 1080x1920x24" "$diner" "$@"
  fi
}
failed=0
play "${common[@]}" --frames 27850 "${first[@]}" "${shots[@]}" >"$out/log.txt" 2>&1 || failed=1

# The restart on the same data folder: the start screen's Play, then home as it was left.
shots=()
shot 45-restart-start 175
shot 46-restart-home-built 370
if [[ $failed == 0 ]]; then
  play "${common[@]}" --frames 400 "${again[@]}" "${shots[@]}" >"$out/log-restart.txt" 2>&1 || failed=1
fi

# The day as the test leaves it: both quests passed, the jukebox saved as built.
saved() { sqlite3 "$data/prefs.db" "SELECT value FROM key_value WHERE key = '$1'" 2>/dev/null || true; }
if [[ $failed == 0 ]]; then
  if ! saved QuestStorageData | grep -q '"QuestsPassed":\[1,2\]'; then
    echo "first-day-shots: the replay did not pass the day's two quests (see $out/data)" >&2
    failed=1
  fi
fi

for log in "$out/log.txt" "$out/log-restart.txt"; do
  if [[ -f "$log" ]] && grep -n '\[error\]' "$log"; then
    echo "first-day-shots: the game logged errors (see $log)" >&2
    failed=1
  fi
done
if [[ $failed != 0 ]]; then
  echo "first-day-shots: a run failed (see $out/log.txt and $out/log-restart.txt)" >&2
  exit 1
fi
echo "first-day-shots: $(ls "$out"/*.png | wc -l) shots in $out, data in $data, logs $out/log.txt and $out/log-restart.txt"
