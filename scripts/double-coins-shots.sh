#!/usr/bin/env bash
# The double-coins event in the game's window, by scripted input: a new player's first
# session up to home, then a double-coins run written into the save as its start writes it
# (two days from the run's clock, the window not yet shown). At the next home start the
# launch queue opens the event's window (the multiplier, the countdown); its button leads
# to the shop, whose coin packs show their coins doubled; the first pack is bought through
# the sandbox store's purchase dialog, the confirmation lists the doubled coins, and the
# coins are counted up. The game started again on the same folder grants nothing twice.
# The purchase history, the event's saved record and the coins are printed from the save.
# Usage: double-coins-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the pack was not saved as bought once, or its coins were not
# credited doubled exactly once. Under Xvfb when there is no display; DINER_UNPACED=1 runs
# the frames as fast as the machine allows. DOUBLE_COINS_SEED_DATA=DIR starts from a copy
# of a data folder that has already reached home instead of playing the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" double-coins-shots "$@"
content="$(dirname "$0")/../content"

reach_home "${DOUBLE_COINS_SEED_DATA:-}"
python3 - "$data/prefs.db" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def ticks(moment):
    return (moment - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
run = {"EventStartTime": ticks(now), "EventFinishTime": ticks(now + datetime.timedelta(days=2)),
       "LastTimeMetaWindowShowed": 0, "StartCount": 1, "PurchaseId": "", "AllPurchased": []}
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('EventDoubleCoinsStorageData', ?)", (json.dumps(run),))
store.commit()
PY
coins() { balance 5; }
before="$(coins)"

double=(
  # Home: the launch queue opens the event's window by itself.
  --tap 270,702@213 --shot "$out/01-event-window.png@560" --expect "Double Coins@560"
  # Its button closes it and opens the shop: the coin packs show their coins doubled.
  --tap 270,716@580 --shot "$out/02-shop-doubled.png@680" --expect "Shop@680"
  # The first coin pack's price asks the sandbox store.
  --tap 338,533@700 --shot "$out/03-store-dialog.png@740" --expect "coins_pack_1@740"
  # Bought: the confirmation lists the doubled coins, a tap takes them.
  --tap 270,522@750 --shot "$out/04-purchase-confirmed.png@840" --expect "Thank you!@840"
  --tap 270,700@860 --shot "$out/05-coins-counted.png@940"
  # The shop closed: home, the event's panel counting down.
  --tap 500,232@950 --shot "$out/06-home-panel.png@1010"
)
run --frames 1020 "${double[@]}"
# Again on the same folder: the window does not open again within a day, nothing is
# granted a second time.
run --frames 420 --tap 270,702@213 --shot "$out/07-after-restart.png@410"

check_log
check_bought_once coins_pack_1
echo "double-coins-shots: the purchase history: $(saved_record PlayerPurchaseHistoryData)"
echo "double-coins-shots: the event's record: $(saved_record EventDoubleCoinsStorageData)"
python3 - "$data/prefs.db" "$content" "$before" "$(coins)" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
offer = json.load(open(sys.argv[2] + "/config/defaults/OffersContent.json"))["coins_pack_1"]
pack = sum(i["_intField"] for i in offer["Items"] if i["_type"] == 5)
multiplier = json.load(open(sys.argv[2] + "/config/defaults/EventDoubleCoins.json"))["_coinMultiplier"]
before, after = int(sys.argv[3]), int(sys.argv[4])
print("double-coins-shots: coins %d -> %d for a pack of %d coins at x%d" % (before, after, pack, multiplier))
if after - before != pack * multiplier:
    sys.exit("double-coins-shots: the pack's coins were not credited doubled exactly once")
if "coins_pack_1" not in (record("EventDoubleCoinsStorageData").get("AllPurchased") or []):
    sys.exit("double-coins-shots: the event did not mark the pack as multiplied")
PY

echo "double-coins-shots: $(find "$out" -name '*.png' | wc -l) shots in $out"
