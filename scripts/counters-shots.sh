#!/usr/bin/env bash
# The screens where the counters meet the windows, in the game's window: the lives window
# at no lives left; a level lost with extra-moves tokens in hand, whose "Out of moves!"
# window shows the token counter and the token's one-time hint; a building's design hint
# at home beside the room's keys counter, in English and German; a level's reward window
# after the shovel's buy window, the coins and the keys counters each in their place; the
# daily treat open across midnight with the room event running, and its Collect, at which
# the keys counter comes back under the closing window's title.
# Usage: counters-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or a shot's layout does not fit (every run checks it).
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" counters-shots "$@"

# Window pixels (540 x 960).
play=270,702 lives=60,75
levels="$(dirname "$0")/../tests/composition/levels"

reach_home
raise_level 8
hold_back_duck
hold_back_competition
season_running
hold_back_offers
hold_back_story_progress
home="$out/home-save"
cp -r "$data" "$home"

# No lives left: the lives panel opens the lives window with the refill.
set_balance 6 0
run --frames 700 --tap "$play@213" --tap "$lives@560" \
  --shot "$out/01-lives-window-empty.png@640" --expect "Need more lives? Refill them all now.@640"

# A level lost with two extra-moves tokens received since the last "Out of moves!": the
# window with the token counter beside it and the token's hint over it.
rm -rf "$data" && cp -r "$home" "$data"
set_balance 18 2
edit_record ExtraMovesTokenStorageData TutorialNeeds=true
run --play-level "$levels/lost_in_one_move.json" --moves "2,1,right" --frames 300 \
  --shot "$out/02-out-of-moves-tokens.png@280" --expect "Out of moves!@280"

# Home with the room event running, its keys counter under the coins: a quick tap on the
# coffee machine, whose design can change, says so at the finger, clear of the counters;
# in English, then in German.
# On the way, while the room's tutorial says where to tap, a tap on the locked zone under
# its text shows the zone's tooltip clear of that text and of the tutorial's arrow.
rm -rf "$data"
reach_home
raise_level 5
run --frames 1500 "${room_first_visit[@]}" --tap 270,470@620 \
  --shot "$out/09-locked-zone-under-tutorial-text.png@640" --expect "Opens later in the story@640"
hold_back_offers
run --frames 620 --tap "$play@213" --tap 482,252@520 \
  --tap 325,240@580 --shot "$out/03-design-hint.png@595" --expect "Hold to change its design@595"
home_room="$out/home-room-save"
rm -rf "$home_room" && cp -r "$data" "$home_room"
edit_record GameSettingsData 'Language="German"'
run --frames 620 --tap "$play@213" --tap 482,252@520 \
  --tap 325,240@580 --shot "$out/04-design-hint-german.png@595" --expect "Gedrückt halten, um das Design zu ändern@595"

# A level won after the shovel's buy window was closed unbought (no shovel left), the room
# event running: the reward window with the coins counter back in its row and the room's
# keys counter under it.
rm -rf "$data" && cp -r "$home_room" "$data"
raise_level 8
set_balance 10 0
run --play-level "$levels/won_in_one_move.json" --frames 1010 --tap 270,660@150 --tap 151,824@300 \
  --shot "$out/05-shovel-buy-window.png@380" --expect "Shovel@380" --tap 482,240@400 \
  --swipe 220,580,270,580@480 --shot "$out/06-level-reward-after-tool-buy.png@1000" --expect "Well done!@1000"

# The next day's start a little before midnight, the room event running: the daily treat
# stays open across midnight, and at its Collect home's counters come back, the room's
# keys counter among them, under the treat's title while the window closes.
rm -rf "$data" && cp -r "$home_room" "$data"
clock="$(python3 -c 'import datetime, sys
print((datetime.datetime.fromisoformat(sys.argv[1]).replace(hour=23, minute=59, second=40) + datetime.timedelta(days=1)).isoformat())' "$clock")"
export DINER_CLOCK="$clock"
run --frames 1400 --tap "$play@213" --shot "$out/07-daily-treat-at-midnight.png@1260" --expect "Daily Treat@1260" \
  --tap 270,720@1300 --shot "$out/08-daily-treat-collected.png@1300" --expect "Daily Treat@1300"
check_log
