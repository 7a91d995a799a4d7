#!/usr/bin/env bash
# The debug console's level-scene tabs and home-scene tabs in the real window, by
# scripted touches: scripts/debug-play-shots.sh OUTDIR [DINER]. PNGs go to OUTDIR, the
# data folder is OUTDIR/data, the log OUTDIR/log.txt (no error line allowed). Sourced by
# another shot script it only defines debug_play_shots, to run on that script's folder.

# Window pixels of the console (a 540x960 window): the floating button, the close
# button, and the navigation buttons in rows of four.
debug_play_shots() {
  local open=50,270 close=510,92
  # A level without a scripted tutorial, played on its own with the console.
  local level=(--play-level "$(dirname "${BASH_SOURCE[0]}")/../content/levels/QZ_14.json" --debug)
  run "${level[@]}" --frames 1060 \
    --tap $open@250 --tap 147,105@270 --shot "$out/play-01-core-tab.png@290" \
    --tap 270,105@300 --tap 467,345@320 --tap 467,398@330 --shot "$out/play-02-field-debug-tab.png@350" \
    --tap $close@360 --swipe 120,565,180,565@390 --shot "$out/play-03-field-overlay.png@396" \
    --tap $open@450 --tap 393,105@470 --shot "$out/play-04-info-tab.png@490" \
    --tap 147,105@500 --tap 270,345@520 --tap $close@530 --shot "$out/play-05-quick-win.png@700" \
    --shot "$out/play-06-quick-win-reward.png@1050"

  reach_home
  run --debug --frames 760 --tap 270,702@213 --tap $open@570 \
    --tap 208,105@590 --shot "$out/play-07-quests-tab.png@610" \
    --tap 331,105@620 --shot "$out/play-08-cohort-tab.png@640" \
    --tap 454,105@650 --shot "$out/play-09-battle-pass-tab.png@670" \
    --tap 85,152@680 --shot "$out/play-10-event-room-tab.png@700" \
    --tap 208,152@710 --shot "$out/play-11-info-tab.png@730"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  . "$(dirname "$0")/shots-common.sh" debug-play-shots "$@"
  debug_play_shots
  check_log
  echo "debug-play-shots: $(ls "$out"/*.png | wc -l) shots in $out"
fi
