#!/usr/bin/env bash
# The debug console in the game's window, by scripted input, in a debug run (--debug):
# the floating button over the diner, the console open on each tab of the home scene,
# the frame-rate panel over the diner, the error panel after a test error and the
# performance monitor switched on.
# Usage: debug-console-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line (the error panel's run logs its one test error into
# OUTDIR/error-panel-log.txt instead, and fails on any other). Under Xvfb when there is
# no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
#
# One function per group of shots, each a run of its own from the title screen; a new
# group goes at the end and is called from the list at the bottom.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" debug-console-shots "$@"

# Window pixels (540 x 960) of the console's elements.
console_button=(50,922)
# The navigation buttons, four to a row, in the order the scene lists its tabs.
tab_at() {
  local index=$1
  local xs=(86 210 332 456)
  echo "${xs[$((index % 4))]},$((171 + 46 * (index / 4)))"
}
# The centre of the widget in row ROW (from 0) of a tab's page.
row_at() { echo "270,$((331 + 55 * $1))"; }
# Home, from the title screen, is up by this frame.
home_frame=520

# The floating button over the diner, then the console on each home tab in turn.
home_tabs() {
  local shots=(--shot "$out/01-floating-button.png@$home_frame"
    --tap "${console_button[0]}@$((home_frame + 10))" --shot "$out/02-console-open.png@$((home_frame + 30))")
  local names=(fps logs gauge blockers)
  local frame=$((home_frame + 40))
  for i in "${!names[@]}"; do
    shots+=(--tap "$(tab_at "$i")@$frame" --shot "$out/$(printf '%02d' $((3 + i)))-tab-${names[$i]}.png@$((frame + 20))")
    frame=$((frame + 40))
  done
  run --debug --frames $((frame + 10)) --tap 270,702@213 "${shots[@]}"
}

# The frame-rate panel over the diner, its memory line switched on in the FPS tab.
frame_rate_panel() {
  local f=$home_frame
  run --debug --frames $((f + 260)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at 0)@$((f + 30))" \
    --tap "$(row_at 2)@$((f + 60))" --tap "${console_button[0]}@$((f + 90))" \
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

# A test error from the Logs tab pops up the error panel over the console.
error_panel() {
  local f=$home_frame
  local main_log="$log"
  log="$out/error-panel-log.txt"
  : >"$log"
  run --debug --frames $((f + 120)) --tap 270,702@213 \
    --tap "${console_button[0]}@$((f + 10))" --tap "$(tab_at 1)@$((f + 30))" \
    --tap "$(row_at 2)@$((f + 60))" --shot "$out/08-error-panel.png@$((f + 100))"
  local errors
  errors="$(grep -E '^\[(error|exception)\]' "$log" || true)"
  log="$main_log"
  if [[ "$errors" != "[error] DebugConsoleLogTab: a test error from the debug console" ]]; then
    echo "debug-console-shots: the error panel's run logged other errors than its test error:" >&2
    echo "$errors" >&2
    exit 1
  fi
}

reach_home
home_tabs
frame_rate_panel
error_panel
gauge_monitor
check_log
