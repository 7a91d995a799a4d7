#!/usr/bin/env bash
# The shovel in story level 20, in the game's window: a player at level 20 with three
# shovels, the level's obstacle windows closed; the shovel selected, its hint in a strip
# under the goals (the moves and goals in sight); a double ice knocked once (one layer
# left, its goal still open) and knocked again (broken, the ice goal one less). Then
# level 7 with the tongs and the hammer still locked: one lock tip at a time, gone after
# two seconds.
# Usage: tool-hint-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Fails when the log holds an error line.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" tool-hint-shots "$@"
level="$(dirname "$0")/../content/levels/QZ_20.json"

# A first start makes the store; then the player is at level 20 with three shovels.
run --play-level "$level" --frames 10
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'PlayerProgressData'").fetchone()
progress = json.loads(row[0]) if row else {}
progress["Level"] = 20
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('PlayerProgressData', ?)", (json.dumps(progress),))
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('CurrencyData', ?)",
              (json.dumps({"_currencyItems": [{"_type": 10, "_quantity": 3}]}),))
store.commit()
PY

shovel=151,824
double_ice=119,502
run --play-level "$level" --frames 1130 \
  --tap 270,660@200 --tap 270,660@300 --tap 270,660@420 --tap 270,660@540 --tap 270,660@660 \
  --shot "$out/01-level-20.png@690" \
  --tap $shovel@700 --shot "$out/02-shovel-hint.png@760" --expect "Tap a tile to knock it once.@760" \
  --tap $double_ice@780 --shot "$out/03-double-ice-knocked-once.png@900" \
  --tap $shovel@920 --tap $double_ice@1000 --shot "$out/04-double-ice-broken.png@1120"

# Level 7, where the tongs open at level 9 and the hammer at 12: the tongs' lock tip, then
# the hammer's, which takes the tongs' off; two seconds on, no tip is left.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'PlayerProgressData'").fetchone()
progress = json.loads(row[0]) if row else {}
progress["Level"] = 7
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('PlayerProgressData', ?)", (json.dumps(progress),))
store.commit()
PY
tongs=270,824 hammer=389,824
run --play-level "$(dirname "$0")/../content/levels/QZ_7.json" --frames 700 \
  --tap 270,660@200 --shot "$out/05-level-7.png@300" \
  --tap $tongs@320 --shot "$out/06-tongs-tip.png@350" --expect "Opens at level 9@350" \
  --tap $hammer@380 --shot "$out/07-hammer-tip.png@410" --expect "Opens at level 12@410" \
  --shot "$out/08-tips-gone.png@680" --expect "Moves@680"
check_log
echo "tool-hint-shots: $(ls "$out"/*.png | wc -l) shots in $out"
