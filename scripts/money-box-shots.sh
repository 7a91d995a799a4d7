#!/usr/bin/env bash
# The money box in the game's window, by scripted input: a new player's first session up
# to home (the touches of shop-shots.sh); the saved story level is then moved past the
# box's opening level (30), the booster contest and the chain event held back, and a first start there opens the battle pass's season (its
# cutscene skipped, its begin window, both of its tutorials passed). The next start opens
# the box's first cycle: its window (no coins yet, the buy button greyed), its tutorial,
# and, the offers closed, its panel on the home screen; in the room event's room, the box's
# own panel and its window. With 260 coins in the box, 40
# short of its first milestone, a level won in one move shows, after its reward, the
# level's money box window counting the win's coins in; the next home start opens the
# window on the first milestone, its buy button buys the box through the sandbox store,
# and the confirm window shows the coins credited.
# Usage: money-box-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the won level put no coins into the box, or the box was
# not bought once with its coins credited once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" money-box-shots "$@"

reach_home
raise_level 31
hold_back_story_progress
hold_back_duck
hold_back_competition
hold_back_chain
# The season's first start: its cutscene skipped, its begin window, the main window's
# golden-pass tutorial, the offer's preview tutorial, back to the main window, closed.
run --frames 1700 --tap 270,702@213 --tap 270,702@500 --tap 456,130@700 --tap 270,660@920 \
  --tap 270,808@1060 --tap 270,730@1210 --tap 270,800@1360 --tap 270,800@1400 --tap 482,262@1510 --tap 507,192@1660

# The next start opens the box's first cycle: its window, its tutorial; closed, and the
# special and combine offers closed unbought, home shows the box's panel.
run --frames 1400 --tap 270,672@213 --tap 270,672@500 --shot "$out/01-cycle-start-window.png@800" --expect "Piggy Bank@800" \
  --tap 60,184@810 --shot "$out/02-tutorial.png@900" --expect "Every win pays x2@900" --tap 487,203@910 --tap 486,176@980 \
  --tap 482,193@1120 --tap 500,223@1240 --shot "$out/03-home-panel.png@1350"

# The room event's room, entered from its panel with the offers held back: its start
# cutscene skipped and its help closed, the room shows the running box's own panel, which
# opens the box's window there.
hold_back_offers
run --frames 1750 --tap 270,702@213 --tap 70,260@450 --tap 458,132@910 --tap 270,700@1110 \
  --shot "$out/04-room-panel.png@1400" --tap 478,258@1410 --shot "$out/05-room-window.png@1700" --expect "Piggy Bank@1700"

# 260 coins in the running box: a level won in one move counts its coins in.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'MoneyBoxStorageData'").fetchone()
box = json.loads(row[0]) if row else {}
if not box.get("IsStarted"):
    sys.exit("money-box-shots: the home start did not start the box: %s" % box)
box["AccumulatedMoney"] = 260
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('MoneyBoxStorageData', ?)", (json.dumps(box),))
store.commit()
PY
levels="$(dirname "$0")/../tests/composition/levels"
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --tap 270,562@560 \
  --shot "$out/06-level-coins-flying-in.png@590" --shot "$out/07-level-box-filled.png@700" --expect "Piggy Bank@700" --frames 900
filled="$(saved_record MoneyBoxStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["AccumulatedMoney"])')"
if [[ "$filled" -le 260 ]]; then
  echo "money-box-shots: the won level put no coins into the box ($filled)" >&2
  exit 1
fi
echo "money-box-shots: the won level filled the box from 260 to $filled coins"

# The next home start opens the window on the first milestone, its buy button lit; the
# sandbox store's dialog buys the box; the confirm window shows its coins credited.
coins() { balance 5; }
before="$(coins)"
run --frames 1200 --tap 270,672@213 --tap 270,672@500 --shot "$out/08-first-milestone.png@800" --expect "Piggy Bank@800" \
  --tap 270,738@810 --shot "$out/09-store-dialog.png@880" --expect "money_box_1@880" --tap 270,522@890 \
  --shot "$out/10-coins-credited.png@1000" --expect "Thank you!@1000" --tap 270,480@1060 --shot "$out/11-home-after.png@1180"
after="$(coins)"

check_log
check_bought_once money_box_1
if [[ "$after" -ne $((before + filled)) ]]; then
  echo "money-box-shots: $after coins after the purchase, expected $before + $filled" >&2
  exit 1
fi
echo "money-box-shots: the box was bought once and its $filled coins credited"
echo "money-box-shots: $(ls "$out"/*.png | wc -l) shots in $out"
