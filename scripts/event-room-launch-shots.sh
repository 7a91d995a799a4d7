#!/usr/bin/env bash
# The room scene's start in the game's window: a new player's first session up to home,
# the saved story level moved past the event's opening level, and home starts that start
# the running room (the Parlor) and show its start window, whose Play leads into the room.
# The first visit plays the room's start cutscene, then the tutor window; the room then
# shows its countdown. Then the event's time is made over with tokens that still pay a
# task: the home scene sends the player back into the room, whose countdown shows the
# end, and the home button asks first whether to spend the tokens.
# Needs the event's step (31) in the home launch queue (content/meta/events_launch.json).
# Usage: event-room-launch-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-launch-shots "$@"

if ! grep -q '"LauncherType": 31' "$(dirname "$0")/../content/meta/events_launch.json"; then
  echo "event-room-launch-shots: the home launch queue has no room-event step (31) yet; nothing to show" >&2
  exit 0
fi
reach_home
raise_level 5
# The first home start past the opening level starts the Parlor; the offers are closed.
run --frames 1000 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820
# The next one shows the start window after the offers; Play goes into the room, where the
# start cutscene's lines are tapped on and the tutor window is closed with a tap.
run --frames 2000 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  SHOTS_FIRST_VISIT
check_log
# The event's time is over while the tokens still pay the room's open task.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def save(key, value):
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", (key, json.dumps(value)))
room = record("EventRoomStorageData")
if not room.get("IsShowedStartEventRoomCutScene"):
    sys.exit("event-room-launch-shots: the room's start cutscene was not recorded as shown")
if not room.get("OpenQuests"):
    sys.exit("event-room-launch-shots: the room has no open quest")
room["EventFinishTime"] = 637134336000000000  # 2020-01-01
save("EventRoomStorageData", room)
currency = record("CurrencyData")
items = [c for c in currency.get("_currencyItems", []) if c["_type"] != 103]
currency["_currencyItems"] = items + [{"_type": 103, "_quantity": 60}]
save("CurrencyData", currency)
store.commit()
PY
run --frames 1400 --tap 270,702@213 SHOTS_TIME_OVER
check_log
echo "event-room-launch-shots: the room event's record: $(saved_record EventRoomStorageData)"
