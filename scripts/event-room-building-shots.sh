#!/usr/bin/env bash
# A room item's design changed in the room scene, in the game's window: a new player's
# first session up to home, the saved story level moved past the event's opening level,
# and a home start that starts the running room (the Parlor). The saved room is then given
# the wall's second design, as the wall's quest unlocks it, and the next start goes into
# the room through the start window. There a finger held on the wall fills the ring and
# opens its design window with both designs; the second is previewed on the wall and
# confirmed. Shots: the ring, the window with its slots, the other design chosen, the room
# after confirming; the saved room must hold the confirmed design.
# Needs the event's step (31) in the home launch queue (content/meta/events_launch.json).
# Usage: event-room-building-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-building-shots "$@"

if ! grep -q '"LauncherType": 31' "$(dirname "$0")/../content/meta/events_launch.json"; then
  echo "event-room-building-shots: the home launch queue has no room-event step (31) yet; nothing to show" >&2
  exit 0
fi
reach_home
raise_level 5
# The first home start past the opening level starts the Parlor; the offers are closed.
# The first start past the opening level starts the Parlor; its tutorial's frame on the
# icon leads into the room's first visit (start cutscene, tutor window).
run --frames 1500 "${room_first_visit[@]}"
# The wall's quest passed: its second design unlocked in the saved room, the room's start
# cutscene seen.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'EventRoomStorageData'").fetchone()
if not row:
    sys.exit("event-room-building-shots: the room event did not start")
record = json.loads(row[0])
record["IsShowedStartEventRoomCutScene"] = True
room = next(r for r in record["Rooms"] if r["EventRoomId"] == record["EventRoomId"])
variants = room["RoomItems"].setdefault("BuildingVariants", []) or []
room["RoomItems"]["BuildingVariants"] = variants
ROOM_WALL = 138  # saved as the item's number
wall = next((v for v in variants if v["Type"] == ROOM_WALL), None)
if wall is None:
    wall = {"Type": ROOM_WALL, "VariantProgress": []}
    variants.append(wall)
for index in (0, 1):
    if not any(p["VariantIndex"] == index for p in wall["VariantProgress"]):
        wall["VariantProgress"].append({"VariantIndex": index, "Progress": 0})
store.execute("UPDATE key_value SET value = ? WHERE key = 'EventRoomStorageData'", (json.dumps(record),))
store.commit()
PY
# The start window after the offers; Play goes into the room. There the wall is held
# until its window opens, the second design is tapped, then confirmed.
run --frames 1860 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  --shot "$out/01-room.png@1390" --expect "0%@1390" \
  --hold 120,300,1.2@1400 --shot "$out/02-long-press.png@1435" \
  --shot "$out/03-design-window.png@1540" --expect "Worn Wall@1540" \
  --tap 332,668@1550 --shot "$out/04-design-previewed.png@1600" --expect "Restored Wall@1600" \
  --tap 480,572@1610 --shot "$out/05-design-confirmed.png@1680" --expect "0%@1680" \
  --shot "$out/06-room-after.png@1850"
check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
record = json.loads(store.execute("SELECT value FROM key_value WHERE key = 'EventRoomStorageData'").fetchone()[0])
room = next(r for r in record["Rooms"] if r["EventRoomId"] == record["EventRoomId"])
wall = next((b for b in room["RoomItems"]["Buildings"] if b["Type"] == 138), None)
if not wall or wall["Variant"] != 1:
    sys.exit("event-room-building-shots: the wall's confirmed design was not saved: %s" % wall)
print("event-room-building-shots: the wall's second design saved")
PY
