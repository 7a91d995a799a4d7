#!/usr/bin/env bash
# The diner's world in the game's window, by scripted input: a new player's first
# session up to home (the touches of first-session-shots.sh), then home: a tapped
# character's bubble, the long-press ring over a building, its design window, a second
# design previewed and confirmed, a quest-locked zone's tint and tooltip, the camera
# dragged and pinched; then the game started again on the same data folder, with the
# confirmed design read back from the saved store.
# Usage: home-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the design was not saved. Under Xvfb when there is no
# display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
set -euo pipefail
out="${1:?usage: home-shots.sh OUTDIR [DINER]}"
diner="${2:-$(dirname "$0")/../build/src/diner}"
mkdir -p "$out"
rm -rf "$out/data"
data="$out/data"
log="$out/log.txt"
: >"$log"

run() {
  local args=(--data-dir "$data" "$@")
  if [[ -n "${DINER_UNPACED:-}" ]]; then args+=(--unpaced); fi
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  if [ -n "${DISPLAY:-}" ]; then
    "$diner" "${args[@]}" >>"$log" 2>&1
  else
    xvfb-run -a -s "-screen 0 1080x1920x24" "$diner" "${args[@]}" >>"$log" 2>&1
  fi
}

# The first session to home, as first-session-shots.sh plays it (start screen, intro
# skipped, the opening cutscene, level 1 won, its reward, the first day's start
# cutscene and the daily reward taken).
first=(--tap 270,702@213 --tap 405,83@305 --tap 405,83@346 --swipe 199,578,199,649@934 --tap 270,508@1062
  --swipe 129,438,199,438@1134 --swipe 199,368,270,368@1271 --swipe 270,368,270,438@1427
  --swipe 480,368,410,368@1732 --tap 270,480@1998 --tap 270,672@2054 --tap 270,722@2443)
home=(
  --shot "$out/01-home.png@2485"
  # The host by the counter says a line.
  --tap 293,262@2530 --shot "$out/02-character-bubble.png@2560"
  # Once the line is over, a finger held on the drinks fridge fills the ring, then
  # opens its design window.
  --hold 392,220,1.2@2710 --shot "$out/03-long-press.png@2745" --shot "$out/04-design-window.png@2850"
  # The second design previewed on the fridge, then confirmed.
  --tap 270,670@2860 --shot "$out/05-design-previewed.png@2910"
  --tap 480,572@2920 --shot "$out/06-design-confirmed.png@2990"
  # The kitchen corner is locked until a later quest: a tap shows its tooltip.
  --tap 200,240@3010 --shot "$out/07-masked-zone.png@3040"
  # The camera dragged toward the street, then pinched out to show more of the diner.
  --swipe 270,700,270,350@3090 --shot "$out/08-camera-dragged.png@3150"
  --pinch 270,480,300,120@3170 --shot "$out/09-camera-pinched.png@3230"
)
run --frames 3240 "${first[@]}" "${home[@]}"
# Again on the same folder: the fridge keeps its confirmed design.
run --frames 520 --tap 270,702@213 --shot "$out/10-after-restart.png@510"

if grep -E '^\[(error|exception)\]' "$log"; then
  echo "home-shots: the game logged errors (see $log)" >&2
  exit 1
fi
python3 - "$data/prefs.db" <<'EOF'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'BuildingsStateStorageData'").fetchone()
record = json.loads(row[0]) if row else {}
fridge = [b for b in record.get("Buildings", []) if b.get("Type") == 43]  # SmallHallFridgeForDrinks
if not fridge or fridge[0].get("Variant") != 1 or not fridge[0].get("ChoiceMade"):
    sys.exit("home-shots: the confirmed design of the drinks fridge is not in the saved store")
print("home-shots: the drinks fridge keeps design 1 after the restart")
EOF
echo "home-shots: $(ls "$out"/*.png | wc -l) shots in $out"
