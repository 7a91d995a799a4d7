#!/usr/bin/env bash
# The money box in a level, in the game's window: a new player's first session up to home
# (the touches of shop-shots.sh); the save then holds a running box (the first cycle,
# 260 coins, 40 short of the first milestone), as a player past level 30 has it, and a
# level won in one move shows, after its reward, the level's money box window counting
# the win's coins in.
# Usage: money-box-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the won level put no coins into the box.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" money-box-shots "$@"

reach_home
python3 - "$data/prefs.db" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
ticks = (now - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
box = {"IsStarted": True, "AccumulatedMoney": 260, "FirstShowTime": ticks, "FirstStartCount": 1,
       "StartedCohortId": 0, "EventDateId": "FirstStart"}
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('MoneyBoxStorageData', ?)", (json.dumps(box),))
store.commit()
PY
levels="$(dirname "$0")/../tests/composition/levels"
run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --tap 270,562@560 \
  --shot "$out/01-level-coins-flying-in.png@590" --shot "$out/02-level-box-filled.png@700" --frames 900
check_log
filled="$(saved_record MoneyBoxStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["AccumulatedMoney"])')"
if [[ "$filled" -le 260 ]]; then
  echo "money-box-shots: the won level put no coins into the box ($filled)" >&2
  exit 1
fi
echo "money-box-shots: the won level filled the box from 260 to $filled coins"
echo "money-box-shots: $(ls "$out"/*.png | wc -l) shots in $out"
