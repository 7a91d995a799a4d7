#!/usr/bin/env bash
# The diner's world in the game's window, by scripted input: a new player's first
# session up to home (the touches of first-day-shots.sh, through the journal's first
# task), then home: a quest-locked zone's tooltip, the long-press ring over a building, its
# design window, a second design previewed and confirmed, the camera dragged and pinched;
# then the game started again on the same data folder, with the confirmed design read back
# from the saved store, a tap's hint at the long press and a locked area tapped, its label
# gone under the journal opened after it, and tapped again under the play button; and
# twice more, in English and in German, the hint met by the host's line tapped after it,
# each clear of the other.
# Usage: home-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the design was not saved. Under Xvfb when there is no
# display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" home-shots "$@"

# After the first session to home:
home=(
  --shot "$out/01-home.png@3820"
  # The terrace corner is locked until a later quest: a tap shows its tooltip.
  --tap 475,300@3865 --shot "$out/02-masked-zone.png@3895" --expect "Opens later in the story@3895"
  # Once the line is over, a finger held on the coffee machine fills the ring, then
  # opens its design window.
  --hold 425,128,1.2@4045 --shot "$out/03-long-press.png@4080"
  --shot "$out/04-design-window.png@4185" --expect "Steel Coffee Urn@4185"
  # The second design previewed on the machine, then confirmed.
  --tap 270,670@4195 --shot "$out/05-design-previewed.png@4245" --expect "Copper Espresso Machine@4245"
  --tap 480,572@4255 --shot "$out/06-design-confirmed.png@4325" --expect "Full@4325"
  # The diner with the new coffee machine.
  --shot "$out/07-home-after-design.png@4375"
  # The camera dragged toward the street, then pinched out to show more of the diner.
  --swipe 270,700,270,350@4425 --shot "$out/08-camera-dragged.png@4485"
  --pinch 270,480,300,120@4505 --shot "$out/09-camera-pinched.png@4565"
)
run --frames 4575 "${first_session[@]}" "${home[@]}"
# Again on the same folder: the coffee machine keeps its confirmed design; a tap on it says
# a long press changes it, and a tap on the lot across the street says it is locked; the
# journal opened while that label still shows takes it away.
run --frames 720 --tap 270,702@213 --shot "$out/10-after-restart.png@510" --expect "Full@510" \
  --tap 325,240@530 --shot "$out/11-design-hint.png@545" --expect "Hold to change its design@545" \
  --tap 270,948@650 --shot "$out/12-locked-area.png@665" --expect "Area is locked@665" \
  --tap 67,830@670 --shot "$out/15-journal-over-locked-area.png@700" --expect "Journal@700"
# The lot tapped just under the play button: its label stands above the button.
run --frames 560 --tap 270,702@213 --tap 410,905@520 \
  --shot "$out/16-locked-area-under-play.png@540" --expect "Area is locked@540"
# The coffee machine's hint, then the host tapped beside it: his line's bubble comes up
# where the hint stands, and the hint moves below it (in German too, its longer line in
# two rows of the tooltip).
run --frames 560 --tap 270,702@213 --tap 325,240@520 --tap 292,275@530 \
  --shot "$out/13-design-hint-and-host-line.png@545" --expect "Hold to change its design@545"
edit_record GameSettingsData 'Language="German"'
run --frames 560 --tap 270,702@213 --tap 325,240@520 --tap 292,275@530 \
  --shot "$out/14-design-hint-and-host-line-de.png@545" --expect "Gedrückt halten, um das Design zu ändern@545"

check_log
python3 - "$data/prefs.db" <<'EOF'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'BuildingsStateStorageData'").fetchone()
record = json.loads(row[0]) if row else {}
machine = [b for b in record.get("Buildings", []) if b.get("Type") == 74]  # SmallHallCoffeeMachine
if not machine or machine[0].get("Variant") != 1 or not machine[0].get("ChoiceMade"):
    sys.exit("home-shots: the confirmed design of the coffee machine is not in the saved store")
print("home-shots: the coffee machine keeps design 1 after the restart")
EOF
echo "home-shots: $(ls "$out"/*.png | wc -l) shots in $out"
