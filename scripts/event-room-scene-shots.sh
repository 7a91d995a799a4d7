#!/usr/bin/env bash
# The room scene in the game's window: a new player's first session up to home, the saved
# story level moved past the event's opening level, and two home starts: the first starts
# the running room (the Parlor), whose tutorial leads into the room's first visit, and the
# second shows its start window, whose Play leads into the room with the curtains. Shots: the start window and the worn room with its
# items, clutter, home button, token balance and preview button; the room's preview
# window, and the room again once it is closed.
# Needs the event's step (31) in the home launch queue (content/meta/events_launch.json).
# Usage: event-room-scene-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-scene-shots "$@"

if ! grep -q '"LauncherType": 31' "$(dirname "$0")/../content/meta/events_launch.json"; then
  echo "event-room-scene-shots: the home launch queue has no room-event step (31) yet; nothing to show" >&2
  exit 0
fi
reach_home
raise_level 5
# The first home start past the opening level starts the Parlor; the offers are closed.
# The first start past the opening level starts the Parlor; its tutorial's frame on the
# icon leads into the room's first visit (start cutscene, tutor window).
run --frames 1500 "${room_first_visit[@]}"
# The next one shows the start window after the offers; Play goes into the room.
# The first visit's start cutscene lines are tapped on and its tutor window is closed.
run --frames 1570 --tap 270,702@213 --tap 481,191@660 --tap 499,222@820 \
  --shot "$out/01-start-window.png@1000" --expect "The Parlor@1000" \
  --tap 270,660@1010 --shot "$out/02-room.png@1390" --expect "0%@1390" --tap 60,200@1400 \
  --shot "$out/03-room-preview.png@1480" --expect "Restore the parlor item by item.@1480" \
  --tap 482,271@1490 --shot "$out/04-room-again.png@1560" --expect "0%@1560"
check_log
echo "event-room-scene-shots: the room event's record: $(saved_record EventRoomStorageData)"
