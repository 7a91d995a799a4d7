#!/usr/bin/env bash
# The holiday offer, which only the player closes, in the game's window, by scripted
# input in a debug run: a new player's first session up to home, then the offer saved as
# running since an hour, as its start writes it. At the next home start the offer's window
# shows it with its English title; closed, its icon counts down on the side panel; the
# debug console's window opener brings up its closing alert, whose "Leave" releases the
# offer (saved) and leaves the home screen. Started again in German, French and Spanish,
# the window opens once more at each start with that language's own title.
# Usage: holiday-offer-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the offer was not saved as released. Under Xvfb when
# there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
# HOLIDAY_OFFER_SEED_DATA=DIR starts from a copy of a data folder that has already
# reached home instead of playing the first session.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" holiday-offer-shots "$@"
content="$(dirname "$0")/../content"

reach_home "${HOLIDAY_OFFER_SEED_DATA:-}"
python3 - "$data/prefs.db" "$content/config/defaults/SpecialOffers.json" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def ticks(moment):
    return (moment - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
offer = next(o for o in json.load(open(sys.argv[2])) if o["OfferID"] == "HOLIDAY_OFFER")
shown = now - datetime.timedelta(hours=1)
offer.update({"Slot": 0, "IsBlockClose": True})
later = shown + datetime.timedelta(hours=offer["Duration"] + offer["CooldownNonBuy"])
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('SpeciaOffersStateData', ?)", (json.dumps({
    "History": [{"ShowTime": ticks(shown), "OfferID": "HOLIDAY_OFFER", "Slot": 0}],
    "CurrentFullOffers": [offer],
    "SpecialOfferSlotCooldownData": [{"Slot": 0, "NextOfferShowTime": ticks(later)}]}),))
store.commit()
PY

# Window pixels (540 x 960): the console's button, its Windows page, the page's close.
console_button=50,922
windows_tab=270,387
console_close=485,117
holiday=(
  # The start screen's Play; home shows the running offer by itself.
  --tap 270,702@213 --shot "$out/01-offer-window.png@520" --expect "Special Offer@520"
  # Closed: its icon counts down on the side panel.
  --tap 482,193@530 --shot "$out/02-side-panel-icon.png@600" --expect "Full@600"
  # The console's Windows page, scrolled to the closing alert's button; the console closed,
  # the alert shows.
  --tap "$console_button@610" --tap "$windows_tab@630"
  --swipe 155,800,155,580@680 --shot "$out/03-windows-page.png@770" --expect "SpecialOfferAlert@770"
  --tap 384,619@780 --tap "$console_close@800" --shot "$out/04-closing-alert.png@880" --expect "Leave the offer?@880"
  # "Leave": the offer is released and home is back, its icon still counting down.
  --tap 270,570@890 --shot "$out/05-left.png@980" --expect "Full@980"
)
run --debug --frames 990 "${holiday[@]}"
check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM key_value WHERE key = 'SpeciaOffersStateData'").fetchone()
running = [o for o in json.loads(row[0]).get("CurrentFullOffers", []) if o["OfferID"] == "HOLIDAY_OFFER"]
if len(running) != 1 or running[0].get("IsBlockClose"):
    sys.exit("holiday-offer-shots: the alert's Leave did not release the running offer: %s" % running)
print("holiday-offer-shots: the holiday offer runs on, released")
PY

# Each start shows the running offer again, titled in the language the settings hold.
n=6
for entry in German:Sonderangebot "French:Offre spéciale" "Spanish:Oferta especial"; do
  language="${entry%%:*}"
  edit_record GameSettingsData "Language=\"$language\""
  run --frames 530 --tap 270,702@213 --shot "$out/$(printf '%02d' $n)-offer-window-${language,,}.png@520" \
    --expect "${entry#*:}@520"
  n=$((n + 1))
done
check_log
echo "holiday-offer-shots: $(ls "$out"/*.png | wc -l) shots in $out"
