#!/usr/bin/env bash
# The combine offer in the game's window, by scripted input: a new player's first
# session up to home (the touches of shop-shots.sh), a few levels of progress written
# into the saved story progress (the shipped offer asks for more than three), then,
# started again on the same data folder, the offer's window opening by itself with the
# free part open behind a key and the paid parts locked; the free part taken and its
# goods confirmed; the window opened again from the HUD icon with the second part
# unlocking; the second part bought through the sandbox store and its goods confirmed;
# and the window once more, with the last part open.
# Usage: combine-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the two parts were not saved as bought. Under Xvfb when
# there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
# COMBINE_SEED_DATA=DIR starts from a copy of a data folder that has already reached
# home instead of playing the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" combine-shots "$@"

if [[ -n "${COMBINE_SEED_DATA:-}" ]]; then
  cp -r "$COMBINE_SEED_DATA" "$data"
  rm -f "$data"/*.lock
else
  # The first session to home.
  run --frames 3830 "${first_session[@]}"
fi
# A player a few levels further on.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'PlayerProgressData'").fetchone()
progress = json.loads(row[0]) if row else {}
progress["Level"] = max(progress.get("Level", 1), 5)
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('PlayerProgressData', ?)", (json.dumps(progress),))
store.commit()
PY

combine=(
  # Home again: the launch queue opens the combine offer by itself.
  --tap 270,702@213 --shot "$out/01-combine-offer-window.png@520"
  # The free first part: its goods are confirmed, a tap takes them.
  --tap 97,738@530 --shot "$out/02-free-part-confirmed.png@620"
  --tap 270,700@630 --shot "$out/03-home-with-combine-icon.png@720"
  # The HUD icon opens the window again: the first part bought, the second unlocking.
  --tap 490,263@730 --shot "$out/04-second-part-unlocked.png@790"
  # The second part through the sandbox store's dialog, then its goods confirmed.
  --tap 270,738@800 --shot "$out/05-store-dialog.png@840"
  --tap 270,522@850 --shot "$out/06-paid-part-confirmed.png@940"
  --tap 270,700@1010 --tap 490,263@1080 --shot "$out/07-third-part-next.png@1140"
)
run --frames 1150 "${combine[@]}"

check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
slots = record("CombineOffersStorage").get("PurchasedSlots", [])
if slots != [1, 2]:
    sys.exit("combine-shots: expected parts 1 and 2 saved as bought, found %s" % slots)
bought = [p["OfferID"] for p in record("PlayerPurchaseHistoryData").get("AllPurchases", [])]
if bought.count("combine_breakfast_1") != 1 or bought.count("combine_breakfast_2") != 1:
    sys.exit("combine-shots: expected one purchase of each of the two parts, found %s" % bought)
if record("SandboxStoreData").get("Transactions"):
    sys.exit("combine-shots: the sandbox store still holds an open purchase")
print("combine-shots: two parts bought and saved, none left open")
PY
echo "combine-shots: $(ls "$out"/*.png | wc -l) shots in $out"
