#!/usr/bin/env bash
# The money box in the game's window, by scripted input: a new player's first session up
# to home (the touches of shop-shots.sh); the saved story level is then moved past the
# box's opening level (3), and the game, started again, opens a new cycle with the box's
# window, its tutorial and the panel on the home screen; a level won fills the box, the
# level's window counting the coins in; on a copy of that save filled just short of the
# first milestone, the next win reaches it and the next home start opens the window on
# the milestone; its buy button buys the box through the sandbox store, the coins
# credited in the confirm window; and, in the room event's room, the box's panel.
# Usage: money-box-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or the box was not bought once with its coins credited.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" money-box-shots "$@"

reach_home
raise_level 5
