#!/usr/bin/env bash
# The room event in the home scene, in the game's window: a new player's first session up
# to home; the saved story level is then moved past the event's opening level (3) and the
# game started again on the same data folder: the event starts and its icon shows the
# countdown, framed by the event's tutorial, whose tap leads into the room's first visit;
# at the next start the start window greets the player.
# Usage: event-room-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when
# there is no display.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-shots "$@"

reach_home
raise_level 5
# The event starts at this visit, after the special offer and the combine offer a player
# this far meets (closed unbought): the icon with its countdown, framed by the tutorial,
# and the token balance. The frame's tap enters the room.
run --frames 1500 "${room_first_visit[@]}" \
  --shot "$out/01-home-event-icon-framed.png@690" --expect "Your own room is waiting: tap here to restore it!@690" \
  --shot "$out/02-room-first-visit.png@900" --expect "So this is Aunt May's parlor... Nobody has sat here for years!@900"
check_log
# The next start, past the special and combine offers, greets the player with the start
# window; its close button keeps them home, the icon counting down.
run --frames 1100 --tap 270,702@213 --tap 482,193@420 --tap 500,223@720 \
  --shot "$out/03-start-window.png@900" --expect "The Parlor@900" \
  --tap 482,250@920 --shot "$out/04-home-after-start-window.png@1080" --expect "21d+@1080"
check_log
echo "event-room-shots: the room event's record: $(saved_record EventRoomStorageData)"
