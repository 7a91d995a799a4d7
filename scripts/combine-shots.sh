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

reach_home "${COMBINE_SEED_DATA:-}"
# A player a few levels further on.
raise_level 5

combine=(
  # Home again: the launch queue shows the special offer a player this far meets (closed),
  # then opens the combine offer by itself.
  --tap 270,702@213 --tap 482,193@520 --shot "$out/01-combine-offer-window.png@640"
  # The free first part: its goods are confirmed, a tap takes them.
  --tap 97,738@650 --shot "$out/02-free-part-confirmed.png@740"
  --tap 270,700@750 --shot "$out/03-home-with-combine-icon.png@840"
  # The HUD icon opens the window again: the first part bought, the second unlocking.
  --tap 490,263@850 --shot "$out/04-second-part-unlocked.png@910"
  # The second part through the sandbox store's dialog, then its goods confirmed.
  --tap 270,738@920 --shot "$out/05-store-dialog.png@960"
  --tap 270,522@970 --shot "$out/06-paid-part-confirmed.png@1060"
  --tap 270,700@1130 --tap 490,263@1200 --shot "$out/07-third-part-next.png@1260"
)
run --frames 1270 "${combine[@]}"

check_log
check_bought_once combine_breakfast_1 combine_breakfast_2
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
slots = record("CombineOffersStorage").get("PurchasedSlots", [])
if slots != [1, 2]:
    sys.exit("combine-shots: expected parts 1 and 2 saved as bought, found %s" % slots)
print("combine-shots: parts 1 and 2 saved as bought")
PY
echo "combine-shots: $(ls "$out"/*.png | wc -l) shots in $out"
