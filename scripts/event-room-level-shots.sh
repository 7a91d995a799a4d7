#!/usr/bin/env bash
# The room event in a story level, in the game's window: a new player's first session up
# to home; then, with a room event running (written into the save as its start writes
# it), level 2 played from home: chips carrying marks from the board's first frames, a
# collected mark counted on the marks panel, a lost attempt's warning, the won attempt's
# reward window with its token line, and the tokens flown to the balance and credited.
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

# A room event running in "Parlor" until 2100, as its start saves it.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
record = {"EventRoomId": "Parlor", "CurrentEventRoomId": "Parlor", "IsStarted": True, "StartCount": 1,
          "FullCountMarks": 0, "EventFinishTime": 662380416000000000,
          "Rooms": [{"EventRoomId": "Parlor", "RoomState": 1}]}
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("EventRoomStorageData", json.dumps(record)))
store.commit()
PY

at() { echo $((moment["$1"] + $2)); }
shots=(
  # The board once its targets window has gone: some chips carry a mark.
  --shot "$out/01-marks-on-chips.png@$(at "marks on board" 200)"
  # A mark collected: its icon flies to the marks panel, which counts it.
  --shot "$out/02-mark-flying.png@$(at "marks counted" -20)"
  --shot "$out/03-marks-panel-counts.png@$(at "marks counted" 20)"
  # The won attempt's reward window: the token line after the coins and stars.
  --shot "$out/04-reward-window-token-line.png@$(at "level 2 reward" 40)"
  # Continue: the line fades and the tokens fly to the balance panel.
  --shot "$out/05-tokens-flying.png@$(at "level 2 reward" 75)"
  --shot "$out/06-tokens-credited.png@$(at "level 2 reward" 110)"
)
run --frames $(( $(at "level 2 reward" 400) )) "${again[@]}" "${shots[@]}"
check_log

# The won attempt's marks, credited once as tokens and added to the event's mark total.
check_marks_paid_once
