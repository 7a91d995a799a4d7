#!/usr/bin/env bash
# The train event at home, in the game's window: a new player's first session up to home;
# the saved story level is then moved past the train's opening level (10), the booster
# contest held back, and the game, started again on the same data folder, passes what a player this far meets first (the
# battle pass's opening, the room event's icon tutorial into the room's first visit, the
# special and combine offers and the room's start window, closed); then the train's run
# starts and its start window shows the run's countdown; its close button keeps the player
# home, where the train's icon counts down from the frame it appears, and the icon's tap shows the start window again.
# Usage: train-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or no run was saved. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" train-shots "$@"

reach_home
raise_level 11
hold_back_story_progress
hold_back_duck
hold_back_competition
# A season of the battle pass opens for a player this far: its opening is passed first.
run --frames 1300 --tap 270,702@213 --tap 458,132@700 --tap 270,660@810 --tap 504,86@1000
check_log
# The next start meets the room event, whose icon's tutorial leads into the room's first
# visit (the train waits behind it).
# The season opened above puts the pass's panel first in the left column, the room's
# icon below it.
run --frames 1500 "${room_first_visit[@]}"
check_log
# The start after it, past the special and combine offers (closed unbought) and the room's
# start window (closed), starts the train's run: its start window with the countdown; its
# close button keeps the player home, where the train's icon counts down. The icon's tap
# takes the player into the train's dining car: the first visit's tutorial, then the
# train's lives window, then the eight tables; the first table's briefing, and its Play
# into the train's level.
run --frames 2300 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 --tap 482,250@720 \
  --shot "$out/01-start-window.png@900" --expect "Diner Train@900" --tap 480,250@920 \
  --shot "$out/02a-home-train-icon-appears.png@933" --expect "8d+@933" \
  --shot "$out/02-home-train-icon.png@1100" --expect "Full@1100" \
  --tap 478,258@1110 --shot "$out/03-train-tutorial.png@1300" --expect "Dining Car@1300" --tap 270,480@1320 \
  --shot "$out/04-train-lives-window.png@1500" --expect "Train Lives@1500" --tap 452,317@1520 \
  --shot "$out/05-train-tables.png@1700" --expect "0%@1700" \
  --tap 145,340@1720 --shot "$out/06-train-briefing.png@1900" --expect "Level 1/8@1900" --tap 270,700@1920 \
  --shot "$out/07-train-level.png@2250" --expect "Moves@2250"
check_log
record="$(saved_record EventTrainStorageData)"
echo "train-shots: the train's record: $record"
if [[ "$record" != *'"IsStarted":true'* ]]; then
  echo "train-shots: no train run was saved" >&2
  exit 1
fi

# The train's saved run with FIELDS (a JSON object) laid over it, as the run stands after
# levels played: "now" in a value is the clock's moment, in ticks.
set_train() {
  python3 - "$data/prefs.db" "$clock" "$1" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'EventTrainStorageData'").fetchone()
record = json.loads(row[0]) if row else {}
now = datetime.datetime.fromisoformat(sys.argv[2]) - datetime.datetime(1, 1, 1)
ticks = (now.days * 86400 + now.seconds) * 10**7
for key, value in json.loads(sys.argv[3]).items():
    record[key] = ticks if value == "now" else value
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('EventTrainStorageData', ?)", (json.dumps(record),))
store.commit()
PY
}

# Back from the second table won: the table is served (in its cutscene Lily, by the next
# table, beams and wishes its guests a good meal in a bubble), the bar fills to 2 of 8 and
# the box standing there opens and pays.
set_train '{"Progress": 2, "LastAnimatedProgress": 1, "LastRewardedProgress": 0}'
run --frames 1950 --tap 270,702@213 --tap 482,193@620 --tap 500,223@820 --tap 478,258@1020 \
  --shot "$out/08-table-served.png@1140" --expect "Table served! Enjoy your meal!@1140" \
  --shot "$out/09-bar-filling.png@1350" --expect "25%@1350" \
  --shot "$out/10-box-paid.png@1500" --expect "Surprise!@1500" --tap 270,680@1560 \
  --shot "$out/11-box-content.png@1700" --expect "Your event reward.@1700" --tap 270,680@1720 \
  --shot "$out/12-box-claimed.png@1900" --expect "756@1900"
check_log
record="$(saved_record EventTrainStorageData)"
if [[ "$record" != *'"LastRewardedProgress":2'* || "$record" != *'"LastAnimatedProgress":2'* ]]; then
  echo "train-shots: the second table's box was not recorded as paid: $record" >&2
  exit 1
fi

# Back from a level lost with the last life, before the refill: the run starts again from
# its first table and the train's lives window shows the refill countdown.
set_train '{"Lives": 0, "LastLoseLiveTime": "now"}'
run --frames 1500 --tap 270,702@213 --tap 482,193@620 --tap 500,223@820 --tap 478,258@1020 \
  --shot "$out/13-lives-window-after-loss.png@1300" --expect "No lives left! They all come back in:@1300" \
  --tap 452,317@1320 --shot "$out/14-run-set-back.png@1480" --expect "0%@1480"
check_log
record="$(saved_record EventTrainStorageData)"
if [[ "$record" != *'"Progress":0'* ]]; then
  echo "train-shots: the run was not set back to its first table: $record" >&2
  exit 1
fi

# Back from the eighth table won: the run's end, every guest served and the play button
# leading home.
set_train '{"Lives": 5, "Progress": 8, "LastAnimatedProgress": 7, "LastRewardedProgress": 8}'
run --frames 1650 --tap 270,702@213 --tap 482,193@620 --tap 500,223@820 --tap 478,258@1020 \
  --shot "$out/15-run-end.png@1600" --expect "Done!@1600"
check_log
