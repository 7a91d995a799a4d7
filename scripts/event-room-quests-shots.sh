#!/usr/bin/env bash
# A room task paid in the game's window: a new player's first session up to home, the
# saved story level moved past the event's opening level, and a home start that starts
# the running room (the Parlor). The saved record then has the Parlor's first two quests
# passed (their items restored, their clutter gone) and tokens to spend, so the next
# task's box is due. The next home start shows the start window, whose Play leads into
# the room. Shots: the quest bubbles over the room with the progress bar, the quest
# confirm window, the task's cutscene redecorating the room, the bar's box paid in the
# reward window, and the room after.
# Needs the event's step (31) in the home launch queue (content/meta/events_launch.json).
# Usage: event-room-quests-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-quests-shots "$@"

if ! grep -q '"LauncherType": 31' "$(dirname "$0")/../content/meta/events_launch.json"; then
  echo "event-room-quests-shots: the home launch queue has no room-event step (31) yet; nothing to show" >&2
  exit 0
fi
reach_home
raise_level 5
# The first home start past the opening level starts the Parlor; the offers are closed.
run --frames 1000 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820

# Quests 0 and 1 passed as their cutscenes leave them, quest 2 open, the bar at 2, and
# 20 tokens: the curtains (8 tokens) bring the room to 3, where its first box stands.
python3 - "$data/prefs.db" "$(dirname "$0")/../content/events/room/parlor/cutscenes" <<'PY'
import json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def save(key, value):
    store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, json.dumps(value)))
room = record("EventRoomStorageData")
parlor = next(r for r in room["Rooms"] if r["EventRoomId"] == "Parlor")
items = parlor["RoomItems"]
for name in ("wall", "floor"):
    with open(os.path.join(sys.argv[2], name + ".json")) as f:
        for node in json.load(f)["nodes"]:
            data = node.get("data", {})
            if node["type"] == "SetObjectVariantNode":
                for b in items["Buildings"]:
                    if b["BuildingId"] == data["BuildSlot"]:
                        b["Variant"] = data["Variant"]
            elif node["type"] == "HideGarbageNode":
                for g in items["Garbages"]:
                    if g["Id"] == data["Index"]:
                        g["IsVisible"] = False
room.update(Progress=2, LastAnimatedProgress=2, QuestsPassed=[0, 1], OpenQuests=[{"Id": 2, "Task": 0}])
save("EventRoomStorageData", room)
store.commit()
PY

# The start window's Play leads into the room; a bubble, Yes, the cutscene's lines, the
# box's reward collected.
run --frames 2400 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  --shot "$out/01-bubbles.png@1390"
check_log
echo "event-room-quests-shots: the room event's record: $(saved_record EventRoomStorageData)"
