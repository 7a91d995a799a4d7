#!/usr/bin/env bash
# A special offer in the game's window, by scripted input: a new player's first session up
# to home (the touches of shop-shots.sh), the progress moved past the offer's level, then,
# started again on the same data folder, the offer's window opening by its schedule with
# its price, old price, discount and countdown, its icon on the side panel once closed,
# its tile in the shop, the icon opening it again, the offer bought through the sandbox store and its coins
# counted up.
# Usage: offer-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the purchase was not saved exactly once. Under Xvfb when
# there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
# OFFER_SEED_DATA=DIR starts from a copy of a data folder that has already reached home
# instead of playing the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" offer-shots "$@"

reach_home "${OFFER_SEED_DATA:-}"
# The starter offer waits for a player past level 2: the saved progress moves on to level 3.
raise_level 3
offer=(
  # The start screen's Play; home opens the offer's window by its schedule.
  --tap 270,702@213 --shot "$out/01-offer-window.png@520" --expect "Special Offer@520"
  # Closed: its icon counts down on the side panel.
  --tap 482,193@530 --shot "$out/02-side-panel-icon.png@600"
  # The coins counter's "+" opens the shop with the running offer's tile first.
  --tap 490,80@610 --shot "$out/03-shop-with-offer.png@660" --expect "Shop@660"
  # Closed; the icon opens the window again; its buy button asks the sandbox store.
  --tap 500,232@670 --tap 480,262@720 --shot "$out/04-offer-window-again.png@770" --expect "Special Offer@770"
  --tap 270,635@780 --shot "$out/05-store-dialog.png@830" --expect "special_offer_starter@830"
  # Bought: the confirmation lists the coins and the boosters, a tap takes them.
  --tap 270,522@840 --shot "$out/06-purchase-confirmed.png@940" --expect "Thank you!@940"
  --tap 270,700@960 --shot "$out/07-coins-counted.png@1060"
)
run --frames 1070 "${offer[@]}"

check_log
check_bought_once STARTER_OFFER
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
if record("SpeciaOffersStateData").get("CurrentFullOffers"):
    sys.exit("offer-shots: the bought offer still runs")
print("offer-shots: the bought offer ended")
PY
echo "offer-shots: $(ls "$out"/*.png | wc -l) shots in $out"
