#!/usr/bin/env bash
# The room scene's start in the game's window: a new player's first session up to home,
# the saved story level moved past the event's opening level, and the home start that
# starts the running room (the Parlor): its tutorial frames the event's icon, whose tap
# leads into the room. The first visit plays the room's start cutscene, then the tutor
# window; the room then shows its countdown. (The home button's alert, once the time is
# over, is shot by event-room-end-shots.sh.)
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
# The first home start past the opening level starts the Parlor; the offers are closed and
# the tutorial's frame on the icon tapped; in the room the start cutscene's lines are
# tapped on and the tutor window is closed with a tap.
run --frames 1560 "${room_first_visit[@]}" \
  --shot "$out/00-tutorial-frame.png@690" --expect "Your own room is waiting: tap here to restore it!@690" \
  --shot "$out/01-start-cutscene.png@890" --expect "So this is Aunt May's parlor... Nobody has sat here for years!@890" \
  --shot "$out/02-tutor-window.png@1290" --expect "Room Event@1290" \
  --shot "$out/03-room-countdown.png@1540" --expect "0%@1540"
check_log
echo "event-room-launch-shots: the room event's record: $(saved_record EventRoomStorageData)"
