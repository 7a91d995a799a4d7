#!/usr/bin/env bash
# The room event in a story level, in the game's window: a new player's first session up
# to home; then, the saved story level moved past the event's opening level, a home start
# that starts the Parlor (its icon's tutorial into the room's first visit and back home)
# and level 5 played from home: chips carrying marks from the board's first frames, a
# collected mark counted on the marks panel, the won attempt's reward window with its
# token line, and the tokens flown to the balance and credited.
# Usage: event-room-level-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# The touches are those tests/composition/event_room_level_test.cpp makes headless, kept in
# event-room-level-touches.txt beside this script; write them afresh after a change to the
# game's flow with (remove the old file first)
#   DINER_TOUCH_LOG=$PWD/scripts/event-room-level-touches.txt \
#     build/tests/composition_tests --gtest_filter='EventRoomLevelPlay*'
# Fails when the log holds an error line or the tokens were not credited exactly as the
# won level's marks.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-level-shots "$@"
touches="$(dirname "$0")/event-room-level-touches.txt"

read_touches "$touches"

# The first session, to home.
run --frames $((last + 300)) "${first[@]}"

# Past the event's opening level: the next home start starts the Parlor.
raise_level 5

shots=()
# The board once its targets window has gone, the tutorial's first hint over it: some
# chips carry a mark.
moment_shot 01-marks-on-chips "marks on board" 200 --expect "Moves"
# A mark collected after the level's tutorial (whose text covers the marks panel): its
# icon flies to the panel, which counts it.
moment_shot 02-mark-flying "marks counted again" -20 --expect "1"
moment_shot 03-marks-panel-counts "marks counted again" 20 --expect "2"
# The won attempt's reward window: the token line after the coins and stars.
moment_shot 04-reward-window-token-line "level reward" 40 --expect "Well done!"
# Continue: the line fades and the tokens fly to the balance panel.
moment_shot 05-tokens-flying "level reward" 75 --expect "Well done!"
moment_shot 06-tokens-credited "level reward" 110 --expect "22"
run --frames $((moment["level reward"] + 400)) "${again[@]}" "${shots[@]}"
check_log

# The won attempt's marks, credited once as tokens and added to the event's mark total.
check_marks_paid_once
