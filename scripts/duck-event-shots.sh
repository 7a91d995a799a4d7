#!/usr/bin/env bash
# The duck event in the game's window, by scripted input: a new player's first session up
# to home, then the duck's level requirement lifted as the console's duck tab lifts it and
# a run written into the save in the week's window, the duck at the start. Three levels
# won in one move each: each reward window shows the briefing panel reaching the next
# step, up to step 3. Home shows the tray with the duck's step; a tap on it opens the
# event's window (the route, the duck on step 3, each step's bonuses); the play-level
# window shows the briefing panel with the step's bonuses. The next level starts with the
# step's two rockets and bomb on the board and its two extra moves counted up; won, its
# reward window shows the briefing panel reaching step 4, and home the tray shows it. On
# step 2 a level lost in its one move: declining the buy-moves offer shows the host's
# warning with the step's bonuses and the nothing a loss leaves; declined again, the duck
# goes back to the start, and the next home start's tray and window show step 0. Then
# the same with the pass's season running too.
# Usage: duck-event-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, a win did not raise the streak by one, or the loss did not
# drop it to the start.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" duck-event-shots "$@"

reach_home
hold_back_offers
edit_record DebugConsoleStorageData IsIgnoreEventDuckLevelCondition=true
# A run begun now in the week's window of the shipped record, its window already shown today.
dated_run DuckEventStateStorageData EventDuck '{"FirstStartCount": 1, "VictoryLevelCount": 0, "StreakProgress": 0,
  "LastTimeEventWindowLaunched": "now", "EventStartTime": "now", "EventFinishTime": "finish", "EventDateId": "date-id",
  "IsRunning": true, "LastTimeControllerInitialized": 0, "IsPausedDefeat": false, "CoreReservedStreakProgress": 0}'
streak() {
  saved_record DuckEventStateStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["StreakProgress"])'
}

# Three levels won in a row, each in its one move: the streak climbs a step a win.
levels="$(dirname "$0")/../tests/composition/levels"
level_before="$(saved_record PlayerProgressData | python3 -c 'import json, sys; print(json.load(sys.stdin)["Level"])')"
for win in 1 2 3; do
  run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" \
    --shot "$out/0$win-win-$win-step-reached.png@620" --expect "Choose how to go on@620" --tap 270,562@700 --frames 1000
  if [[ "$(streak)" != "$win" ]]; then
    echo "duck-event-shots: win $win left the streak at $(streak)" >&2
    exit 1
  fi
done

# The story level put back where the first session left it: the three levels it rose
# would bring the Parlor's event in front of the duck at home.
edit_record PlayerProgressData Level="$level_before"

# Home: the tray; tapped, the event's window; closed, the play button opens the
# play-level window with the briefing panel.
run --frames 900 --tap 270,702@213 --shot "$out/04-home-tray.png@420" --tap 70,255@430 \
  --shot "$out/05-window.png@560" --expect "Duck Tales@560" --tap 492,193@580 --tap 410,825@680 \
  --shot "$out/06-briefing.png@820" --expect "Level 3@820"

# The next level starts with step 3's bonuses placed; won, step 4.
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --shot "$out/07-bonus-on-board.png@190" \
  --shot "$out/08-won-step-reached.png@620" --tap 270,562@700 --frames 1000
won="$(streak)"
run --frames 600 --tap 270,702@213 --shot "$out/09-tray-after-win.png@420"

# Step 2 (a rocket and a bomb, no extra moves): the level is still lost in its one move,
# and the buy-moves offer declined.
edit_record DuckEventStateStorageData StreakProgress=2
run --play-level "$levels/lost_in_one_move.json" --moves "2,1,right" --tap 482,162@420 \
  --shot "$out/10-streak-warning.png@560" --expect "Out of moves!@560" --tap 482,162@600 --frames 800
lost="$(streak)"
run --frames 700 --tap 270,702@213 --shot "$out/11-tray-streak-lost.png@420" --tap 54,372@430 \
  --shot "$out/12-window-streak-lost.png@560" --expect "Duck Tales@560" --tap 492,193@580
echo "duck-event-shots: three wins to step 3, after the fourth win $won, after the loss $lost"
if [[ "$won" != 4 || "$lost" != 0 ]]; then
  echo "duck-event-shots: the win did not raise the streak to 4 ($won) or the loss did not drop it to 0 ($lost)" >&2
  exit 1
fi

# The pass's season running beside the duck: a won level's reward with the duck's panel,
# the pass's points, and the next level's pre-level window with the pass's briefing alone;
# home (the Parlor's window closed) with the duck's tray beside the column of the room's
# and the pass's icons, and the play-level window with the duck's briefing alone.
season_running
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --shot "$out/13-won-with-pass.png@620" \
  --tap 270,562@700 --shot "$out/14-pass-points.png@850" --expect "Pass points@850" \
  --shot "$out/15-next-level-with-pass.png@1100" --expect "Pass points at stake!@1100" --frames 1110
edit_record PlayerProgressData Level="$level_before"
run --frames 700 --tap 270,702@213 --tap 482,250@420 --shot "$out/16-home-with-pass.png@500" --tap 410,825@510 \
  --shot "$out/17-briefing-with-pass.png@670" --expect "Level 3@670"

check_log
echo "duck-event-shots: the event's record: $(saved_record DuckEventStateStorageData)"
echo "duck-event-shots: $(ls "$out"/*.png | wc -l) shots in $out"
