#!/usr/bin/env bash
# The platform's back key (Escape) with no window open, after a new player's first
# session: at home the prompt to leave the diner, then Escape again, which closes the
# prompt as a tap beside it does; in level 2 Escape does nothing during the tutorial's
# steps, before and after the taught move.
# Usage: back-key-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line. Under Xvfb when there is no display; DINER_UNPACED=1 runs
# the frames as fast as the machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" back-key-shots "$@"

reach_home
run --frames 1400 --tap 270,702@213 --shot "$out/01-home.png@330" \
  --press escape@340 --shot "$out/02-escape-at-home.png@380" --expect "Leave?@380" \
  --press escape@390 --shot "$out/03-escape-again.png@415" \
  --tap 410,825@420 --tap 270,737@520 \
  --press escape@900 --shot "$out/04-escape-in-a-tutorial-step.png@940" --expect "Match four in a square to fold a paper plane!@940" \
  --swipe 274,430,274,376@960 --press escape@1300 --shot "$out/05-escape-in-the-next-tutorial-step.png@1360" --expect "Tap the paper plane twice to send it flying!@1360"
check_log
