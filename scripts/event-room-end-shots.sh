#!/usr/bin/env bash
# The end of the room event, in the game's window: a new player's first session up to
# home; the saved story level is then moved past the event's opening level (3) and the
# game started again on the same data folder, which starts the event; its tutorial frames
# the icon, whose tap leads into the room's first visit (start cutscene and tutor window,
# which open the room's quests). The token balance is then set to 35 (the exchange's
# 30 tier, enough for the cheapest open task) and the game's clock moved an hour past the
# event's saved finish (the game's own time offset, as the debug console sets it).
# The next start comes back after a month: it shows the daily treat and the missed-day
# reward, then the special and combine offers (closed unbought), then the room's
# pre-finish cutscene, which sends the player into the room to spend the tokens; there
# the home button opens the time-over alert, and the run ends with it up. The start after
# that plays the finish cutscene at home and opens the token exchange; its Claim credits
# the tier's reward. The save is then checked: the event over, the room saved, the
# tokens exchanged once for the tier's items and no other balance changed.
# Every run plays on the fixed 1/60 s frame: the windows on the way come at the same
# frames on every run (only the offers' wall-clock countdowns differ).
# Usage: event-room-end-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or when the save does not show the event ended with the
# tokens exchanged once. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-end-shots "$@"

reach_home
raise_level 5
# The event starts at this visit, after the special and combine offers (closed unbought);
# its tutorial frames the icon, whose tap enters the room: the start cutscene's three
# lines are tapped on and the tutor window closed.
run --frames 1500 "${room_first_visit[@]}" \
  --shot "$out/01-home-tutorial-frames-the-icon.png@690" --expect "Your own room is waiting: tap here to restore it!@690"
check_log

python3 - "$data/prefs.db" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def save(key, value):
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", (key, json.dumps(value)))
room = record("EventRoomStorageData")
if not room.get("IsStarted") or not room.get("OpenQuests"):
    sys.exit("event-room-end-shots: the room event did not start with open quests: %s" % json.dumps(room)[:300])
# Ticks of 100 ns since 0001-01-01, as the game writes its points in time.
finish = datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=room["EventFinishTime"] // 10)
offset = int((finish + datetime.timedelta(hours=1) - datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])).total_seconds())
save("DateTimeProviderStorageData", {"TimeOffset": offset})
store.commit()
print("event-room-end-shots: 35 tokens; the clock moves by %d s, an hour past the finish %s" % (offset, finish))
PY
set_tokens 35

# The daily treat's Collect, the missed-day reward's Claim, the offers closed; the
# pre-finish cutscene's two lines, the room; its home button opens the alert.
run --frames 1620 --tap 270,702@213 --tap 270,720@560 --tap 270,678@720 --tap 482,193@900 --tap 500,223@1060 \
  --shot "$out/02-pre-finish-cutscene.png@1170" --expect "The time is up, ... but you still have tokens to spare!@1170" \
  --tap 270,840@1180 --tap 270,840@1280 \
  --shot "$out/03-room-time-over.png@1490" --expect "Finished@1490" --tap 92,150@1500 \
  --shot "$out/04-alert.png@1610" --expect "Time's up!@1610"
check_log
if ! saved_record EventRoomStorageData | python3 -c 'import json, sys; sys.exit(not json.load(sys.stdin).get("IsShowedPreFinishCutScene"))'; then
  echo "event-room-end-shots: the pre-finish cutscene was not recorded as shown" >&2
  exit 1
fi
before="$(saved_record CurrencyData)"

# The next start: the offers closed, the finish cutscene's two lines, the exchange.
run --frames 1300 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 \
  --shot "$out/05-finish-cutscene.png@750" --expect "Time's up for Aunt May's parlor. Thank you for all your help, !@750" \
  --tap 270,840@760 --tap 270,840@860 \
  --shot "$out/06-exchange.png@1090" --expect "x150@1090" --tap 270,678@1100 \
  --shot "$out/07-home-after-exchange.png@1290" --expect "1 406@1290"
check_log
# No task paid: the room is not kept for the journal (2).
check_room_exchanged 2 "$before"
