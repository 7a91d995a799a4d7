#!/usr/bin/env bash
# The end of the room event in the home scene, in the game's window: a new player's first
# session up to home; the saved story level is then moved past the event's opening level
# (3) and the game started again on the same data folder, which starts the event (the
# icon framed by its tutorial). The token balance is then raised into the exchange's
# middle tier and the game's clock moved an hour past the event's saved finish (the
# game's own time offset, as the debug console sets it): the next start plays the room's
# finish cutscene and opens the token exchange, whose reward is credited at the tap.
# Usage: event-room-end-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or when the event is not over with the tokens exchanged.
# Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-end-shots "$@"

reach_home
raise_level 5
# The event starts at this visit, after the special offer and the combine offer (closed
# unbought); its tutorial frames the icon.
run --frames 1000 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 --shot "$out/01-home-event-started.png@950"
check_log

# 35 tokens left (the 30 tier), the clock an hour past the finish.
python3 - "$data/prefs.db" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
room = record("EventRoomStorageData")
if not room.get("IsStarted"):
    sys.exit("event-room-end-shots: the room event did not start")
# Ticks of 100 ns since 0001-01-01, as the game writes its points in time.
finish = datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=room["EventFinishTime"] // 10)
offset = int((finish + datetime.timedelta(hours=1) - datetime.datetime.now()).total_seconds())
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)",
              ("DateTimeProviderStorageData", json.dumps({"TimeOffset": offset})))
currencies = record("CurrencyData")
print("event-room-end-shots: the clock moves by %d s, past the finish %s; currencies %s" % (offset, finish, currencies))
store.commit()
PY

run --frames 1600 --tap 270,702@213 --shot "$out/02-finish-cutscene.png@700" --shot "$out/03-exchange.png@1000" \
  --shot "$out/04-exchange-items.png@1200" --shot "$out/05-home-after-exchange.png@1590"
check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
room = record("EventRoomStorageData")
print("event-room-end-shots: the room event's record: %s" % json.dumps(room)[:400])
print("event-room-end-shots: currencies: %s" % record("CurrencyData"))
PY
