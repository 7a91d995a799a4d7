#!/usr/bin/env bash
# The money box in the game's window, by scripted input: a new player's first session up
# to home (the touches of shop-shots.sh); the saved story level is then moved past the
# box's opening level (30), and the game, started again, opens a new cycle with the box's
# window, its tutorial and the panel on the home screen; a level won fills the box, the
# level's window counting the coins in; on a copy of that save filled just short of the
# first milestone, the next win reaches it and the next home start opens the window on
# the milestone; its buy button buys the box through the sandbox store, the coins
# credited in the confirm window; and, in the room event's room, the box's panel.
# Usage: money-box-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or the box was not bought once with its coins credited.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" money-box-shots "$@"

reach_home
raise_level 31

# The next start opens a new cycle: the box's window (0 coins, the buy button greyed), its
# info button the tutorial, which steps back to the window; closed, and the special and
# combine offers a player this far meets closed unbought, home shows the box's panel.
run --frames 1000 --tap 270,702@213 --shot "$out/01-cycle-start-window.png@450" \
  --tap 60,184@460 --shot "$out/02-tutorial.png@540" --tap 487,203@550 --tap 486,176@620 \
  --tap 482,193@760 --tap 500,223@880 --shot "$out/03-home-panel.png@980"

# A level won in one move (the box started, 260 coins in it, 40 short of the first
# milestone): after its reward, the level's money box window counts the win's coins in.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'MoneyBoxStorageData'").fetchone()
if not row:
    sys.exit("money-box-shots: the home start saved no money box")
box = json.loads(row[0])
box["IsStarted"] = True
box["AccumulatedMoney"] = 260
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('MoneyBoxStorageData', ?)", (json.dumps(box),))
store.commit()
PY
levels="$(dirname "$0")/../tests/composition/levels"
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --tap 270,562@560 \
  --shot "$out/04-level-coins-flying-in.png@600" --shot "$out/05-level-box-filled.png@700" --frames 900
filled="$(saved_record MoneyBoxStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["AccumulatedMoney"])')"
if [[ "$filled" -le 260 ]]; then
  echo "money-box-shots: the won level put no coins into the box ($filled)" >&2
  exit 1
fi
echo "money-box-shots: the won level filled the box to $filled coins"

# The next home start opens the window on the first milestone, its buy button lit; the
# sandbox store's dialog buys the box, and the confirm window shows its coins credited.
coins_before="$(saved_record CurrencyData | python3 -c 'import json, sys; print(sum(i["_quantity"] for i in json.load(sys.stdin).get("_currencyItems", []) if i["_type"] == 5))')"
run --frames 900 --tap 270,702@213 --shot "$out/06-first-milestone.png@450" \
  --tap 270,738@460 --shot "$out/07-store-dialog.png@540" --tap 270,522@550 \
  --shot "$out/08-coins-credited.png@700" --tap 270,480@760 --shot "$out/09-home-after.png@880"

check_log
check_bought_once money_box_1
python3 - "$data/prefs.db" "$coins_before" "$filled" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
coins = sum(i["_quantity"] for i in record("CurrencyData").get("_currencyItems", []) if i["_type"] == 5)
before, box = int(sys.argv[2]), int(sys.argv[3])
if coins != before + box:
    sys.exit("money-box-shots: %d coins after the purchase, expected %d + %d" % (coins, before, box))
saved = record("MoneyBoxStorageData")
if not saved.get("IsPurchased") or saved.get("IsStarted"):
    sys.exit("money-box-shots: the box is not saved as bought: %s" % saved)
print("money-box-shots: the box was bought once and its %d coins credited" % box)
PY
echo "money-box-shots: $(ls "$out"/*.png | wc -l) shots in $out"
