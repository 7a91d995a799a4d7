#!/usr/bin/env bash
# The game in each shipped language, by scripted input in its window: a new player's
# first session up to home (the touches of home-shots.sh), then, for each language, the
# game started again on the same data folder: the language chosen in the settings'
# language window, the settings in that language, home, the lives window, the
# play-level window and the level's targets. Each start after the first reads the
# language the last one chose, so the shots also show the choice kept across restarts.
# Usage: language-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the saved settings lack the last language chosen.
# Under Xvfb when there is no display; DINER_UNPACED=1 runs the frames as fast as the
# machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" language-shots "$@"

# The first session to home.
run --frames 3830 "${first_session[@]}"

# The language window lists English, German, French and Spanish from the top. After each
# name and its button's y, the texts each shot shows in that language when its tap landed:
# the language window's title, the settings', home's lives, the lives window's title, the
# play-level window's Play and the targets window's hint.
languages=(
  "English:319:Language:Settings:Full:Lives:Play:Tap to start"
  "German:408:Sprache:Einstellungen:Voll:Leben:Spielen:Tippe zum Start"
  "French:496:Langue:Réglages:Plein:Vies:Jouer:Touche pour commencer"
  "Spanish:584:Idioma:Ajustes:Llenas:Vidas:Jugar:Toca para empezar"
)
n=0
for entry in "${languages[@]}"; do
  IFS=: read -r name y language settings lives lives_window play level <<<"$entry"
  n=$((n + 1))
  tag="$(printf '%02d' "$n")-${name,,}"
  # Play on the start screen; home; the gear, the language button, the language.
  run --frames 1130 --tap 270,702@213 \
    --tap 67,725@520 --tap 270,705@560 --tap "270,$y@600" --shot "$out/$tag-1-language-window.png@630" \
    --expect "$language@630" --tap 481,252@640 --shot "$out/$tag-2-settings.png@680" --expect "$settings@680" \
    --tap 481,207@690 --shot "$out/$tag-3-home.png@740" --expect "$lives@740" \
    --tap 60,75@750 --shot "$out/$tag-4-lives-window.png@810" --expect "$lives_window@810" \
    --tap 481,262@820 --tap 430,830@870 --shot "$out/$tag-5-play-level-window.png@930" --expect "$play@930" \
    --tap 270,739@940 --shot "$out/$tag-6-level.png@1120" --expect "$level@1120"
done

check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'GameSettingsData'").fetchone()
language = json.loads(row[0]).get("Language") if row else None
if language != "Spanish":
    sys.exit("language-shots: the saved settings hold the language %r, not the last one chosen" % language)
print("language-shots: the last language chosen (Spanish) is kept in the saved settings")
PY
