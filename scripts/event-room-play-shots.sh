#!/usr/bin/env bash
# A story level played from the room scene, in the game's window: a new player's first
# session up to home; then, the saved story level moved past the event's opening level,
# a home start that starts the Parlor, its icon's tutorial into the room's first visit and
# back home, and the event's icon into the room with the start's tokens: the room with its
# play button, the diner's play-level window over the room, the level, its reward window
# with the token line, and the diner, where every level leads back, with the won tokens
# added to the balance.
# Usage: event-room-play-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# The touches are those tests/composition/event_room_play_test.cpp makes headless, kept in
# event-room-play-touches.txt beside this script; write them afresh after a change to the
# game's flow with (remove the old file first)
#   DINER_TOUCH_LOG=$PWD/scripts/event-room-play-touches.txt \
#     build/tests/composition_tests --gtest_filter='EventRoomPlay*'
# Fails when the log holds an error line, or when the diner was not shown again with the
# won level's tokens credited once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-play-shots "$@"
touches="$(dirname "$0")/event-room-play-touches.txt"

read_touches "$touches"

# The first session, to home.
run --frames $((last + 300)) "${first[@]}"

# Past the event's opening level: the next home start starts the Parlor.
raise_level 5

shots=()
# The room with the start's tokens, its play button at the foot of the screen.
moment_shot 01-room-play-button "room" 20 --expect "0%"
# The diner's play-level window over the room: the level's goals and boosters.
moment_shot 02-play-level-window "play window" 10 --expect "Level 5"
# The won level's reward window with its token line.
moment_shot 03-level-reward-tokens "level reward" 40 --expect "Well done!"
# Back in the diner (the pass's season opens there), the won tokens credited.
moment_shot 04-diner-after-level "diner again" 30 --expect "Redorev"
run --frames $((moment["diner again"] + 120)) "${again[@]}" "${shots[@]}"
check_log

check_marks_paid_once
echo "event-room-play-shots: $(ls "$out"/*.png | wc -l) shots in $out"
