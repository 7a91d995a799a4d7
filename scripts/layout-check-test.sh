#!/usr/bin/env bash
# The game's --check-layout as the shot scripts use it: a shot of a screen that overflows
# fails the run, naming the widget; the same shot without the flag, or of a screen that
# fits, passes. Usage: layout-check-test.sh DINER LEVELS (the test levels' folder)
set -uo pipefail
diner="$1"
levels="$2"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect CODE TEXT LEVEL ARGS...: the level played to its targets window, shot at frame
# 60; exit code CODE and TEXT in what the game printed.
expect() {
  local code="$1" text="$2" level="$3"
  shift 3
  local out rc
  out="$("$diner" --play-level "$levels/$level" --unpaced --frames 70 --shot "$work/shot.png@60" "$@" 2>&1)"
  rc=$?
  [[ $rc == "$code" ]] || fail "$level $* exited $rc, not $code: $out"
  grep -qF -- "$text" <<<"$out" || fail "$level $* did not say '$text': $out"
}

# A goal of two thousand million reads wider than its chip, in the targets window and in
# the goals panel above the board.
expect 1 "--check-layout: ShowTargetsWindow/VariantNormal/Panel/Goals/Goal1/AmountText (window ShowTargetsWindow) text '2000000000' is cut by its box" \
  goal_too_long_for_its_chip.json --check-layout
expect 1 "--check-layout: GoalsPanel/VariantNormal/Goals/Goal1/AmountText (panel GoalsPanel) text '2000000000' is cut by its box" \
  goal_too_long_for_its_chip.json --check-layout
expect 0 "" goal_too_long_for_its_chip.json
expect 0 "" lost_in_one_move.json --check-layout

[[ $failures == 0 ]] && echo "layout-check-test: all passed"
exit $((failures > 0))
