#!/usr/bin/env bash
# An extend offer in the game's window, by scripted input: a new player's first session
# up to home (the touches of shop-shots.sh), the saved story level moved past the battle
# pass's opening level (the booster contest held back), a first start that begins the season (its begin and main windows,
# then the special and combine offers a player this far meets, closed); the season's
# saved finish is then moved to 40 hours from now, into its last three days, and the
# next start opens the extend offer by its schedule: its window with the days gained,
# the points multiplier and the price, its icon counting down on the home screen, the
# icon opening it again, the sandbox store's dialog, and the offer bought with the
# season's end moved three days later.
# Usage: extend-offer-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the purchase was not saved exactly once or the season was
# not extended by the offer's hours. Under Xvfb when there is no display;
# DINER_UNPACED=1 runs the frames as fast as the machine allows. EXTEND_SEED_DATA=DIR
# starts from a copy of a data folder that has already reached home.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" extend-offer-shots "$@"

reach_home "${EXTEND_SEED_DATA:-}"
raise_level 7
hold_back_story_progress
hold_back_duck
hold_back_competition
# The first start begins the season: its opening cutscene's lines are read on, its begin
# window's button opens the main window, closed; then the special offer and the combine
# offer are closed. The season has weeks left, so no extend offer starts yet.
season=(--tap 270,702@213 --tap 270,800@600 --tap 270,800@640 --tap 270,800@700 --tap 270,660@810
  --tap 507,192@1210 --tap 482,193@1360 --tap 500,223@1460)
run --frames 1560 "${season[@]}"

# The season's saved finish moved to 40 hours from now: into the offer's last three days.
finish=$(python3 - "$data/prefs.db" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
season = json.loads(store.execute("SELECT value FROM key_value WHERE key = 'BattlePassStorageData'").fetchone()[0])
if not season.get("IsRunning"):
    sys.exit("extend-offer-shots: no season runs after the first start: %s" % season)
season["FinishDateTime"] = (datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"]) + datetime.timedelta(hours=40)).replace(microsecond=0).isoformat()
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('BattlePassStorageData', ?)", (json.dumps(season),))
store.commit()
print(season["FinishDateTime"])
PY
)
echo "extend-offer-shots: the season now ends at $finish"

offer=(
  # The start screen's Play; the special and combine offers of this run are closed, and
  # the launch queue opens the extend offer by itself.
  --tap 270,702@213 --tap 482,193@450 --tap 500,223@560 --shot "$out/01-extend-window.png@650" --expect "Extra Time@650"
  # Closed: the room event starts last, its icon framed by its tutorial (left untapped); the
  # offer's icon counts down to the season's end on the home screen.
  --tap 482,193@700 --shot "$out/02-offer-at-home.png@820"
  # The icon opens the window again; its price button asks the sandbox store.
  --tap 485,385@830 --shot "$out/03-extend-window-again.png@870" --expect "Extra Time@870"
  --tap 270,712@890 --shot "$out/04-store-dialog.png@940" --expect "extend_pass_3d@940"
  # Bought: the window goes and the icon with it.
  --tap 270,522@950 --shot "$out/05-bought.png@1020"
  # The season's panel, under the room's icon, opens its main window: three days more (its
  # tutorial, closed untapped on the first start, frames the golden-pass button again).
  --tap 70,385@1080 --shot "$out/06-season-extended.png@1170" --expect "Diner Pass@1170"
)
run --frames 1180 "${offer[@]}"

check_log
check_bought_once extend_pass_3d
python3 - "$data/prefs.db" "$finish" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
season = record("BattlePassStorageData")
expected = datetime.datetime.fromisoformat(sys.argv[2]) + datetime.timedelta(hours=72)
if datetime.datetime.fromisoformat(season["FinishDateTime"]) != expected:
    sys.exit("extend-offer-shots: the season ends at %s, not %s" % (season["FinishDateTime"], expected.isoformat()))
if season.get("PointsModifier") != 2:
    sys.exit("extend-offer-shots: the season's points multiplier is %s, not 2" % season.get("PointsModifier"))
offer = record("ExtendOffersStateData")
if offer.get("ActiveOfferId") or offer.get("ActiveOffer"):
    sys.exit("extend-offer-shots: the bought offer still runs: %s" % offer)
print("extend-offer-shots: the season now ends at %s with its points doubled; the offer ended" % season["FinishDateTime"])
PY
echo "extend-offer-shots: $(ls "$out"/*.png | wc -l) shots in $out"
