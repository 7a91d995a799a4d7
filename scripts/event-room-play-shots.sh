#!/usr/bin/env bash
# A story level played from the room scene, in the game's window: a new player's first
# session up to home; then, with the Parlor running (written into the save as its start
# writes it, its first visit made), home's launch queue through and the event's icon into
# the room, short of tokens: the room with its play button, the diner's play-level window
# over the room, the level, its reward window with the token line, and the room again
# with the tokens on its balance.
# Usage: event-room-play-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# The touches are those tests/composition/event_room_play_test.cpp makes headless, kept in
# event-room-play-touches.txt beside this script; write them afresh after a change to the
# game's flow with (remove the old file first)
#   DINER_TOUCH_LOG=$PWD/scripts/event-room-play-touches.txt \
#     build/tests/composition_tests --gtest_filter='EventRoomPlay*'
# Fails when the log holds an error line, or when the room was not shown again with the
# won level's tokens credited once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" event-room-play-shots "$@"
touches="$(dirname "$0")/event-room-play-touches.txt"

read_touches "$touches"

# The first session, to home.
run --frames $((last + 300)) "${first[@]}"

# The Parlor running until 2100, its start cutscenes seen and its icon's tutorial passed, no
# tokens yet.
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
record = {"EventRoomId": "Parlor", "CurrentEventRoomId": "Parlor", "IsStarted": True, "StartCount": 1,
          "IsShowedStartMetaCutScene": True, "IsShowedStartEventRoomCutScene": True, "PassedTutorials": [1],
          "FullCountMarks": 0, "EventFinishTime": 662380416000000000,
          "Rooms": [{"EventRoomId": "Parlor", "RoomState": 1}]}
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("EventRoomStorageData", json.dumps(record)))
store.commit()
PY

at() { echo $((moment["$1"] + $2)); }
shots=(
  # The room short of tokens, its play button at the foot of the screen.
  --shot "$out/01-room-play-button.png@$(at "room" 20)"
  # The diner's play-level window over the room: the level's goals and boosters.
  --shot "$out/02-play-level-window.png@$(at "play window" 10)"
  # The won level's reward window with its token line.
  --shot "$out/03-level-reward-tokens.png@$(at "level reward" 40)"
  # Back in the room, the tokens on its balance.
  --shot "$out/04-room-with-tokens.png@$(at "room again" 30)"
)
run --frames $(( $(at "room again" 120) )) "${again[@]}" "${shots[@]}"
check_log

check_marks_paid_once
echo "event-room-play-shots: $(ls "$out"/*.png | wc -l) shots in $out"
