#!/usr/bin/env bash
# The debug console in the game's window, by scripted input, in a debug run (--debug):
# the floating button over the diner, the console open on each tab of the home scene,
# the frame-rate panel over the diner and the performance monitor switched on; a pet given from the Unique object page, and the
# train forced below its unlock level, reachable at home at once.
# Usage: debug-console-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
#
# One function per group of shots, each a run of its own from the title screen; a new
# group goes at the end and is called from the list at the bottom.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" debug-console-shots "$@"

# Window pixels (540 x 960) of the console's elements.
console_button=(50,922)
# The navigation buttons, three to a row, in the order the scene lists its tabs.
tab_at() {
  local index=$1
  local xs=(107 270 433)
  echo "${xs[$((index % 3))]},$((163 + 28 * (index / 3)))"
}
# The home scene's console pages in the order of their navigation buttons: a page a new
# feature adds goes in here, and the taps below follow it by name.
home_tabs=(FPS Logs Gauge Blockers Quests Cohort Fetchable UniqueObject BattlePass EventRoom2D EventCompetition EventTrain EventStoryProgress
  EventChain EventMoneyBox EventChest EventDuck Info Application Currency RemoteProgress Health Tutorial Notifications SpecialOffers Windows)
# The navigation button of the home page NAME, as tab_at's index.
home_tab() {
  local i
  for i in "${!home_tabs[@]}"; do
    if [ "${home_tabs[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo "debug-console-shots: the home console has no page $1" >&2
  return 1
}
# A text each home page shows whole while it is open, and no other page: each shot of a
# page expects it (--expect), so a tap that opened another page fails the script.
declare -A page_text=([FPS]="Memory in use" [Logs]="Save debug log" [Gauge]="Display state"
  [Blockers]="Camera blockers" [Quests]="Complete all quests" [Cohort]="Stop forcing the cohort"
  [Fetchable]="Download the selected pack" [UniqueObject]="Give everything missing" [BattlePass]="Take all rewards" [EventRoom2D]="Reset the room's quests"
  [Info]="TotalQuestCount" [Application]="Game time = device time" [Currency]="Tools and boosters 99"
  [RemoteProgress]="Save to the cloud" [Health]="Refill minutes" [Tutorial]="All tutorials passed"
  [Notifications]="Send in 3 seconds" [SpecialOffers]="Start special" [Windows]="LanguageSelect"
  [EventCompetition]="Reset the bots' debug values" [EventTrain]="Lives" [EventStoryProgress]="P 0"
  [EventChain]="Launch index" [EventMoneyBox]="Empty the box" [EventDuck]="Wins a step"
  [EventChest]="Last rewarded step")
# The --expect of home page NAME shown at FRAME.
expect_page() { echo "${page_text[$1]:?no text for page $1}@$2"; }
# The centre of a page's first widget row, below nine rows of navigation buttons.
page_top=439
# The centre of the widget in row ROW (from 0) of a tab's page.
row_at() { echo "270,$((page_top + 55 * $1))"; }
# Home, from the title screen, is up by this frame.
home_frame=520

# Appends to the caller's `shots`, from its `frame` on, a tap on each home page given as
# FILE:PAGE and a shot of it, numbered from FIRST ("FIRST-tab-FILE.png"); leaves `frame`
# after the last.
tour_pages() {
  local number=$1 page
  shift
  for page in "$@"; do
    shots+=(--tap "$(tab_at "$(home_tab "${page#*:}")")@$frame" --shot "$out/$(printf '%02d' "$number")-tab-${page%%:*}.png@$((frame + 20))"
      --expect "$(expect_page "${page#*:}" $((frame + 20)))")
    frame=$((frame + 40))
    number=$((number + 1))
  done
}

# The floating button over the diner, then the console on each home tab in turn.
home_tabs() {
  local shots=(--shot "$out/01-floating-button.png@$home_frame"
    --tap "${console_button[0]}@$((home_frame + 10))" --shot "$out/02-console-open.png@$((home_frame + 30))")
  local frame=$((home_frame + 40))
  tour_pages 3 fps:FPS logs:Logs gauge:Gauge blockers:Blockers
  run --debug --frames $((frame + 10)) --tap 270,702@213 "${shots[@]}"
}

# The frame-rate panel over the open console, its memory line just switched on in the FPS
# tab, then over the diner.
frame_rate_panel() {
  local f=$home_frame
  run --debug --frames $((f + 260)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at 0)@$((f + 30))" \
    --tap "$(row_at 2)@$((f + 60))" --shot "$out/07-frame-rate-panel-over-console.png@$((f + 80))" \
    --expect "$(expect_page FPS $((f + 80)))" --tap "${console_button[0]}@$((f + 90))" \
    --shot "$out/07-frame-rate-panel.png@$((f + 250))"
}

# The performance monitor in its FULL state, switched on in the Gauge tab, over the diner.
gauge_monitor() {
  local f=$home_frame
  run --debug --frames $((f + 200)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at 2)@$((f + 30))" \
    --tap "$(row_at 1)@$((f + 60))" --tap "${console_button[0]}@$((f + 90))" \
    --shot "$out/09-performance-monitor.png@$((f + 190))"
}

# The level scene's tabs on a level without a scripted tutorial, played on its own: the
# Core and Field Debug pages, the red overlay of the cells a swap locks, the Info page,
# then the quick win and its reward; then the console on the home scene's own tabs.
play_tabs() {
  local level=(--play-level "$(dirname "$0")/../content/levels/QZ_14.json" --debug)
  local set_button=447 close=485,117
  # The level scene's three rows of page buttons leave its pages 140 pixels higher.
  local top=$((page_top - 140))
  run "${level[@]}" --frames 1060 \
    --tap "${console_button[0]}@250" --tap "$(tab_at 3)@270" --shot "$out/10-level-core-tab.png@290" --expect Reshuffle@290 \
    --tap "$(tab_at 4)@300" --tap "$set_button,$((top + 55 * 0))@320" --tap "$set_button,$((top + 55 * 1))@330" \
    --shot "$out/11-level-field-debug-tab.png@350" --expect "Watch x@350" --expect "Show lock field is On@350" \
    --tap "$close@360" --swipe 120,565,180,565@390 --shot "$out/12-level-field-overlay.png@396" \
    --tap "${console_button[0]}@450" --tap "$(tab_at 5)@470" --shot "$out/13-level-info-tab.png@490" --expect CurrentPlayerCohort@490 \
    --tap "$(tab_at 3)@500" --tap "270,$top@520" --tap "$close@530" \
    --shot "$out/14-level-quick-win.png@700" --shot "$out/15-level-quick-win-reward.png@1050" --expect "Well done!@1050"
  local shots=(--tap "${console_button[0]}@$((home_frame + 10))")
  local frame=$((home_frame + 40))
  tour_pages 16 quests:Quests cohort:Cohort fetchable:Fetchable battle-pass:BattlePass event-room:EventRoom2D info:Info
  run --debug --frames $((frame + 10)) --tap 270,702@213 "${shots[@]}"
}

# The application and player tabs (after the console's and the home tabs above in the home
# scene's list): each page in turn; a coin balance typed on the Currency page and shown in
# the counters; the game time moved a day ahead on the Application page, then the
# start-up run again with the version box's Restart and Play, so the next day's treat
# waits at home. The typed balance must be in the saved store.
application_and_player_tabs() {
  local f=$home_frame
  local shots=(--tap "${console_button[0]}@$((f + 10))")
  local frame=$((f + 30))
  tour_pages 22 application:Application currency:Currency remote-progress:RemoteProgress health:Health \
    tutorial:Tutorial notifications:Notifications
  run --debug --frames $((frame + 10)) --tap 270,702@213 "${shots[@]}"
  # The coin box, the first balance of the Currency page: emptied, 4321 typed, the
  # console closed.
  frame=$((f + 30))
  shots=(--tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at "$(home_tab Currency)")@$frame" --tap "490,576@$((frame + 20))")
  local k
  for k in 1 2 3 4 5 6; do shots+=(--press "backspace@$((frame + 25 + k))"); done
  shots+=(--press "4@$((frame + 33))" --press "3@$((frame + 34))" --press "2@$((frame + 35))" --press "1@$((frame + 36))"
    --press "enter@$((frame + 38))" --tap "${console_button[0]}@$((frame + 45))"
    --shot "$out/28-coins-in-counters.png@$((frame + 80))")
  frame=$((frame + 100))
  # The 1d step's plus, then the version box's Restart: the start-up again, and Play.
  shots+=(--tap "${console_button[0]}@$frame" --tap "$(tab_at "$(home_tab Application)")@$((frame + 20))" --tap "470,698@$((frame + 40))"
    --shot "$out/29-day-ahead.png@$((frame + 60))" --tap "455,857@$((frame + 70))"
    --tap "270,702@$((frame + 280))" --shot "$out/30-daily-treat.png@$((frame + 600))")
  run --debug --frames $((frame + 610)) --tap 270,702@213 "${shots[@]}"
  saved_record CurrencyData | python3 -c '
import json, sys
items = json.load(sys.stdin).get("_currencyItems", [])
coins = [i.get("_quantity") for i in items if i.get("_type") == 5]  # Coin
sys.exit(0 if coins == [4321] else "debug-console-shots: the typed coin balance is not saved: %s" % coins)'
}

# The home scene's SpecialOffers page, the special offer it starts showing over the
# diner and the page again with the offer in its slot, then the Windows page and the
# shop it opens. The two pages come after all the home tabs above.
offers_tabs() {
  local offers_tab windows_tab close=485,117
  offers_tab=$(home_tab SpecialOffers)
  windows_tab=$(home_tab Windows)
  # Two widgets a row on the SpecialOffers and Windows pages: the centre of ROW's left or
  # right one.
  offers_cell() { echo "$((155 + 230 * $2)),$((page_top + 41 * $1))"; }
  windows_cell() { echo "$((155 + 230 * $2)),$((page_top + 46 * $1))"; }
  local f=$home_frame
  run --debug --frames $((f + 330)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at $offers_tab)@$((f + 30))" \
    --shot "$out/31-tab-special-offers.png@$((f + 50))" --expect "$(expect_page SpecialOffers $((f + 50)))" \
    --tap "$(offers_cell 4 1)@$((f + 60))" --tap "$close@$((f + 70))" \
    --shot "$out/32-special-offer-started.png@$((f + 150))" \
    --tap 481,190@$((f + 160)) --tap "${console_button[0]}@$((f + 200))" \
    --shot "$out/33-tab-special-offers-running.png@$((f + 230))"
  run --debug --frames $((f + 200)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at $windows_tab)@$((f + 30))" \
    --shot "$out/34-tab-windows.png@$((f + 50))" --expect "$(expect_page Windows $((f + 50)))" \
    --tap "$(windows_cell 0 1)@$((f + 60))" --tap "$close@$((f + 70))" \
    --shot "$out/35-windows-tab-opened-shop.png@$((f + 150))"
}

# The events' pages, each in turn; then on the last, the chest's, a progress that is no
# number, which the page ignores, its box showing the saved progress again.
event_pages() {
  local shots=(--tap "${console_button[0]}@$((home_frame + 10))")
  local frame=$((home_frame + 40))
  tour_pages 36 boost-points:EventCompetition event-train:EventTrain event-story-progress:EventStoryProgress \
    event-chain:EventChain event-money-box:EventMoneyBox event-duck:EventDuck event-chest:EventChest
  # The chest page's fifth row, Progress (after Force start, Force stop, Chain and Minutes left): its box on the right.
  shots+=(--tap "375,$((page_top + 212))@$frame" --press "x@$((frame + 5))" --press "enter@$((frame + 8))"
    --shot "$out/43-chest-progress-refused.png@$((frame + 20))")
  run --debug --frames $((frame + 30)) --tap 270,702@213 "${shots[@]}"
}

# The data folder as the first session left it, for the groups that need home as a new
# player finds it rather than as the groups before them left it.
fresh_home() {
  rm -rf "$data"
  cp -a "$out/fresh-home-data" "$data"
}

# The Unique object page: the first missing pet (the cat) given, listed as owned and in
# the diner at once (behind the special offer that home then opens, closed); the pets
# storage must hold it.
unique_object() {
  local f=$home_frame
  fresh_home
  run --debug --frames $((f + 290)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at "$(home_tab UniqueObject)")@$((f + 30))" \
    --shot "$out/44-tab-unique-object.png@$((f + 50))" --expect "$(expect_page UniqueObject $((f + 50)))" \
    --tap 200,467@$((f + 60)) --tap 270,685@$((f + 70)) \
    --shot "$out/45-unique-object-pet-given.png@$((f + 90))" --expect "Owned@$((f + 90))" \
    --tap 485,117@$((f + 100)) --tap 482,193@$((f + 200)) \
    --shot "$out/46-given-pet-at-home.png@$((f + 280))" --expect "Full@$((f + 280))"
  saved_record PetsStorage | python3 -c '
import json, sys
pets = json.load(sys.stdin).get("Pets") or []
sys.exit(0 if pets == [34] else "debug-console-shots: the given pet is not saved as the cat (34): %s" % pets)'
}

# The train forced from its page while the player (level 2) is below its unlock level
# (10): the run on the page once it is opened again (the start itself draws nothing), its
# start window, and home with the train's icon at once, counting the whole days left of its
# fourteen (13d+, begun seconds before).
train_below_unlock() {
  local f=$home_frame
  fresh_home
  run --debug --frames $((f + 610)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at "$(home_tab EventTrain)")@$((f + 30))" \
    --tap "$(row_at 0)@$((f + 60))" --tap "$(tab_at "$(home_tab EventChain)")@$((f + 70))" \
    --tap "$(tab_at "$(home_tab EventTrain)")@$((f + 85))" \
    --shot "$out/47-train-forced.png@$((f + 100))" --expect "TRAIN_01@$((f + 100))" \
    --tap 485,117@$((f + 110)) --shot "$out/48-train-start-window.png@$((f + 300))" --expect "Diner Train@$((f + 300))" \
    --tap 481,252@$((f + 400)) --shot "$out/49-train-reachable.png@$((f + 600))" --expect "13d+@$((f + 600))" \
    --expect "Full@$((f + 600))"
}

reach_home
cp -a "$data" "$out/fresh-home-data"
home_tabs
frame_rate_panel
gauge_monitor
play_tabs
# Before the application group, whose day ahead brings the daily treat to every later run.
offers_tabs
event_pages
application_and_player_tabs
unique_object
train_below_unlock
check_log
