# Sourced by the shot scripts: the moment their runs start the game's clock at (--clock),
# and what their save checks take as "now", so a run that crosses midnight or runs a
# year from now shows the same pictures. Inside the shipped first battle-pass season and
# room event; the tests start there too (tests/fakes/game_view.h). DINER_CLOCK moves it.
clock="${DINER_CLOCK:-2027-01-10T12:00:00}"
export DINER_CLOCK="$clock"

# After a run of the game with ARGS: the clock moved on past its --frames (1/60 s each)
# and a second more, where the next run starts, as a player's sessions follow each other.
clock_after_run() {
  local frames=0
  while [[ $# -gt 0 ]]; do
    if [[ "$1" == --frames ]]; then frames="$2"; fi
    shift
  done
  clock="$(python3 -c 'import datetime, sys
print((datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(seconds=int(sys.argv[2]) // 60 + 1)).isoformat())' \
    "$clock" "$frames")"
  export DINER_CLOCK="$clock"
}
