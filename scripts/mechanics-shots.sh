#!/usr/bin/env bash
# The board's mechanics with effects of their own, in the game's window, each on a story
# level played from its start by fixed moves or the bot's moves under a fixed seed, on a
# fresh data folder (so every level opens with the same windows):
# - ice time bombs (level 31): the board with its bombs, a tap on a red bomb (its frosty
#   puff), that bomb cleared by a match (its shards, a flash and sparks in its red); then
#   level 101 with its bombs set one move from zero: a bomb at 0 swelling in its cold
#   ring, then gone with its neighbours frozen;
# - board generators (level 106): the board with its two generators, then a spawn (a block
#   out of a generator, its sparks and its glow round the frame);
# - a conveyor's portals (no shipped belt has a gap): level 102 with its belt cut to one
#   row, so its ends are a portal pair: the board, a block shrinking into the entry portal
#   (its ring and sparks), then growing out of the exit portal;
# - roulettes (level 39): the board with both tapes out, both pulling in on their curve
#   (each one cell shorter by a match over their ends), then both at their new length.
# A level's first shot expects its number (the badge's text), the bombs their counters.
# Usage: mechanics-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the game's log as OUTDIR/log.txt; fails when the log holds an error line or a
# shot's layout does not fit (every run checks it).
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" mechanics-shots "$@"
levels="$(dirname "$0")/../content/levels"

# LEVEL ARGS...: the level played on a data folder of its own.
play() {
  rm -rf "$data"
  run --play-level "$@"
}

# Ice time bombs. Cells (+y up) and window pixels: the red bomb at (2,6) is 195,355.
play "$levels/QZ_31.json" --seed 1 --frames 320 \
  --shot "$out/01-ice-bombs.png@290" --expect "31@290" --expect "9@290" \
  --tap 195,355@300 --shot "$out/02-ice-bomb-tapped.png@304"
play "$levels/QZ_31.json" --seed 1 --moves "2,6,up" --frames 320 \
  --shot "$out/03-ice-bomb-cleared.png@302" --expect "31@302"
mkdir -p "$out/levels"
# Its file keeps the level's name, so it plays as level 101 with its windows.
bombs="$out/levels/QZ_101.json"
python3 - "$levels/QZ_101.json" "$bombs" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
for bomb in level["IceBombs"]:
    bomb["Time"] = 1
json.dump(level, open(sys.argv[2], "w"))
PY
play "$bombs" --seed 1 --autoplay --frames 560 \
  --shot "$out/04-ice-bomb-at-zero.png@532" --expect "0@532" \
  --shot "$out/05-ice-bomb-froze.png@544" --expect "101@544"

# Board generators: the one at (7,7) spawns a block.
play "$levels/QZ_106.json" --seed 1 --autoplay --frames 560 \
  --shot "$out/06-generators.png@430" --expect "106@430" --shot "$out/07-generator-spawn.png@552"

# A conveyor cut to the row (1,6)-(6,6): its ends (6,6) and (1,6) are a portal pair.
belt="$out/levels/QZ_102.json"
python3 - "$levels/QZ_102.json" "$belt" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Conveyors"] = [{"Segments": [{"x": x, "y": 6} for x in range(1, 7)]}]
json.dump(level, open(sys.argv[2], "w"))
PY
play "$belt" --seed 1 --autoplay --frames 660 \
  --shot "$out/08-conveyor-portals.png@550" --expect "102@550" \
  --shot "$out/09-portal-entry.png@628" --shot "$out/10-portal-exit.png@640"

# Roulettes: the match on (2,1)-(4,1) hits both tapes' far ends.
play "$levels/QZ_39.json" --seed 1 --moves "2,2,down" --frames 180 \
  --shot "$out/11-roulettes.png@140" --expect "39@140" \
  --shot "$out/12-roulette-pulling-in.png@154" --shot "$out/13-roulette-pulled-in.png@176"

check_log
echo "mechanics-shots: $(ls "$out"/*.png | wc -l) shots in $out"
