#!/usr/bin/env bash
# The room completed, in the game's window: a new player's first session up to home, the
# saved story level moved past the event's opening level (3), and a home start that
# starts the running room (the Parlor). The saved record then holds the Parlor at its
# last quest, as the game writes it after nine tasks: quests 0 to 8 passed (their items
# redone, their clutter gone), the clock's quest open, the bar at 9 with both earlier
# boxes paid, and 50 tokens (20 for the clock, 30 left: the exchange's 30 tier).
# The next home start's start window leads into the room: the clock's bubble, Yes, its
# cutscene; the bar reaches 10, whose box the reward window pays, and the room stands
# completed with the player still in it. The save is checked: the Parlor FullCompleted
# (4), progress at the quest count, the clock paid once, its box once, the event's finish
# time now. The start after that ends the event at home without a cutscene and opens the
# exchange; its Claim credits the 30 tier once, and the event is over.
# Every run plays on the fixed 1/60 s frame, so the windows come at the same frames.
# Usage: event-room-complete-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or when the save does not hold what it should. Under Xvfb
# when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-complete-shots "$@"

reach_home
raise_level 5
run --frames 1500 "${room_first_visit[@]}"
check_log

python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def save(key, value):
    store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, json.dumps(value)))
room = record("EventRoomStorageData")
parlor = next((r for r in room.get("Rooms", []) if r.get("EventRoomId") == "Parlor"), None)
if not room.get("IsStarted") or parlor is None:
    sys.exit("event-room-complete-shots: the Parlor did not start: %s" % json.dumps(room)[:300])
# Quest n redoes the room's n-th item (its variant 1) and clears its n-th clutter, as its
# cutscene does; the clock (9) is left.
items = parlor["RoomItems"]
for n in range(9):
    items["Buildings"][n]["Variant"] = 1
    items["Garbage"][n]["IsVisible"] = False
room.update(Progress=9, LastAnimatedProgress=9, QuestsPassed=list(range(9)), OpenQuests=[{"Id": 9, "Task": 0}],
            IsShowedStartEventRoomCutScene=True)
save("EventRoomStorageData", room)
store.commit()
PY
set_tokens 50
before="$(saved_record CurrencyData)"

# The start window's Play leads into the room: the clock's bubble, its confirm window, Yes;
# the clock's cutscene with its two lines redoes the clock; the bar reaches the box at 10,
# which opens into the reward window, Claim; the room after, completed.
run --frames 2610 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  --shot "$out/01-last-bubble.png@1390" --expect "90%@1390" --tap 342,235@1400 \
  --shot "$out/02-confirm.png@1460" --expect "New clock@1460" \
  --tap 365,640@1470 \
  --shot "$out/03-cutscene.png@1560" --expect "Look at this clock, . It has seen better days.@1560" \
  --tap 270,800@1600 --shot "$out/04-cutscene-restored.png@1700" --expect "Much better!  approves.@1700" \
  --tap 270,800@1720 --shot "$out/05-last-box.png@1850" --expect "Surprise!@1850" --tap 270,680@1880 \
  --shot "$out/06-last-box-reward.png@2100" --expect "x500@2100" \
  --tap 270,680@2110 --shot "$out/07-room-completed.png@2600" --expect "Finished@2600"
check_log
python3 - "$data/prefs.db" "$before" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def balances(currencies):
    return {c["_type"]: c["_quantity"] for c in currencies.get("_currencyItems", [])}
before, after = balances(json.loads(sys.argv[2])), balances(record("CurrencyData"))
room = record("EventRoomStorageData")
problems = []
state = next((r.get("RoomState") for r in room.get("Rooms", []) if r.get("EventRoomId") == "Parlor"), None)
if state != 4:
    problems.append("the Parlor's saved state is %r, not 4" % state)
if room.get("Progress") != 10 or room.get("QuestsPassed") != list(range(10)) or room.get("OpenQuests"):
    problems.append("progress %r, passed %r, open %r: not all ten quests passed"
                    % (room.get("Progress"), room.get("QuestsPassed"), room.get("OpenQuests")))
if not room.get("IsStarted"):
    problems.append("the event was ended in the room; the home scene ends it")
# Ticks of 100 ns since 0001-01-01, as the game writes its points in time (no clock offset here).
finish = datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=room.get("EventFinishTime", 0) // 10)
if abs((datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"]) - finish).total_seconds()) > 600:
    problems.append("the event's finish time %s is not the moment of completion" % finish)
# The clock's 20 tokens once; the last box's 500 coins (5) and 2 of currency 6 once.
expected = dict(before)
expected[103] = before.get(103, 0) - 20
expected[5] = before.get(5, 0) + 500
expected[6] = before.get(6, 0) + 2
changed = {k: (before.get(k), after.get(k)) for k in set(before) | set(after) if after.get(k) != expected.get(k)}
if changed:
    problems.append("balances other than the clock's price and the last box (before, after): %s" % changed)
if record("RewardMemoryStorageData").get("RecordedRewards"):
    problems.append("the last box's reward is still recorded as being granted")
if problems:
    sys.exit("event-room-complete-shots: " + "; ".join(problems))
print("event-room-complete-shots: the Parlor completed (4) at progress 10, the clock paid once (30 tokens left), "
      "the last box once (500 coins, 2 of currency 6), the finish time %s" % finish)
PY
before="$(saved_record CurrencyData)"

# The next start: the offers closed; the completed room skips the finish cutscene and the
# exchange opens at once (its Claim answers once the window has settled); it credits the
# 30 tier.
run --frames 910 --tap 270,702@213 --tap 482,193@420 --tap 500,223@540 \
  --shot "$out/08-exchange.png@690" --expect "x150@690" --tap 270,678@700 \
  --shot "$out/09-home-after-exchange.png@900" --expect "Full@900"
check_log
# Kept completed for the journal (4).
check_room_exchanged 4 "$before"
