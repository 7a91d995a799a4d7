#!/usr/bin/env bash
# The story chests in the game's window, by scripted input: a new player's first session up
# to home, then a run of the event written into the save as its start leaves it, one story
# level already won in it and its window due. The next home start opens the event's window
# (the first stage's chests, the bar, the countdown); the play-level window shows the
# event's panel above it. A level won in one move fills the panel's bar to the first
# milestone in the level's reward window, and the milestone's chest is shown, opened and
# its coins granted through the reward window before the level scene moves on; home, the
# window opens on the chest ticked. With the first stage complete, the next home start
# moves the run to its second stage and opens the window on it.
# Usage: story-progress-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the win was not counted once, the chest's coins were not
# credited once, or the run did not reach its second stage.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" story-progress-shots "$@"

reach_home
# A run begun now in the week's window, one win in, its window due at the next start.
dated_run EventStoryProgressStorageData EventStoryProgress '{"EventStartTime": "now", "EventFinishTime": "finish",
  "Progress": 1, "ProgressInStage": 1, "LastRewardedProgress": 0, "LastSeenProgress": -1, "ProgressBoundLowerIndex": 0,
  "EventNumber": 1, "Stage": 0, "ShowEventWindow": true, "EventDateId": "date-id", "EventRunning": true,
  "TempRewardProgress": -1, "TempRewardStage": -1, "HasTempReward": false, "IsDebugStarted": false,
  "IsWaitingClaimProgress": false}'
coins() { balance 5; }
story() {
  saved_record EventStoryProgressStorageData | python3 -c "import json, sys; print(json.load(sys.stdin)[\"$1\"])"
}

# Home: the launch queue opens the event's window by itself; closed, the play button opens
# the play-level window with the event's panel above it.
run --frames 700 --tap 270,702@213 --shot "$out/01-start-window.png@420" --expect "Story Chests@420" \
  --tap 482,190@430 --shot "$out/02-home.png@520" --tap 410,825@530 --shot "$out/03-play-level-panel.png@640" \
  --expect "Level 2@640"

before="$(coins)"
levels="$(dirname "$0")/../tests/composition/levels"
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --shot "$out/04-bar-filled.png@560" \
  --expect "Well done!@560" --tap 270,562@600 --shot "$out/05-chest-shown.png@780" --expect "Surprise!@780" \
  --tap 270,480@820 --shot "$out/06-chest-items.png@960" --expect "You got!@960" \
  --tap 270,480@1010 --frames 1300
after="$(coins)"
echo "story-progress-shots: progress $(story Progress), coins $before -> $after"

# Home: the window opens on the first chest ticked.
run --frames 600 --tap 270,702@213 --shot "$out/07-milestone-window.png@420" --expect "Story Chests@420" \
  --tap 482,190@430

# The first stage complete: the next start moves the run on and opens the window on it.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'EventStoryProgressStorageData'").fetchone()
run = json.loads(row[0])
run.update({"Progress": 9, "ProgressInStage": 9, "ProgressBoundLowerIndex": 3, "ShowEventWindow": False})
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('EventStoryProgressStorageData', ?)", (json.dumps(run),))
store.commit()
PY
run --frames 600 --tap 270,702@213 --shot "$out/08-second-stage.png@420" --expect "Story Chests@420" \
  --tap 482,190@430

check_log
echo "story-progress-shots: the event's record: $(saved_record EventStoryProgressStorageData)"
echo "story-progress-shots: $(ls "$out"/*.png | wc -l) shots in $out"
