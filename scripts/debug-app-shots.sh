#!/usr/bin/env bash
# The debug console's application and player tabs in the game's window, by scripted
# input: the console on its Application, Currency, RemoteProgress, Health, Tutorial and
# Notifications pages over the diner, a coin balance typed on the Currency page and shown
# in the counters, and the game time moved a day ahead with the scene restarted from the
# Application page, so the daily treat shows.
# Usage: debug-app-shots.sh OUTDIR [DINER]  (the shot-script conventions of
# shots-common.sh). Sourced by another shot script it only defines
# application_and_player_tab_shots, which plays on that script's data folder.

# Window pixels of the console in the 540 x 960 window: the floating button, the
# navigation buttons of these tabs (the home scene lists them first) and rows of pages.
console_button=40,270
application_tab=40,100
currency_tab=200,100
remote_progress_tab=325,100
health_tab=450,100
tutorial_tab=75,160
notifications_tab=200,160

application_and_player_tab_shots() {
  local prefix="${1:-app}"
  # A player past the first levels, at home.
  python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
store.execute("CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
row = store.execute("SELECT value FROM key_value WHERE key = 'PlayerProgressData'").fetchone()
progress = json.loads(row[0]) if row else {}
progress["Level"] = max(progress.get("Level", 1), 4)
progress["IsPlayedCore"] = True
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('PlayerProgressData', ?)", (json.dumps(progress),))
store.commit()
PY
  local pages=(
    --tap "$console_button@420"
    --tap "$application_tab@450" --shot "$out/$prefix-01-application.png@480"
    --tap "$currency_tab@500" --shot "$out/$prefix-02-currency.png@530"
    --tap "$remote_progress_tab@550" --shot "$out/$prefix-03-remote-progress.png@580"
    --tap "$health_tab@600" --shot "$out/$prefix-04-health.png@630"
    --tap "$tutorial_tab@650" --shot "$out/$prefix-05-tutorial.png@680"
    --tap "$notifications_tab@700" --shot "$out/$prefix-06-notifications.png@730"
  )
  # The coin box (the first balance) emptied and 4321 typed, then the console closed.
  local coins=(--tap "$currency_tab@750" --tap 500,434@770)
  local frame
  for frame in 776 777 778 779 780 781; do coins+=(--press "backspace@$frame"); done
  coins+=(--press 4@783 --press 3@784 --press 2@785 --press 1@786 --press enter@788
    --shot "$out/$prefix-07-coins-typed.png@795" --tap "$console_button@800"
    --shot "$out/$prefix-08-coins-in-counters.png@840")
  # The 1d step's plus, then Restart scene: the next day's treat waits at home.
  local day=(--tap "$console_button@860" --tap "$application_tab@880" --tap 515,555@900
    --shot "$out/$prefix-09-day-ahead.png@920" --tap 270,926@930
    --shot "$out/$prefix-10-daily-treat.png@1240")
  run --debug --frames 1250 --tap 270,702@213 "${pages[@]}" "${coins[@]}" "${day[@]}"
  # The typed balance was saved as a player's change is.
  saved_record CurrencyData | python3 -c '
import json, sys
items = json.load(sys.stdin).get("_currencyItems", [])
coins = [i.get("_quantity") for i in items if i.get("_type") == 5]  # Coin
sys.exit(0 if coins == [4321] else "debug-app-shots: the typed coin balance is not in the saved store: %s" % coins)'

}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  . "$(dirname "$0")/shots-common.sh" debug-app-shots "$@"
  mkdir -p "$data"
  application_and_player_tab_shots app
  check_log
  echo "debug-app-shots: $(ls "$out"/*.png | wc -l) shots in $out"
fi
