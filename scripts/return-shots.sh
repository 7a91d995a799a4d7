#!/usr/bin/env bash
# A player coming back to the diner after a first day, in the game's window, each run on a
# copy of the first day's data folder: the coins counter at 99,999; the return four days
# later, window by window as the home launch queue opens them (the host's greeting, the
# daily treat back at Day 1, the missed-day gift (whole from its opening frame), the booster contest's end, the special
# offer, the breakfast trio and its free part (thanked for as a purchase), the room's start window, and on a
# Wednesday to Friday the double coins); and the return months later in June, when the
# first day's battle-pass season has ended: its season-over window, then the reward it
# pays. Then, two months on, a new player's room icon and pass panel counting down the
# month's days.
# Usage: return-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# RETURN_FIRST_DAY_DATA=DIR takes the first day's data folder from DIR (as
# scripts/first-day-shots.sh OUTDIR leaves it in OUTDIR/data, played at the same
# DINER_CLOCK); without it the first day is played first into OUTDIR/first-day. Fails when
# the log holds an error line. Under Xvfb when there is no display; DINER_UNPACED=1 runs
# the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" return-shots "$@"
start="$clock"

first_day="${RETURN_FIRST_DAY_DATA:-}"
if [[ -z "$first_day" ]]; then
  "$(dirname "$0")/first-day-shots.sh" "$out/first-day" "$diner" >/dev/null
  first_day="$out/first-day/data"
fi

# The first day's data folder afresh, the game's clock DAYS and HOURS after the first
# day's start.
from_first_day() {
  rm -rf "$data"
  cp -r "$first_day" "$data"
  rm -f "$data"/*.lock
  clock="$(python3 -c 'import datetime, sys
print((datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(days=int(sys.argv[2]), hours=int(sys.argv[3]))).isoformat())' \
    "$start" "$1" "$2")"
  export DINER_CLOCK="$clock"
}
play=(--tap 270,703@184)
# The restart's taps of the first day's replay: the windows of a second start that day.
same_day=(--tap 270,758@319 --tap 270,758@350 --tap 270,758@381 --tap 270,758@412 --tap 482,213@474
  --tap 482,193@532 --tap 500,223@589)

# An hour after the first day, 99,999 coins: the counter's digits stand clear of its plus
# button over the booster contest's page.
from_first_day 0 1
set_balance 5 99999
run --frames 720 "${play[@]}" "${same_day[@]}" --shot "$out/01-coins-99999.png@700" --expect "Booster contest@700"

# Four days later: each window the launch queue opens, closed or taken as it comes.
from_first_day 4 1
shots=(--shot "$out/02-host-greeting.png@520"
  --shot "$out/03-daily-treat-day-1.png@690" --expect "Daily Treat@690" --tap 270,720@700
  --shot "$out/04a-we-missed-you-opening.png@724" --expect "We missed you! Here is something for your return.@724"
  --shot "$out/04-we-missed-you.png@890" --expect "You got!@890" --tap 270,677@900
  --shot "$out/05-contest-over.png@1140" --expect "Redorev@1140" --tap 270,750@1150 --tap 270,750@1300
  --shot "$out/06-special-offer.png@1490" --expect "Special Offer@1490" --tap 470,190@1500
  --shot "$out/07-breakfast-trio.png@1690" --expect "Breakfast Trio@1690" --tap 98,738@1700
  --shot "$out/08-trio-free-present.png@1840" --expect "Your purchase is here:@1840" --tap 270,654@1850
  --shot "$out/09-parlor-start.png@1940" --expect "The Parlor@1940" --tap 475,252@1950)
# The double coins run from Wednesday to Friday: their window comes last on such a day.
if python3 - "$(dirname "$0")/../content/config/defaults/EventDoubleCoins.json" <<'PY'; then
import datetime, json, os, sys
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
date = lambda c: datetime.datetime.strptime(c["String"], "%m/%d/%Y %H:%M")
groups = json.load(open(sys.argv[1]))["_conditionDatas"]
sys.exit(0 if any(date(g[0]) <= now < date(g[1]) for g in groups) else 1)
PY
  shots+=(--shot "$out/10-double-coins.png@2040" --expect "Double Coins@2040")
fi
run --frames 2060 "${play[@]}" "${shots[@]}"

# June: the first day's season is over. The greeting, the treat, the gift; then the season's
# end: the host's line, the season-over window, and the reward it pays.
from_first_day 142 0
shots=(--tap 270,720@700 --tap 270,677@900
  --shot "$out/11-season-over-line.png@1140" --expect "Redorev@1140" --tap 270,750@1150 --tap 270,750@1300
  --shot "$out/12-season-over.png@1490" --expect "Season over@1490" --tap 270,658@1500
  --shot "$out/13-season-rewards-paid.png@1640" --expect "Season reward unlocked!@1640")
run --frames 1660 "${play[@]}" "${shots[@]}"
# Mid-March, a new player: the month's room event starts past its opening level, its icon
# counting down the days to the month's end; past the pass's opening level, the month's
# season runs with its panel counting down the same way.
clock="$(python3 -c 'import datetime, sys
print((datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(days=64)).isoformat())' "$start")"
export DINER_CLOCK="$clock"
rm -rf "$data"
run --frames 3830 "${first_session[@]}"
raise_level 5
run --frames 700 "${room_first_visit[@]}" \
  --shot "$out/14-march-room-icon.png@690" --expect "Your own room is waiting: tap here to restore it!@690"
raise_level 7
season_running
hold_back_duck
hold_back_competition
hold_back_story_progress
hold_back_offers
run --frames 700 "${play[@]}" "${same_day[@]}" --shot "$out/15-march-pass-panel.png@690" \
  --expect "Your own room is waiting: tap here to restore it!@690"
check_log
echo "return-shots: $(ls "$out"/*.png | wc -l) shots in $out"
