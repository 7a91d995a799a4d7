#!/usr/bin/env bash
# A story level won while the events beside the story run, in the game's window: a new
# player's first session, raised past level 8 with the winter pass running; a home start
# that starts the booster contest (its cutscene and page) with the room's icon framed by
# its tutorial; a run of the story chests written into the save. A level with the
# contest's boosters on its board, won by its first swap: the reward window pays its
# coins, the room's keys and the contest's points in one row, the story chests' panel
# beside it. Then home, where a cook cheers the win streak, the contest's points rise on
# its panel, the launch queue opens the contest's stage box (its window over the cheer) and
# the story chests' window, and the world under the counters.
# Usage: level-won-events-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or a shot's layout does not fit (every run checks it).
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" level-won-events-shots "$@"

# Window pixels (540 x 960).
play=270,702 dialog=270,840 page_close=482,228

reach_home
raise_level 8
hold_back_duck
season_running
hold_back_offers
hold_back_story_progress

# Home: the contest starts (its cutscene's lines, then its page); closed, the room's icon
# is framed by its tutorial.
run --tap "$play@213" --tap "$dialog@430" --tap "$dialog@530" \
  --shot "$out/01-contest-page.png@700" --expect "Booster contest@700" --tap "$page_close@840" \
  --shot "$out/02-room-icon-framed.png@1010" --expect "Your own room is waiting: tap here to restore it!@1010" \
  --frames 1100

# The story chests' run, begun now, its window seen.
dated_run EventStoryProgressStorageData EventStoryProgress '{"EventStartTime": "now", "EventFinishTime": "finish",
  "Progress": 1, "ProgressInStage": 1, "LastRewardedProgress": 0, "LastSeenProgress": 1, "ProgressBoundLowerIndex": 0,
  "EventNumber": 1, "Stage": 0, "ShowEventWindow": false, "EventDateId": "date-id", "EventRunning": true,
  "TempRewardProgress": -1, "TempRewardStage": -1, "HasTempReward": false, "IsDebugStarted": false,
  "IsWaitingClaimProgress": false}'

# The level: the contest's three scoring boosters on a board won by its first swap. Its
# seed 6 puts one of the room's marks on a chip that swap clears, so the reward row holds
# all three events' chips: coins, the room's keys and the contest's trophies.
level="$out/events-level.json"
booster_level "$(dirname "$0")/../tests/composition/levels/won_in_one_move.json" "$level" '[{"Type": 5, "Amount": 3}]'
marks_before=$(saved_record EventRoomStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["FullCountMarks"])')
run --play-level "$level" --seed 6 --moves "2,1,right" --shot "$out/03-reward-window.png@600" --expect "Well done!@600" \
  --frames 620
marks_after=$(saved_record EventRoomStorageData | python3 -c 'import json, sys; print(json.load(sys.stdin)["FullCountMarks"])')
if ((marks_after <= marks_before)); then
  echo "level-won-events-shots: the won level collected none of the room's marks, so its reward row lacks the keys" >&2
  exit 1
fi

# Home after the win, the player's third in a row: the host cheers the streak in a bubble
# over the world and under the counters (the cheer is drawn from the game's shared random
# source, which the contest's field seeds with its start day); the contest's new points
# rising over its own panel, under the room's keys counter; the contest's first stage paid
# (its box's window opened over the bubble, which it covers, then the box opened), the story
# chests' window closed, then the world under the counters with the room's icon framed again.
edit_record ConditionsStorage WinStreakCount=3
run --frames 1320 --tap "$play@213" \
  --shot "$out/09-home-contest-points.png@440" --expect "45@440" \
  --shot "$out/04-home-streak-bubble.png@480" --expect "You're on fire, !@480" \
  --shot "$out/10-home-contest-box-over-bubble.png@520" --expect "Surprise!@520" \
  --shot "$out/05-home-contest-box.png@700" --expect "Surprise!@700" \
  --tap 270,680@720 --shot "$out/06-home-contest-paid.png@880" --tap 270,700@900 \
  --shot "$out/07-story-chests-window.png@1100" --expect "Story Chests@1100" --tap 482,190@1120 \
  --shot "$out/08-home-after-win.png@1300" --expect "Your own room is waiting: tap here to restore it!@1300"

check_log
echo "level-won-events-shots: $(ls "$out"/*.png | wc -l) shots in $out"
