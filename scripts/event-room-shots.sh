#!/usr/bin/env bash
# The room event's home-scene part in the game's window: a new player's first session up
# to home; the saved story level is then moved past the event's opening level (3) and the
# game started again on the same data folder, so the home scene builds with the room
# event's rules, clock, end sequence and analytics bound and comes to rest with no error.
# Usage: event-room-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-shots "$@"

reach_home
raise_level 5
# The event's step of the launch queue (EventRoom, 31) joins content/meta/events_launch.json
# once its icon panel, the room scene and the icon tutorial are in; until then the shots
# show the home scene at rest with the event bound.
run --frames 700 --tap 270,702@213 --shot "$out/01-home-with-room-event.png@650"
check_log
echo "event-room-shots: the room event's record: $(saved_record EventRoomStorageData)"
