#!/usr/bin/env bash
# A new player's first day in German, by the touches of the whole-game test
# (first-day-touches.txt): the intro's skip button, the first level's tap to continue and
# reward, the daily treat, the Need Stars window and the day's box, each shot naming its
# German text and checking its layout.
# Usage: german-first-day-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails on a
# logged error.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" german-first-day-shots "$@"

# A player whose device speaks German: the saved settings hold the language before the
# first start.
mkdir -p "$data"
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
store.execute("CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)",
              ("GameSettingsData", json.dumps({"Language": "German"})))
store.commit()
PY

read_touches "$(dirname "$0")/first-day-touches.txt"
shots=(--shot "$out/01-intro-skip.png@205" --expect "Überspringen@205")
moment_shot 02-tap-to-continue "level 1 tap to continue" 22 --expect "Tippe, um fortzufahren"
moment_shot 03-level-reward "level 1 reward" 22 --expect "Gut gemacht!"
moment_shot 04-daily-treat "day progress 1" 133 --expect "Tagesgeschenk"
moment_shot 05-not-enough-stars "not enough stars" 20 --expect "Sterne fehlen"
moment_shot 06-day-box "day box reward window" 56 --expect "Zum Öffnen tippen"
run --frames $((moment["day box reward window"] + 60)) "${first[@]}" "${shots[@]}"
check_log
