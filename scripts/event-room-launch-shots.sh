#!/usr/bin/env bash
# The room scene's start in the game's window: a new player's first session up to home,
# the saved story level moved past the event's opening level, and home starts that start
# the running room (the Parlor) and show its start window, whose Play leads into the room.
# The first visit plays the room's start cutscene, then the tutor window; the room then
# shows its countdown. (The home button's alert needs the quest bubbles' cheapest task
# price, which this script cannot reach yet.)
# Needs the event's step (31) in the home launch queue (content/meta/events_launch.json).
# Usage: event-room-launch-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-launch-shots "$@"

if ! grep -q '"LauncherType": 31' "$(dirname "$0")/../content/meta/events_launch.json"; then
  echo "event-room-launch-shots: the home launch queue has no room-event step (31) yet; nothing to show" >&2
  exit 0
fi
reach_home
raise_level 5
# The first home start past the opening level starts the Parlor; the offers are closed.
run --frames 1000 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820
# The next one shows the start window after the offers; Play goes into the room, where the
# start cutscene's lines are tapped on and the tutor window is closed with a tap.
run --frames 1900 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 --tap 270,660@1010 \
  --shot "$out/01-start-cutscene.png@1200" --tap 270,840@1250 --tap 270,840@1350 --tap 270,840@1450 \
  --shot "$out/02-tutor-window.png@1600" --tap 270,480@1650 --shot "$out/03-room-countdown.png@1850"
check_log
echo "event-room-launch-shots: the room event's record: $(saved_record EventRoomStorageData)"
