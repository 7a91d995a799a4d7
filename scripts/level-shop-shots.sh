#!/usr/bin/env bash
# The shop of a story level in the game's window, by scripted input: a new player's first
# session up to home (the touches of shop-shots.sh); the saved story progress then moved on
# to level 26 (five moves), with the starter offer running and a season of the battle pass
# running without its golden pass, both written into the save as their starts write it
# (the season's tutorials passed). Level 26 is played by the game's own move search on a
# fixed seed until its moves run out; "Play on" costs more coins than the player has, so it
# opens the shop: the running special offer beside the golden pass's tile, the offer
# bought through the sandbox store's purchase dialog, the confirmation and the coins
# counted up, and, the shop closed, the out-of-moves window again with the coins to play on.
# Usage: level-shop-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the offer was not saved as bought exactly once with its
# goods, or its buy cooldown does not hold the offers' slot closed. Under Xvfb when there
# is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
# LEVEL_SHOP_SEED_DATA=DIR starts from a copy of a data folder that has already reached
# home instead of playing the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" level-shop-shots "$@"
content="$(dirname "$0")/../content"

reach_home "${LEVEL_SHOP_SEED_DATA:-}"
raise_level 26
hold_back_story_progress
hold_back_duck
hold_back_chain
# A player this far has started at home since the later backgrounds' pack fell due: one
# start there, left alone, downloads it, so the level shows its picture.
run --frames 300
# The season whose dates hold the runs' clock (or, when none does, the first, with the game's clock
# moved into it) and the starter offer started now in slot 0, as the scheduler starts it.
season_running
python3 - "$data/prefs.db" "$content" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def ticks(moment):
    return (moment - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
row = store.execute("SELECT value FROM key_value WHERE key = 'DateTimeProviderStorageData'").fetchone()
offset = json.loads(row[0]).get("TimeOffset", 0) if row else 0
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
offers = json.load(open(sys.argv[2] + "/config/defaults/SpecialOffers.json"))
offer = dict(next(o for o in offers if o["OfferID"] == "STARTER_OFFER"), Slot=0, IsBlockClose=False)
shown = now + datetime.timedelta(seconds=offset)
closed = shown + datetime.timedelta(hours=offer["Duration"] + offer["CooldownNonBuy"])
state = {"History": [{"ShowTime": ticks(shown), "OfferID": offer["OfferID"], "Slot": 0}], "CurrentFullOffers": [offer],
         "SpecialOfferSlotCooldownData": [{"Slot": 0, "NextOfferShowTime": ticks(closed)}]}
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("SpeciaOffersStateData", json.dumps(state)))
store.commit()
PY
balances() {
  python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()
items = {i["_type"]: i["_quantity"] for i in json.loads(row[0])["_currencyItems"]} if row else {}
print(" ".join(str(items.get(t, 0)) for t in (5, 7, 8)))
PY
}
read -r coins rockets bombs <<<"$(balances)"

shop=(
  # The level's board, then its moves run out: the out-of-moves window, with the golden
  # pass offered beside it.
  --shot "$out/01-level-board.png@420" --shot "$out/02-out-of-moves.png@980" --expect "Out of moves!@980"
  # "Play on" costs more than the coins saved: the shop opens on its compact panel, the
  # golden pass's tile and the running special offer first; the coin packs follow them
  # and a swipe brings them in.
  --tap 270,752@1000 --shot "$out/03-shop-offer-and-pass.png@1060" --expect "Golden pass@1060"
  --swipe 450,550,100,550@1070 --shot "$out/04-shop-coin-packs.png@1120"
  # Swiped back, the offer's price asks the sandbox store.
  --swipe 100,550,450,550@1130 --tap 398,804@1180 --shot "$out/05-store-dialog.png@1220" --expect "special_offer_starter@1220"
  # Bought: the confirmation lists the coins and the boosters, a tap takes them.
  --tap 270,522@1230 --shot "$out/06-purchase-confirmed.png@1320" --expect "Thank you!@1320"
  --tap 270,700@1340 --shot "$out/07-coins-counted.png@1430" --expect "Out of moves!@1430"
  # The confirmation gives way to the out-of-moves window, whose "Play on" the coins now pay.
  --tap 270,752@1440 --shot "$out/08-moves-bought.png@1530"
)
run --play-level "$content/levels/QZ_26.json" --seed 12 --autoplay --frames 1540 "${shop[@]}"

check_log
check_bought_once STARTER_OFFER
python3 - "$data/prefs.db" "$content" "$coins" "$rockets" "$bombs" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
offer = next(o for o in json.load(open(sys.argv[2] + "/config/defaults/SpecialOffers.json")) if o["OfferID"] == "STARTER_OFFER")
before = dict(zip((5, 7, 8), map(int, sys.argv[3:6])))
balances = {i["_type"]: i["_quantity"] for i in record("CurrencyData")["_currencyItems"]}
# The coins: the offer's, less the first five moves bought with them afterwards.
moves_price = json.load(open(sys.argv[2] + "/config/defaults/BuyMoves.json"))[0]["Price"]
for item in offer["Items"]:
    expected = item["_intField"] - (moves_price if item["_type"] == 5 else 0)
    got = balances.get(item["_type"], 0) - before[item["_type"]]
    if got != expected:
        sys.exit("level-shop-shots: currency %d moved by %d, not %d" % (item["_type"], got, expected))
state = record("SpeciaOffersStateData")
if state.get("CurrentFullOffers"):
    sys.exit("level-shop-shots: the bought offer still runs")
# The purchase's buy cooldown holds slot 0 closed from the moment of the purchase on.
bought = record("PlayerPurchaseHistoryData")["AllPurchases"][-1]
slot = {s["Slot"]: s["NextOfferShowTime"] for s in state.get("SpecialOfferSlotCooldownData", [])}
cooldown = offer["CooldownBuy"] * 3600 * 10**7
if slot.get(0, 0) < bought["Time"] + cooldown - 60 * 10**7:
    sys.exit("level-shop-shots: slot 0 opens at %s, before the offer's buy cooldown ends" % slot.get(0))
print("level-shop-shots: the offer's goods credited once, the offer ended, slot 0 closed for %d h" % offer["CooldownBuy"])
PY
echo "level-shop-shots: $(ls "$out"/*.png | wc -l) shots in $out"
