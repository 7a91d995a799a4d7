#!/usr/bin/env bash
# The cloud save in the game's window, by scripted input on two data folders that share
# one local cloud folder (OUTDIR/diner-cloud): on the first, a player past the first
# levels signs in from the settings (the reward for connecting, then the settings'
# sign-out face); the second, connected on an earlier run with other progress, starts,
# finds the first's copy newer and asks which save to keep: the choice window, then the
# confirmation for the cloud copy; a third signs in from the home scene.
# Usage: sync-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Data folders OUTDIR/a and OUTDIR/b, the game's log OUTDIR/log.txt; fails when the log
# holds an error line or the first folder's save did not reach the cloud folder. Under
# Xvfb when there is no display.
set -euo pipefail
out="${1:?usage: sync-shots.sh OUTDIR [DINER]}"
diner="${2:-$(dirname "$0")/../build/src/diner}"
mkdir -p "$out"
rm -rf "$out/a" "$out/b" "$out/c" "$out/diner-cloud"
log="$out/log.txt"
: >"$log"

. "$(dirname "$0")/scripted-clock.sh"
run() {
  local data="$1"
  shift
  local args=(--data-dir "$data" --unpaced --clock "$clock" --check-layout "$@")
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  local rc=0
  "$(dirname "$0")/run-game.sh" "$diner" "${args[@]}" >>"$log" 2>&1 || rc=$?
  clock_after_run "$@"
  return $rc
}

# A data folder as an earlier run left it: the store made by a short start, then the
# given records written into it.
seed() {
  local data="$1"
  shift
  run "$data" --frames 3
  python3 - "$data/prefs.db" "$@" <<'PY'
import sqlite3, sys
store = sqlite3.connect(sys.argv[1])
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, value))
store.commit()
PY
}

seed "$out/a" 'PlayerProgressData={"Level": 3, "IsPlayedCore": true}'
seed "$out/b" 'PlayerProgressData={"Level": 5, "IsPlayedCore": true}' \
  'LocalSocialAccount={"userId":"local-player","signedIn":true}' \
  'DataSyncStorageData={"UserId":null,"LastSyncTick":0,"IsSyncEnabled":true,"LoggedInDevice":null,"IsRewardObtained":true,"IsSyncProcess":false,"IsAcceptPrivacySettings":true}'

# The first folder: Play, the journal closed, the daily treat collected, the special
# offer a player this far meets closed, the settings opened, Sign In, the connection
# reward claimed, the settings again.
run "$out/a" --frames 1760 --tap 270,702@213 --tap 502,128@620 --tap 270,722@770 --tap 482,193@960 \
  --tap 67,725@1060 --shot "$out/01-settings-sign-in.png@1140" --expect "Sign In@1140" --tap 270,605@1160 \
  --shot "$out/02-connection-reward.png@1300" --expect "Thanks for connecting your account!@1300" --tap 270,605@1500 --tap 67,725@1620 \
  --shot "$out/03-settings-sign-out.png@1750" --expect "Sign Out@1750"

python3 - "$out/a/prefs.db" "$out/diner-cloud" <<'PY'
import glob, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
coins = store.execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()[0]
entries = [json.load(open(f)) for f in glob.glob(sys.argv[2] + "/users/local-player/*.json")]
if not any(e.get("CurrencyData") == coins for e in entries):
    sys.exit("sync-shots: the first folder's save is not in the cloud folder")
print("sync-shots: the first folder's save is in the cloud folder")
PY

# The second folder: its start-up sync meets the first's newer copy and asks; the cloud
# side is pressed, and the confirmation waits for the typed word.
run "$out/b" --frames 420 --shot "$out/04-sync-choice.png@300" --expect "Choose Your Save@300" --tap 377,720@320 \
  --shot "$out/05-sync-confirm.png@410" --expect "Are You Sure?@410"

# A third folder signs in from the home settings while the cloud already holds copies:
# the account-connected notice, then (its OK pressed) the choice in the home scene.
seed "$out/c" 'PlayerProgressData={"Level": 4, "IsPlayedCore": true}'
# (Its special and combine offers closed first.)
run "$out/c" --frames 1600 --tap 270,702@213 --tap 502,128@620 --tap 270,722@770 --tap 482,193@960 \
  --tap 500,223@1060 --tap 67,725@1160 --tap 270,605@1260 --shot "$out/06-account-connected.png@1380" --expect "Account Connected@1380" \
  --tap 270,660@1400 --shot "$out/07-home-sync-choice.png@1590" --expect "Choose Your Save@1590"

if grep -E '^\[(error|exception)\]' "$log"; then
  echo "sync-shots: the game logged errors (see $log)" >&2
  exit 1
fi
echo "sync-shots: $(ls "$out"/*.png | wc -l) shots in $out"
