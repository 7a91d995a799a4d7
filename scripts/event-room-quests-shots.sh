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
# The first start past the opening level starts the Parlor; its tutorial's frame on the
# icon leads into the room's first visit (start cutscene, tutor window).
run --frames 1500 "${room_first_visit[@]}"

# Quests 0 and 1 passed (their items are left as they were), quest 2 open, the bar at 2, and
# 20 tokens, the first visit's start cutscene seen: the curtains (8 tokens) bring the room to 3, where its first box stands.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def save(key, value):
    store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, json.dumps(value)))
room = record("EventRoomStorageData")
room.update(Progress=2, LastAnimatedProgress=2, QuestsPassed=[0, 1], OpenQuests=[{"Id": 2, "Task": 0}],
            IsShowedStartEventRoomCutScene=True)
save("EventRoomStorageData", room)
store.commit()
PY
set_tokens 20

# The start window's Play leads into the room: the curtains' bubble, its confirm window,
# Yes; the task's cutscene with its lines restores the curtains; the bar reaches the box at
# 3, whose coins the reward window pays; the room after with the next task's bubble.
run --frames 2200 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  --shot "$out/01-bubbles.png@1390" --expect "20%@1390" --tap 153,250@1400 \
  --shot "$out/02-confirm.png@1460" --expect "New curtains@1460" \
  --tap 365,640@1470 \
  --shot "$out/03-cutscene.png@1560" --expect "Look at these curtains, . They have seen better days.@1560" \
  --tap 270,800@1600 --shot "$out/04-cutscene-restored.png@1700" --expect "Much better!  approves.@1700" \
  --tap 270,800@1720 --shot "$out/05-box-reward.png@1850" --expect "x100@1850" --tap 270,680@1880 \
  --shot "$out/06-room-after.png@2190" --expect "30%@2190"
check_log
echo "event-room-quests-shots: the room event's record: $(saved_record EventRoomStorageData)"
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
room = record("EventRoomStorageData")
tokens = next((c["_quantity"] for c in record("CurrencyData")["_currencyItems"] if c["_type"] == 103), 0)
if room.get("Progress") != 3 or 2 not in room.get("QuestsPassed", []) or tokens != 12:
    sys.exit("event-room-quests-shots: expected the curtains paid once (progress 3, 12 tokens left), found progress %r, %d tokens"
             % (room.get("Progress"), tokens))
print("event-room-quests-shots: the curtains paid once: progress 3, 12 tokens left")
PY
