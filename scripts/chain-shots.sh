#!/usr/bin/env bash
# The chain event in the game's window, by scripted input: a new player's first session up
# to home; the saved story level then moved past the chain's opening level (14), the
# booster contest held back, and a first start there opens the battle pass's season (its
# opening passed as money-box-shots.sh passes it). The next start, the special and combine
# offers closed unbought, opens the chain's start window; its Play leads into the chain's
# home: the first visit's information window, then its lives window, then the path with
# the duck at level 1. A chain level is started from the path's play button: its
# pre-level window headed in the chain's words, with the run's progress bar and its
# milestone boxes, the level, a first move, then left from
# the settings: the quit window in the chain's look, the retry window, and back on the
# path with the life spent (a won level's road is the whole-game test's,
# tests/composition/event_chain_scene_test.cpp). With the run saved three levels on, the
# next visit pays the milestone of
# level 3: the reward window, the box open on the path. With no chain life left, the
# next visit sets the run back to its first level and counts down to the refill; the
# lives window offers the refill. The last level's pre-level window, the two milestones
# paid ticked on its bar; the level won (the debug console's quick win): its box paid,
# the path at its end, its Done button home.
# Usage: chain-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the first visit's tutorial was not saved as seen, the quit
# did not spend exactly one life, the milestone was not paid once, the run was not set
# back without lives, or the analytics log misses one of the chain's own reports. Under Xvfb when
# there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" chain-shots "$@"

# Window pixels (540 x 960).
start=270,702 chain_play=270,660 beside=270,900 lives_close=482,252 path_play=270,852 level_play=270,737

# The chain's saved record with FIELD=JSON changes; the chain's window due again at home.
chain_save() { edit_record EventChainStorageData LastTimeMetaWindowShowed=0 "$@"; }

# The balance of chain lives (ChainEventToken 51) set to N.
chain_lives() { set_balance 51 "$1"; }

chain_field() {
  saved_record EventChainStorageData | python3 -c "import json, sys; print(json.load(sys.stdin)[sys.argv[1]])" "$1"
}

reach_home
raise_level 15
hold_back_competition
hold_back_story_progress
hold_back_duck
# The season's cutscene skipped, its windows and tutorials passed: home shows its panel.
run --frames 1700 --tap 270,702@213 --tap 270,702@500 --tap 456,130@700 --tap 270,660@920 \
  --tap 270,808@1060 --tap 270,730@1210 --tap 270,800@1360 --tap 270,800@1400 --tap 482,262@1510 --tap 507,192@1660 \
  --expect "21d+@1690"
check_log

# The chain's start window; its Play into the chain's home: the information window, the
# lives window, the path.
run --frames 1200 --tap "$start@213" --tap 482,193@420 --tap 500,223@540 \
  --shot "$out/01-start-window.png@700" --expect "Duck Chain@700" \
  --tap "$chain_play@720" --shot "$out/02-first-visit-information.png@950" --expect "Tap anywhere to continue@950" \
  --tap "$beside@960" \
  --shot "$out/03-first-visit-lives.png@1060" --expect "Lives ready: keep the duck going!@1060" \
  --tap "$lives_close@1070" --shot "$out/04-path.png@1190" --expect "21d+@1190"
check_log
if [[ "$(chain_field EventWindowTutorialShown)" != True ]]; then
  echo "chain-shots: the first visit's tutorial was not saved as seen" >&2
  exit 1
fi

# The next start: the chain's window again, into the chain's home; the path's play button
# opens the pre-level window of level 1 in the chain's words; its Play starts the level.
chain_save
run --frames 2400 --tap "$start@213" --tap 482,193@420 --tap 500,223@540 --tap "$chain_play@720" \
  --tap "$path_play@950" --shot "$out/05-pre-level.png@1040" --expect "Level 1 of 10@1040" --tap "$level_play@1050" \
  --shot "$out/06-chain-level.png@1300" --expect "Moves@1300" --swipe 145,355,145,405@1400 --tap 55,90@1560 \
  --tap 270,630@1660 --shot "$out/07-quit-window.png@1760" --expect "Leave the level? You lose a chain life.@1760" \
  --tap 270,826@1770 --shot "$out/08-retry-window.png@2090" --expect "-1 life@2090" --tap 482,178@2100 \
  --shot "$out/09-back-after-quit.png@2390" --expect "4@2390"
