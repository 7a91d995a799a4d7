# Sourced by the shot scripts: the moment their runs start the game's clock at (--clock),
# and what their save checks take as "now", so a run that crosses midnight or runs a
# year from now shows the same pictures. Inside the shipped first battle-pass season and
# room event; the tests start there too (tests/fakes/game_view.h). DINER_CLOCK moves it.
clock="${DINER_CLOCK:-2027-01-10T12:00:00}"
export DINER_CLOCK="$clock"
