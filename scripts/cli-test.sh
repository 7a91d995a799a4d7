#!/usr/bin/env bash
# The game's command line as a player meets it: refused arguments exit non-zero with a
# clear message, --help matches the README, and one game at a time runs on a data
# folder, the lock ending with a killed game. Usage: cli-test.sh DINER README
set -uo pipefail
diner="$1"
readme="$2"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
first=""
player=""
cleanup() {
  [[ -n "$first" ]] && kill -9 "$first" 2>/dev/null
  [[ -n "$player" ]] && kill -9 "$player" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# expect CODE TEXT -- ARGS...: exit code CODE and TEXT in what the game printed.
expect() {
  local code="$1" text="$2"
  shift 3
  local out rc
  out="$("$diner" "$@" 2>&1)"
  rc=$?
  [[ $rc == "$code" ]] || fail "diner $* exited $rc, not $code: $out"
  grep -qF -- "$text" <<<"$out" || fail "diner $* did not say '$text': $out"
}

expect 0 "usage: diner [--data-dir DIR]" -- --help
expect 2 "diner: --data-dir: the folder name is empty" -- --data-dir "" --headless --frames 1
expect 2 "diner: --screenshot: the file name is empty" -- --screenshot "" --frames 1
expect 2 "diner: --screenshot: the folder $work/no/such does not exist" -- --screenshot "$work/no/such/shot.png" --frames 1
[[ -e "$work/no" ]] && fail "--screenshot created the missing folder"
expect 2 "diner: --swipe: '1,2,3' is not <x1>,<y1>,<x2>,<y2> in window pixels" -- --swipe "1,2,3@4" --frames 1
expect 2 "diner: --shot needs a window" -- --headless --shot "$work/a.png@3"
# Shots along the way of the whole game: written at their frames; one past the end is an error.
expect 0 "" -- --data-dir "$work/shots" --frames 3 --shot "$work/s1.png@1" --tap 10,10@0
[[ -s "$work/s1.png" ]] || fail "--shot did not write $work/s1.png"
expect 1 "diner: the run ended at frame 3 before the shot at frame 5" -- \
  --data-dir "$work/shots" --frames 3 --shot "$work/s2.png@5"

# The headless player: its own usage errors, a bad file, an action on no block.
level="$(dirname "$readme")/content/levels/QZ_1.json"
expect 2 "diner: --moves: action 2: 'sideways' is not up, down, left, right or tap" -- \
  --play-level "$level" --headless --moves "2,2,down;1,1,sideways"
expect 2 "diner: --moves, --autoplay and --print-board go with --play-level" -- --print-board --headless
expect 2 "diner: --moves and --autoplay go one at a time" -- --play-level "$level" --moves "2,2,down" --autoplay
expect 2 "diner: --shot needs FILE@FRAME" -- --play-level "$level" --shot "$work/a.png@x"
expect 2 "diner: --shot needs a window" -- --play-level "$level" --headless --shot "$work/a.png@3"
expect 1 "diner: the run ended at frame 3 before the shot at frame 50" -- \
  --play-level "$level" --frames 3 --shot "$work/p.png@50"
expect 1 "diner: $work/none.json: level file:" -- --play-level "$work/none.json" --headless
expect 1 "action 2: the cell 9,9 is not on the board" -- --play-level "$level" --headless --moves "2,2,down;9,9,up"
expect 0 "counted moves 1" -- --play-level "$level" --headless --moves "2,2,down" --print-board
# A level played to its end: the winning move, and the move that spends the last one.
levels="$(dirname "$readme")/tests/composition/levels"
expect 0 "state WON" -- --play-level "$levels/won_in_one_move.json" --headless --moves "2,1,right" --print-board
expect 0 "state LOST" -- --play-level "$levels/lost_in_one_move.json" --headless --moves "2,1,right" --print-board
expect 0 "the level ended after action 1; 1 more were not played" -- \
  --play-level "$levels/won_in_one_move.json" --headless --moves "2,1,right;0,0,up"
# Seeds played in one process end as each alone in a process of its own.
expect 2 "diner: --seeds needs A-B, whole numbers from 0 with A <= B" -- --play-level "$level" --seeds 3-1
expect 2 "diner: --seed and --seeds go one at a time" -- --play-level "$level" --seed 1 --seeds 1-2
expect 2 "diner: --seeds plays on scratch folders" -- --play-level "$level" --seeds 1-2 --data-dir "$work/seeds"
story10="$(dirname "$readme")/content/levels/QZ_10.json"
together="$("$diner" --play-level "$story10" --autoplay --headless --seeds 1-3 2>/dev/null)" ||
  fail "--seeds 1-3 exited $?"
alone=""
for seed in 1 2 3; do
  one="$("$diner" --play-level "$story10" --autoplay --headless --seed "$seed" 2>/dev/null)"
  alone+="seed $seed"$'\n'"$one"$'\n'"exit $?"$'\n'
done
[[ "$together"$'\n' == "$alone" ]] || fail "--seeds 1-3 differs from the seeds alone:"$'\n'"$together"$'\n---\n'"$alone"
# Frame numbers of every option end at the same cap, far from overflowing a frame count.
cap="does not end with @<frame number from 0 to 100000000>"
expect 2 "diner: --swipe: '1,2,3,4@2147483647' $cap" -- --play-level "$level" --swipe "1,2,3,4@2147483647"
expect 2 "diner: --tap: '1,1@100000001' $cap" -- --play-level "$level" --tap "1,1@100000001"
expect 2 "diner: --press: 'a@100000001' $cap" -- --press "a@100000001" --frames 1
expect 2 "diner: --shot needs FILE@FRAME: '$work/a.png@100000001' $cap" -- --shot "$work/a.png@100000001"
expect 2 "diner: --frames needs a whole number from 1 to 100000000" -- --play-level "$level" --frames 100000001
# Two shots of one frame both show that frame; the next frame looks different.
expect 0 "" -- --play-level "$level" --frames 40 --shot "$work/f30.png@30" --shot "$work/g30.png@30" \
  --shot "$work/f31.png@31"
cmp -s "$work/f30.png" "$work/g30.png" || fail "two shots of frame 30 differ"
cmp -s "$work/f30.png" "$work/f31.png" && fail "frames 30 and 31 look the same: the shots prove nothing"
expect 0 "" -- --play-level "$level" --frames 40 --shot "$work/h30.png@30"
cmp -s "$work/f30.png" "$work/h30.png" || fail "a second shot of frame 30 moved the first one's picture"
# An unpaced run draws only the frames it shoots, and shoots what the paced run shows.
expect 0 "" -- --play-level "$level" --unpaced --frames 40 --shot "$work/u30.png@30"
cmp -s "$work/f30.png" "$work/u30.png" || fail "the unpaced shot of frame 30 differs from the paced one"
expect 0 "" -- --data-dir "$work/paced" --frames 130 --shot "$work/game-paced.png@120"
expect 0 "" -- --data-dir "$work/unpaced" --unpaced --frames 130 --shot "$work/game-unpaced.png@120"
cmp -s "$work/game-paced.png" "$work/game-unpaced.png" || fail "the game's unpaced shot of frame 120 differs"
# A screenshot the disk cannot hold whole (the file-size limit plays a full disk) fails the
# run with its path and reason and leaves nothing of itself.
out="$( (trap '' XFSZ; ulimit -f 8; exec "$diner" --play-level "$level" --frames 5 --shot "$work/full.png@2") 2>&1)"
rc=$?
[[ $rc == 1 ]] || fail "a screenshot cut short exited $rc, not 1: $out"
grep -qF "diner: the screenshot '$work/full.png' cannot be written: the disk is full (the file size limit of this process is reached)" <<<"$out" ||
  fail "a screenshot cut short did not say so: $out"
compgen -G "$work/full.png*" >/dev/null && fail "a screenshot cut short left a file behind"

# The level player stopped by a signal ends after its frame, removes its scratch folder and
# exits 128 + the signal; a job the shell starts in the background ignores SIGINT unless
# the game catches it.
scratch="$work/tmp"
mkdir -p "$scratch"
for sig in INT TERM; do
  TMPDIR="$scratch" "$diner" --play-level "$level" --headless --frames 100000000 >"$work/signal.out" 2>&1 &
  player=$!
  for _ in $(seq 1 500); do
    compgen -G "$scratch/diner-play-$player-*" >/dev/null && break
    sleep 0.01
  done
  compgen -G "$scratch/diner-play-$player-*" >/dev/null || fail "the level player made no scratch folder in $scratch"
  sleep 0.5
  kill -s "$sig" "$player"
  for _ in $(seq 1 2000); do
    kill -0 "$player" 2>/dev/null || break
    sleep 0.01
  done
  kill -0 "$player" 2>/dev/null && fail "SIG$sig: the level player still runs 20 s after it" && kill -9 "$player"
  wait "$player"
  rc=$?
  player=""
  expected=$((128 + $(kill -l "$sig")))
  [[ $rc == "$expected" ]] || fail "SIG$sig: the level player exited $rc, not $expected: $(cat "$work/signal.out")"
  grep -qF "stopped by SIG$sig at frame" "$work/signal.out" || fail "SIG$sig: no message: $(cat "$work/signal.out")"
  compgen -G "$scratch/diner-play-*" >/dev/null && fail "SIG$sig: the scratch folder was left: $(ls "$scratch")"
done

expect 1 "diner: /dev/zero: level file: is not a regular file" -- --print-level /dev/zero
expect 1 "diner: $work: level file: is a folder, not a file" -- --print-level "$work"

# The README shows the usage lines of --help.
usage="$("$diner" --help | sed -n '1,/^$/p' | sed -e 's/^usage: //' -e 's/^ *//' | grep -v '^$' | tr -s ' ')"
shown="$(sed -n '/^## Running the game/,/^## /p' "$readme" | sed -n '/^```$/,/^```$/p' | grep -v '^```' |
  sed -e 's|^build/src/||' -e 's/^ *//' | tr -s ' ')"
[[ "$usage" == "$shown" ]] || fail "README's Running section and --help differ:"$'\n'"$shown"$'\n---\n'"$usage"

# One game per data folder; a game killed with SIGKILL leaves no lock behind.
data="$work/data"
"$diner" --headless --data-dir "$data" --frames 100000000 >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 500); do
  [[ "$(cat "$data/prefs.lock" 2>/dev/null)" == "$first" ]] && break
  sleep 0.01
done
[[ "$(cat "$data/prefs.lock" 2>/dev/null)" == "$first" ]] || fail "the first game did not take the lock"
expect 1 "diner: another game is already running on the data folder $data" -- --headless --data-dir "$data" --frames 1
kill -9 "$first"
wait "$first" 2>/dev/null
first=""
out="$("$diner" --headless --data-dir "$data" --frames 1 2>&1)" || fail "a new game after a killed one did not start: $out"

if ((failures > 0)); then exit 1; fi
echo "command line: all cases passed"
