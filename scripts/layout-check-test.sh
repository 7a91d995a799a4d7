#!/usr/bin/env bash
# The game's --check-layout as the shot scripts use it: a shot of a screen that overflows
# fails the run, naming the widget; the same shot without the flag, or of a screen that
# fits, passes. So does a shot of a fixture, the game's content with one template changed
# (DINER_CONTENT_DIR): two texts of one panel on each other, the intro's caption cut, a
# building's hint cut. Usage: layout-check-test.sh DINER LEVELS (the test levels' folder)
set -uo pipefail
diner="$1"
levels="$2"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
content="$(cd "$(dirname "$0")/../content" && pwd)"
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

# fixture NAME TEMPLATE CHANGE: prints the folder of a copy of the content (links to the
# tree's files) whose template TEMPLATE (under templates/) is changed by the Python lines
# CHANGE, which edit the template's record `t` through node("Child/Grandchild") and
# rect(node), a node's RectTransform.
fixture() {
  local dir="$work/content-$1"
  cp -rs "$content/." "$dir"
  rm "$dir/templates/$2"
  python3 - "$content/templates/$2" "$dir/templates/$2" "$3" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))
def node(path):
    n = t
    for name in path.split("/"):
        n = next(c for c in n.get("children", []) if c.get("name") == name)
    return n
def rect(n):
    return next(c for c in n["components"] if c["type"] == "RectTransform")
exec(sys.argv[3])
json.dump(t, open(sys.argv[2], "w"))
PY
  echo "$dir"
}

# The moves' caption laid on their count: two texts of one panel on each other.
moves="$(fixture moves board/goals/goals_panel.json \
  'rect(node("VariantNormal/Moves/MovesCaption")).update(rect(node("VariantNormal/Moves/MovesText")))')"
DINER_CONTENT_DIR="$moves" expect 1 \
  "--check-layout: GoalsPanel/VariantNormal/Moves/MovesCaption (panel GoalsPanel) text 'Moves'" \
  lost_in_one_move.json --check-layout
DINER_CONTENT_DIR="$moves" expect 0 "" lost_in_one_move.json

# expect_game CODE TEXT FIXTURE FRAMES ARGS...: the game on a new player's data folder
# (a copy of $from when set) with the fixture's content, shot at FRAMES less ten; exit
# code CODE and TEXT in what it printed.
expect_game() {
  local code="$1" text="$2" dir="$3" frames="$4"
  shift 4
  local out rc
  rm -rf "$work/data"
  if [[ -n "${from:-}" ]]; then cp -r "$from" "$work/data" && rm -f "$work/data"/*.lock; fi
  out="$(DINER_CONTENT_DIR="$dir" "$diner" --data-dir "$work/data" --clock 2027-01-10T12:00:00 --unpaced \
    --frames "$frames" --shot "$work/shot.png@$((frames - 10))" "$@" 2>&1)"
  rc=$?
  [[ $rc == "$code" ]] || fail "$(basename "$dir") $* exited $rc, not $code: $out"
  grep -qF -- "$text" <<<"$out" || fail "$(basename "$dir") $* did not say '$text': $out"
}

# The intro's caption in a box too narrow for it, shot once it has faded in after the
# start screen's Play.
intro="$(fixture intro ui/preloader/intro.json 'rect(node("Animation/Caption"))["size"] = [300, 140]')"
expect_game 1 "--check-layout: Intro/Animation/Caption (intro Intro) text 'Welcome to the diner!' is cut by its box" \
  "$intro" 430 --tap 270,702@213 --check-layout
expect_game 0 "" "$intro" 430 --tap 270,702@213

# A building's hint in a label too narrow for it: home after a new player's first
# session (the shot scripts' touches), started again, the coffee machine tapped.
eval "$(sed -n '/^first_session=(/,/)$/p' "$(dirname "$0")/shots-common.sh")"
"$diner" --data-dir "$work/home" --clock 2027-01-10T12:00:00 --unpaced --frames 3830 "${first_session[@]}" \
  >/dev/null 2>&1 || fail "the first session did not reach home"
hint="$(fixture hint meta/interaction/interaction_text.json 'rect(node("Tooltip/Label"))["size"] = [40, 20]')"
from="$work/home" expect_game 1 \
  "--check-layout: InteractionText/Tooltip/Label (hint InteractionText) text 'Hold to change its design' is cut by its box" \
  "$hint" 555 --tap 270,702@213 --tap 325,240@530 --check-layout
from="$work/home" expect_game 0 "" "$content" 555 --tap 270,702@213 --tap 325,240@530 --check-layout

[[ $failures == 0 ]] && echo "layout-check-test: all passed"
exit $((failures > 0))
