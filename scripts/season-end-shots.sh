#!/usr/bin/env bash
# A battle-pass season met in its last seconds, by scripted input: a new player's first
# session up to home, the saved story level moved past the pass's opening level (5); the
# game then started ten seconds before the winter season's finish (a fixed clock): the
# season opens with its cutscene, whose time has run out by then; its opening is presented
# to its end all the same (the begin window, with no time of its own, and the main window),
# but nothing of it is sold (no golden-pass tutorial, no golden-pass button, no shop
# tile); the season ends at once with its cutscene and end
# window; and started again the next day, the spring season opens as a new one with its
# begin window, the golden-pass tutorial on its main window and its tile in the shop; and
# a shop left open across the winter season's finish, whose golden tile's place the
# starter bundle takes.
# Usage: season-end-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when the
# log holds an error line, when the ended season was sold or when a season did not go
# its way. Under Xvfb when there is no display; DINER_UNPACED=1 runs the frames as fast as
# the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" season-end-shots "$@"

# The first session a few minutes before, on the same day: no new day's treat between.
clock="2027-01-31T23:50:00"
export DINER_CLOCK="$clock"
reach_home
raise_level 7
hold_back_story_progress
hold_back_duck
hold_back_competition
hold_back_chain
hold_back_offers
# The same player, kept apart for the sale met across the season's end and for the shop
# left open across it (last below).
cp -r "$data" "$out/data-late-sale"
cp -r "$data" "$out/data-shop-open"

# Ten seconds before the winter season's finish (content/config/defaults/BattlePass.json).
clock="2027-01-31T23:59:50"
export DINER_CLOCK="$clock"
last=(
  # Play; the season's opening cutscene, its host's line read on...
  --tap 270,702@213 --shot "$out/01-opening-last-seconds.png@580" --expect "Redorev@580" --tap 270,718@610
  # ...and, its time run out, the begin window all the same; then the main window, with no
  # golden-pass button and no tutorial to buy one.
  --shot "$out/02-begin-window-time-up.png@800" --expect "Diner Pass@800" --tap 270,660@810
  --shot "$out/03-main-window-time-up.png@950" --expect "Free@950"
  # Closed; the coins' "+" opens the shop, which sells no golden track of the ended season.
  --tap 507,192@960 --tap 490,80@1010 --shot "$out/04-shop-time-up.png@1100" --expect "Shop@1100"
  --tap 500,232@1110)
run --frames 1200 "${last[@]}"
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'BattlePassStorageData'").fetchone()
season = json.loads(row[0])
if season.get("SeasonId") != "diner_winter" or season.get("IsPremiumPassActive"):
    sys.exit("season-end-shots: the winter season did not run unsold in its last seconds: %s" % season)
PY

# The next day: the day's treat, then the winter season's end: its ending cutscene, its end
# window, the reward reached and not claimed, and the season closed.
clock="2027-02-01T12:00:00"
export DINER_CLOCK="$clock"
after=(--tap 270,702@213 --tap 270,718@400
  --shot "$out/05-ending-cutscene.png@540" --expect "The winter season is over. Let's collect what you reached!@540"
  --tap 270,800@560 --shot "$out/06-end-window.png@700" --expect "Season over@700"
  --tap 270,660@800 --shot "$out/07-season-reward.png@900" --expect "Season reward unlocked!@900"
  --tap 270,680@950 --tap 270,680@990 --shot "$out/08-season-closed.png@1200" --expect "Full@1200")
run --frames 1210 "${after[@]}"

# Started again: the spring season opens as a new one, its golden pass on sale with the
# tutorial that points at it.
spring=(--tap 270,702@213 --shot "$out/09-spring-opening.png@580" --expect "Redorev@580"
  --tap 270,800@600 --tap 270,800@640 --tap 270,800@700
  --shot "$out/10-spring-begin-window.png@800" --expect "Diner Pass@800"
  --tap 270,660@810 --shot "$out/11-spring-main-window.png@950" --expect "Free@950")
run --frames 960 "${spring[@]}"
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
season = record("BattlePassStorageData")
if season.get("SeasonId") != "diner_spring" or not season.get("IsRunning"):
    sys.exit("season-end-shots: the spring season did not start: %s" % season)
history = record("PlayerPurchaseHistoryData")
if history and "AllPurchases" not in history:
    sys.exit("season-end-shots: the purchase history reads no purchase list: %s" % history)
if record("SandboxStoreData").get("Transactions") or history.get("AllPurchases"):
    sys.exit("season-end-shots: something was bought")
print("season-end-shots: winter ran out unsold and closed; spring opened")
PY
# Forty seconds before the winter season's finish, on the copy kept from the first session:
# the season opens and the launch queue opens the extension's offer; its price is tapped in
# the season's last second, the store's dialog stays open across the finish (the season's
# end waits behind it) and Buy is tapped two seconds after it: the purchase is refused and
# refunded, the player told so, and the season not lengthened.
data="$out/data-late-sale"
clock="2027-01-31T23:59:20"
export DINER_CLOCK="$clock"
late=(--tap 270,702@213 --tap 270,800@600 --tap 270,800@640 --tap 270,800@700 --tap 270,660@810 --tap 507,192@1210
  --shot "$out/12-late-sale-open.png@1300" --expect "Extra Time@1300" --expect "\$2.99@1300"
  --tap 270,712@2340 --shot "$out/13-late-sale-store-past-finish.png@2500" --expect "extend_pass_3d@2500"
  --tap 270,522@2520 --shot "$out/14-late-sale-refused.png@2620" --expect "Purchase Cancelled@2620")
run --frames 2630 "${late[@]}"
python3 - "$(saved_record BattlePassStorageData)" "$(saved_record SandboxStoreData)" \
  "$(saved_record PlayerPurchaseHistoryData)" <<'PY'
import json, sys
season, store, history = (json.loads(text) for text in sys.argv[1:4])
if history and "AllPurchases" not in history:
    sys.exit("season-end-shots: the purchase history reads no purchase list: %s" % history)
if season.get("FinishDateTime", "").replace("T", " ")[:19] != "2027-02-01 00:00:00" or season.get("PointsModifier", 1) != 1:
    sys.exit("season-end-shots: the ended season took time or points: %s" % season)
if store.get("Transactions") or history.get("AllPurchases"):
    sys.exit("season-end-shots: the sale after the season's end was granted or left open")
print("season-end-shots: the extension tapped after the season's end was refused")
PY
# Fifteen seconds before the finish, the season running with its opening behind, on the
# other copy: the shop opened from the coins' "+" sells the golden pass beside the coin
# packs; at the finish its tile goes and the starter bundle takes its place, in the same
# showing of the shop, reported once.
data="$out/data-shop-open"
clock="2027-01-31T23:59:45"
export DINER_CLOCK="$clock"
season_running
shop_open=(--tap 270,702@213 --tap 482,193@420 --tap 497,80@480
  --shot "$out/15-shop-before-finish.png@600" --expect "Golden pass@600"
  --shot "$out/16-shop-after-finish.png@1000" --expect "Starter Basket@1000")
run --frames 1010 "${shop_open[@]}"
python3 - "$data/analytics_events.jsonl" <<'PY'
import json, sys
shown = [e for e in map(json.loads, open(sys.argv[1])) if e.get("event") == "ShopWindow"]
if len(shown) != 1:
    sys.exit("season-end-shots: the shop open across the finish was reported %d times, not once" % len(shown))
print("season-end-shots: the shop open across the finish filled the golden tile's place, reported once")
PY
check_log
echo "season-end-shots: $(ls "$out"/*.png | wc -l) shots in $out"
