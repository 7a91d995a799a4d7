#!/usr/bin/env bash
# A new player's first day in the game's window, one PNG per stage: the start screen and
# the intro, the opening cutscene at home, the first level's tutorial played to its win
# and reward, the journal's first task and its cutscene (walking, clutter cleared),
# the next four levels, a lost one started again from the level scene's play-level
# window; then the second quest: the dialog window with its portraits and typed lines,
# the characters walking, more clutter cleared, the jukebox built under its build rig
# and cross-faded into the finished jukebox, the day bar filling and its reward box
# paid; and last a restart on the same data folder, home with the jukebox standing.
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
# (remove the old file first); the shots below are taken at frames counted from the
# moments the file lists ("# NAME FRAME"). The test looks a moment before each touch, which leaves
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

# The first frame of each moment the test saw ("# NAME FRAME" lines), by run.
declare -A moment
run=first
while read -r hash rest; do
  [[ "$hash" == "#" ]] || continue
  if [[ "$rest" == restart* ]]; then run=again; continue; fi
  name="${rest% *}"
  moment["$run:$name"]="${rest##* }"
done <"$touches"

. "$(dirname "$0")/scripted-clock.sh"
common=(--data-dir "$data")
# DINER_UNPACED=1: as fast as the machine allows (CI); the pictures are the same.
if [[ -n "${DINER_UNPACED:-}" ]]; then common+=(--unpaced); fi
shots=()
# A shot at a frame, and the text it must show (--expect) when given.
shot() {
  shots+=(--shot "$out/$1.png@$2")
  if [[ -n "${3:-}" ]]; then shots+=(--expect "$3@$2"); fi
}
# A shot OFFSET frames after (or before) a moment of the run, and its text when given.
shot_at() {
  local key="$run:$2"
  if [[ -z "${moment[$key]:-}" ]]; then
    echo "first-day-shots: $(basename "$touches") lists no moment '$2'" >&2
    exit 1
  fi
  shot "$1" $((moment[$key] + $3)) "${4:-}"
}
run=first

# The start screen: the loading bar, then Play; the intro video, its skip hint.
shot 01-start-loading 60
shot 02-start-play 175
shot 03-intro-video 205 "Skip"
shot 04-intro-skip-hint 240 "Tap again to skip"
# The first visit home: the opening cutscene, the host's welcome; it ends in level 1.
shot_at 05-home-opening "opening cutscene" 165
# The scripted tutorial: the dark board, the hand on the taught swipe; then the goals.
shot 06-tutorial-hand 774 "Slide this heart down to line up three hearts!"
shot 07-tutorial-goals 909 "Clear these goals before your moves run out. You've got this!"
# The level played on, the board's best move each time it rests, a special fired by a
# double tap; the win, its tap to continue, the reward.
shot 08-level-play 984
shot 09-level-special 1157
shot_at 10-level-complete "level 1 won" 50 "Level Complete!"
shot_at 11-tap-to-continue "level 1 tap to continue" 22 "Tap to continue"
shot_at 12-level-reward "level 1 reward" 22 "Well done!"
# Home: the first day's start, the journal on its first task, which the star pays; its
# cutscene walks the host over and clears the boxes.
shot_at 13-home-day-start "journal first task" -74 "So much dust... Let's start with the boxes by the door!"
shot_at 14-journal-first-task "journal first task" 16 "Clear the boxes from the entrance"
shot_at 15-task-cutscene-walking "walking" 33
shot_at 16-task-clutter-cleared "cleared Boxes_1" 41
shot_at 17-journal-after-task "day progress 1" 33 "Sweep the hall"
# The daily reward, the play panel, the second level's window; the level won.
shot_at 18-daily-reward "day progress 1" 133 "Daily Treat"
shot_at 19-home-play-panel "day progress 1" 328 "653"
shot_at 20-play-level-2 "day progress 1" 383 "Level 2"
shot_at 21-level-2-reward "level 2 reward" 18 "Well done!"
# One star is not the task's two: the journal says so.
shot_at 22-not-enough-stars "not enough stars" 20 "Need Stars"
# Two stars: the journal opens by itself on the second quest's first task, paid; its
# characters walk in, talk in the dialog window, and the dust and boxes are cleared.
shot_at 23-journal-opens-with-stars "journal button lit" 15 "Sweep the hall"
shot_at 24-second-quest-task-paid "journal button lit" 75 "Sweep the hall"
shot_at 25-cutscene-walking "walking, level 4" 31
shot_at 26-dialog-portrait-typing "dialog typing" 22 "Redorev"
shot_at 27-dialog-next-line "dialog portrait" 56 "Alex"
shot_at 28-clutter-cleared "cleared Dust_1" 18
shot_at 29-journal-after-second-task "cleared Dust_1" 268 "Fix the jukebox"
# Levels 4 and 5 won.
shot_at 30-level-4-won "level 4 won" 62 "Level Complete!"
shot_at 31-level-5-won "level 5 won" 62 "Level Complete!"
# Home with the stars for the second task (the battle pass's season opens first, its
# cutscene and windows passed): the journal, the jukebox built under its effect, the day
# bar reaching its first box, the box's reward paid, the journal again.
shot_at 32-home-journal-lit "level 5 reward" 215 "2"
shot_at 33-journal-second-task "build effect" -395 "Fix the jukebox"
shot_at 34-cutscene-walking "build effect" -80
shot_at 35-build-effect "build effect" 5 "Redorev"
shot_at 36-build-effect-dialog "build effect" 30 "Redorev"
shot_at 36b-build-cross-fade "build cross-fade" 45
shot_at 37-day-bar-filling "day progress 2" 6 "Open the terrace"
shot_at 38-day-box-reward "day box reward window" 56 "Surprise!"
shot_at 39-day-box-paid "day box reward window" 156 "You got!"
shot_at 40-dialog-after-box "day box reward window" 736 "Amelia"
shot_at 41-journal-day-done "day box reward window" 1641 "29%"
first_frames=$((moment["first:day box reward window"] + 1706))

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Every shot checks its layout as the other shot scripts do (shots-common.sh).
play() { "$(dirname "$0")/run-game.sh" "$diner" --check-layout "$@"; }
failed=0
play "${common[@]}" --clock "$clock" --frames "$first_frames" "${first[@]}" "${shots[@]}" >"$out/log.txt" 2>&1 ||
  failed=1
# The restart comes right after the first run, on the clock as well.
clock_after_run --frames "$first_frames"

# The restart on the same data folder: the start screen's Play, then home as it was left.
shots=()
run=again
shot 42-restart-start 175
shot_at 43-restart-home-built "home again" -5 "6"
if [[ $failed == 0 ]]; then
  play "${common[@]}" --clock "$clock" --frames $((moment["again:home again"] + 25)) "${again[@]}" "${shots[@]}" >"$out/log-restart.txt" 2>&1 || failed=1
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
