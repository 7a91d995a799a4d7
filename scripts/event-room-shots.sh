#!/usr/bin/env bash
# The room event in the home scene, in the game's window: a new player's first session up
# to home; the saved story level is then moved past the event's opening level (3) and the
# game started again on the same data folder: the event starts and its icon shows the
# countdown, framed by the event's tutorial, whose tap leads into the room's first visit;
# at the next start the start window greets the player, and its Play, tapped while the
# window still opens, takes them into the room.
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
before_start_window="$out/data-before-start-window"
rm -rf "$before_start_window"
cp -r "$data" "$before_start_window"
clock_before_start_window="$clock"
run --frames 1100 --tap 270,702@213 --tap 482,193@420 --tap 500,223@720 \
  --shot "$out/03-start-window.png@900" --expect "The Parlor@900" \
  --tap 482,250@920 --shot "$out/04-home-after-start-window.png@1080" --expect "21d+@1080"
check_log
echo "event-room-shots: the room event's record: $(saved_record EventRoomStorageData)"
# That start once more, from the data as it stood before it: Play tapped while the start
# window still pops in (its frames shot as it grows) takes the player into the room.
data="$before_start_window"
clock="$clock_before_start_window"
export DINER_CLOCK="$clock"
rm -f "$data"/*.lock
rooms_loaded="$(grep -c "Room Loaded" "$log" || true)"
opening=()
for frame in 729 731 733 735 737 739; do opening+=(--shot "$out/05-start-window-opening-$frame.png@$frame"); done
run --frames 1100 --tap 270,702@213 --tap 482,193@420 --tap 500,223@720 "${opening[@]}" --tap 270,667@739 \
  --shot "$out/06-room-after-play-while-opening.png@1050" --expect "21d+@1050"
check_log
if [[ "$(grep -c "Room Loaded" "$log")" -le "$rooms_loaded" ]]; then
  echo "event-room-shots: Play tapped while the start window opened did not take the player into the room" >&2
  exit 1
fi
