#!/usr/bin/env bash
# The rewarded video in the game's window, by scripted input: a new player's first
# session up to home (the touches of shop-shots.sh), then, started again on the same data
# folder, the journal with the video item last in its list, the house clip playing full
# screen, the reward window it opens once played to its end, and the coins counted up.
# Usage: ads-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the view was not saved once. Under Xvfb when there is no
# display; DINER_UNPACED=1 runs the frames as fast as the machine allows. ADS_SEED_DATA=DIR
# starts from a copy of a data folder that has already reached home instead of playing
# the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" ads-shots "$@"

reach_home "${ADS_SEED_DATA:-}"
before=$(saved_record CurrencyData)

ads=(
  # Home again (a daily treat, when one is due, collected); the journal button opens the
  # journal with the video item last.
  --tap 270,702@213 --tap 270,722@440 --tap 67,830@620 --shot "$out/01-journal-video-item.png@700"
  # Its Watch button plays the house clip over the whole screen.
  --tap 410,655@710 --shot "$out/02-video-playing.png@800"
  # Played to its end (3 s): the reward window with the first entry's coins.
  --shot "$out/03-reward-window.png@1000"
  # A tap takes the reward: the coins fly to the counter, which counts up.
  --tap 270,700@1010 --tap 270,700@1040 --shot "$out/04-coins-counted.png@1170"
)
run --frames 1180 "${ads[@]}"

check_log
python3 - "$data/prefs.db" "$before" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
views = record("RewardedVideoStorageData").get("ShowingCount", 0)
if views != 1:
    sys.exit("ads-shots: expected one saved view, found %d" % views)
if record("RewardMemoryStorageData").get("RecordedRewards"):
    sys.exit("ads-shots: the video's reward is still waiting in the reward memory")
print("ads-shots: one view saved, its reward taken")
PY
echo "ads-shots: $(ls "$out"/*.png | wc -l) shots in $out"