check_log
lives="$(balance 51)"
if [[ "$lives" -ne 4 || "$(chain_field Progress)" -ne 0 ]]; then
  echo "chain-shots: a quit after the first move keeps the run and spends one life ($lives lives left)" >&2
  exit 1
fi

# Three levels won in the run: the next visit pays level 3's milestone.
coins="$(balance 5)"
chain_save Progress=3 LastRunProgress=3
run --frames 1600 --tap "$start@213" --tap 482,193@420 --tap 500,223@540 --tap "$chain_play@720" \
  --shot "$out/10-milestone-box.png@1000" --expect "Surprise!@1000" --tap 270,680@1010 \
  --shot "$out/11-milestone-reward.png@1290" --expect "Your event reward.@1290" \
  --tap 270,680@1300 --shot "$out/12-path-box-open.png@1590" --expect "756@1590"
check_log
paid="$(balance 5)"
if [[ "$(chain_field LastRewardedProgress)" -ne 3 || "$paid" -ne $((coins + 100)) ]]; then
  echo "chain-shots: level 3's milestone was not paid once ($coins coins before, $paid after)" >&2
  exit 1
fi
if [[ "$(saved_record RewardMemoryStorageData)" == *EventChain* ]]; then
  echo "chain-shots: the milestone's reward is still remembered as unpaid" >&2
  exit 1
fi

# No chain life left: the next visit sets the run back to its first level and counts down
# to the refill; the lives panel opens the lives window with the refill for coins.
chain_lives 0
chain_save
run --frames 1200 --tap "$start@213" --tap 482,193@420 --tap 500,223@540 --tap "$chain_play@720" \
  --shot "$out/13-no-lives-path.png@1000" --expect "21d+@1000" --tap 100,80@1010 \
  --shot "$out/14-no-lives-window.png@1190" --expect "Out of lives! Wait for the refill or buy it now.@1190"
check_log
if [[ "$(chain_field Progress)" -ne 0 || "$(chain_field NextTimeHealthRestore)" -le 0 ]]; then
  echo "chain-shots: without lives the run was not set back with a refill counting" >&2
  exit 1
fi

# The run's end: the last level's pre-level window ticks the two milestones paid; the
# level, won from the debug console's quick win, brings the chain's home back with the
# last box to open and pay; then the path with every level passed, its Done button
# leading home.
chain_lives 5
chain_save Progress=9 LastRunProgress=9 LastRewardedProgress=6 NextTimeHealthRestore=0
coins="$(balance 5)"
run --debug --frames 3410 --tap "$start@213" --tap 482,193@420 --tap 500,223@540 --tap "$chain_play@720" \
  --tap "$path_play@950" --shot "$out/15-last-pre-level.png@1040" --expect "Level 10 of 10@1040" \
  --tap "$level_play@1050" \
  --shot "$out/16-last-level.png@1300" --expect "Moves@1300" --tap 267,675@1380 \
  --tap 52,512@1440 --tap 270,815@1760 --shot "$out/17-last-level-won.png@1900" --expect "Well done!@1900" \
  --tap 270,642@1920 \
  --shot "$out/18-last-box.png@2350" --expect "Surprise!@2350" --tap 270,680@2510 \
  --shot "$out/19-last-box-reward.png@2800" --expect "x500@2800" --tap 270,680@2810 \
  --shot "$out/20-run-end.png@3100" --expect "Done!@3100" --tap "$path_play@3110" \
  --shot "$out/21-run-end-home.png@3400" --expect "Your own room is waiting: tap here to restore it!@3400"
check_log
paid="$(balance 5)"
if [[ "$(chain_field Progress)" -ne 10 || "$(chain_field LastRewardedProgress)" -ne 10 || "$paid" -le $((coins + 500)) ]]; then
  echo "chain-shots: the last level's win did not end the run with its box paid ($coins coins before, $paid after)" >&2
  exit 1
fi

# The chain's own reports of the session: its window, the level's start and end, the
# milestone.
for report in ChainAvailable StartChainLvl FinishLvlChain FinishLvlChainParams RewardChain; do
  if ! grep -q "\"event\":\"$report\"" "$data/analytics_events.jsonl"; then
    echo "chain-shots: the analytics log holds no $report" >&2
    exit 1
  fi
done

echo "chain-shots: $(ls "$out"/*.png | wc -l) shots in $out"
