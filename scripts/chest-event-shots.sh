#!/usr/bin/env bash
# The chest event in the game's window, by scripted input, after a new player's first
# session moved on to the last story level of this version (the winter pass's opening
# seen, the offers and the booster contest held back): Play at home brings the
# all-levels-complete window, which starts the chest event; its panel appears with the
# first start's arrow, and a tap opens the chest window with the chain's chests and the
# first chest's items. The chain's first level is played from it and won; a chain set
# at its first chest then opens that chest at home with the items its window showed;
# the room shows the chest panel too, and it opens the chest window there; once new story
# levels come, the run ends on its timer, the panel's plate showing to its last second.
# Usage: chest-event-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the event did not start, the won level did not count or
# pay, or the chest's items were not the previewed ones, credited once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" chest-event-shots "$@"
content="$(dirname "$0")/../content"

reach_home "${CHEST_EVENT_SEED_DATA:-}"
raise_level 121
hold_back_competition
hold_back_story_progress
hold_back_duck
hold_back_chain
season_running
hold_back_offers

# The room event's first visit (it would otherwise hold home's first touches).
# A season of the battle pass is open this far: the room's icon heads the column above its panel.
run --frames 1500 "${room_first_visit[@]}"
check_log
chest=(
  # Home: the room's and the train's windows closed, Play brings the all-levels-complete
  # window, and with it the chest event starts.
  --tap 270,702@213 --tap 482,250@450 --tap 482,250@560 --tap 412,832@650 --shot "$out/01-all-levels-complete.png@700" --expect "All Done!@700"
  # Home again: the chest panel, its arrow pointing at it.
  --tap 270,655@720 --shot "$out/02-home-chest-panel.png@800"
  # The panel opens the chest window: the chain's progress, its chests and the first
  # chest's items over it.
  --tap 478,258@900 --shot "$out/03-chest-window.png@1040" --expect "Treasure Chests@1040"
  # Play: the chain's first level, its tip taken, won from the console's quick win.
  --tap 270,720@1060 --tap 270,737@1160 --shot "$out/04-chest-level.png@1400" --expect "Ice@1400"
  --tap 267,675@1480 --tap 52,512@1540 --tap 270,815@1720 --tap 270,815@1900
  --shot "$out/05-chest-level-won.png@2100" --expect "Well done!@2100"
  # Continue: the win counted into the chain, home.
  --tap 270,667@2120 --shot "$out/06-home-after-win.png@2600"
)
run --debug --frames 2610 "${chest[@]}"
check_log
record="$(saved_record SandboxEventStorageData)"
echo "chest-event-shots: the event's record after the won level: $record"
python3 - "$record" <<'PY'
import json, sys
record = json.loads(sys.argv[1])
if record.get("State") != 1 or not record.get("ChainName"):
    sys.exit("chest-event-shots: the chest event did not start")
if record.get("Progress") != 1:
    sys.exit("chest-event-shots: the won chest level was not counted once")
PY

# The chain's third level won as well (written as its end step writes it): the next home
# start opens the chest window by itself, the first chest shakes, opens, and hands its
# items to the reward window.
edit_record SandboxEventStorageData Progress=3
coins() { balance 5; }
before="$(coins)"
run --frames 1000 --tap 270,702@213 --shot "$out/07-chest-ready.png@330" --expect "Treasure Chests@330" --shot "$out/08-chest-opened.png@420" \
  --shot "$out/09-chest-reward.png@560" --expect "Surprise!@560" --tap 270,680@600 --shot "$out/10-chest-items.png@760" --expect "You got!@760" --tap 270,680@850 \
  --shot "$out/11-home-after-chest.png@990"
check_log
record="$(saved_record SandboxEventStorageData)"
echo "chest-event-shots: the event's record after the chest: $record"
echo "chest-event-shots: the reward memory: $(saved_record RewardMemoryStorageData)"
python3 - "$record" "$before" "$(coins)" <<'PY'
import json, sys
record = json.loads(sys.argv[1])
before, after = int(sys.argv[2]), int(sys.argv[3])
print("chest-event-shots: coins %d -> %d" % (before, after))
if record.get("LastRewardedProgress") != 3:
    sys.exit("chest-event-shots: the first chest was not opened")
if after - before != 100:
    sys.exit("chest-event-shots: the chest's 100 coins were not credited once")
PY

# Into the running room: its own chest panel, which opens the chest window there.
run --frames 1300 --tap 270,702@213 --tap 70,260@450 --shot "$out/12-room-chest-panel.png@900" \
  --tap 478,258@950 --shot "$out/13-room-chest-window.png@1200" --expect "Treasure Chests@1200"
check_log

# New story levels have come (the player's level below the last one): the run ends on its
# timer, saved to end 11.2 s into the next start. Past the money box's first window the
# panel's plate counts its last seconds down, still shows in the last one, reading its end,
# and the panel is gone with the run.
edit_record PlayerProgressData Level=119
edit_record SandboxEventStorageData State=2 "EventFinishTime=$(python3 -c 'import datetime, sys
now = datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(seconds=11.2)
print((now - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10)' "$clock")"
run --frames 720 --tap 270,702@213 --tap 485,170@560 --shot "$out/14-home-chest-timer.png@580" \
  --shot "$out/15-home-chest-last-second.png@630" --expect "Finished@630" --shot "$out/16-home-chest-ended.png@700"
check_log
record="$(saved_record SandboxEventStorageData)"
python3 - "$record" <<'PY'
import json, sys
if json.loads(sys.argv[1]).get("State") != 0:
    sys.exit("chest-event-shots: the run did not end on its timer")
PY

echo "chest-event-shots: $(find "$out" -name '*.png' | wc -l) shots in $out"
