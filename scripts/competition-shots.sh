#!/usr/bin/env bash
# The booster-points competition in the game's window, by scripted input, after a new
# player's first session (raised past level 5, the winter pass's opening seen): a run
# starts at home with its start cutscene and the competition's page; a level with
# boosters placed on the board, whose blasts show their points over the board; back home
# the points fly into the panel and the bar fills, reaching the first stage's score: its
# reward, then the second stage's cutscene and page; points of the second stage, the
# leaderboard carrying the player to the new place; after the run's end the score
# calculation's window, and once it is over the reward by place.
# Usage: competition-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Without the internet (this machine) the leaderboard and the calculation's window give
# way to the no-internet window, as the game does offline; those pictures say so.
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or the stage-1 reward or the place reward is not paid
# exactly once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" competition-shots "$@"

content="$(dirname "$0")/../content"
# Window pixels (540 x 960).
play=270,702 dialog=270,840 page_close=482,228 continue=270,700 panel=428,450 reward_claim=270,678 daily_collect=270,720

reach_home
raise_level 8
hold_back_story_progress
hold_back_duck

# The winter pass running with its opening and tutorials seen.
season_running
# The shop's offers wait until long after these runs, so home opens with the competition.
hold_back_offers

# The competition's record changed in the save: KEY=VALUE ... (JSON values).
competition() { edit_record EventCompetitionStorageData "$@"; }
state() { saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("EventState"))'; }

# 1. The run starts: the start cutscene's lines, then the competition's page.
run --frames 1020 --tap "$play@213" --shot "$out/01-start-briefing.png@420" --tap "$dialog@430" --tap "$dialog@530" \
  --shot "$out/02-competition-window.png@700" --expect "Booster contest@700" --tap "$page_close@840" \
  --shot "$out/03-home-panel.png@1010"
test "$(state)" = 1 || { echo "competition-shots: the run did not reach its first stage's scoring" >&2; exit 1; }

# 2. A level with three scoring boosters on the board, played on this save: each blast
# shows its points over it.
level="$out/booster-level.json"
python3 - "$(dirname "$0")/../tests/composition/levels/won_in_one_move.json" "$level" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
# A row of boosters: the first one's blast sets off the other two.
level["Bombs"] = [{"Type": 1, "Position": {"x": 1, "y": 0}}, {"Type": 0, "Position": {"x": 4, "y": 0}},
                  {"Type": 2, "Position": {"x": 6, "y": 0}}]
level["Moves"] = 6
# Goals the blasts alone cannot reach, so each booster is tapped in turn.
level["Goals"] = [{"Type": 5, "Amount": 40}]
json.dump(level, open(sys.argv[2], "w"))
PY
run --play-level "$level" --moves "1,0,tap" --shot "$out/04-level-score-popups.png@195" --frames 420

# 3. Home with points won in levels: they fly into the panel, the bar fills to the first
# stage's score and its reward follows; then the second stage's cutscene and page, and
# from it the leaderboard, where the player was last seen at no place yet.
competition ReceivedScores=60 LastSeenPlace=-1 CurrentPlace=5
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()
currencies = json.loads(row[0]) if row else {}
items = currencies.setdefault("_currencyItems", [])
score = next((c for c in items if c["_type"] == 52), None)
if score is None:
    items.append({"_quantity": 100, "_type": 52})
else:
    score["_quantity"] = 100
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('CurrencyData', ?)", (json.dumps(currencies),))
store.commit()
PY
run --frames 1500 --tap "$play@213" --shot "$out/05-panel-score-animation.png@330" \
  --shot "$out/06-stage1-reward.png@560" --expect "Surprise!@560" --tap "$reward_claim@580" --tap "$reward_claim@700" \
  --tap "$dialog@820" --tap "$dialog@900" --shot "$out/07-second-stage-page.png@1100" --expect "Booster contest@1100" --tap "$continue@1120" \
  --shot "$out/10-leaderboard-place-change.png@1200" --shot "$out/11-leaderboard-new-place.png@1450"
# Without the internet the leaderboard cannot show: its stand-in says so.
offline() { grep -q "offline, the no-internet window instead" "$log"; }
if offline; then
  mv "$out/10-leaderboard-place-change.png" "$out/10-leaderboard-no-internet.png"
  rm -f "$out/11-leaderboard-new-place.png"
fi

# 4. Points of the second stage fly into the panel; it sparkles for the changed place.
competition ReceivedScores=20000
run --frames 400 --tap "$play@213" --shot "$out/12-panel-place-change.png@330"

# 5. After the run's end the places are counted: the panel's title, and a tap on it
# opens the calculation's window (its stand-in offline).
finish="$(saved_record EventCompetitionStorageData | python3 -c 'import datetime, json, sys
ticks = json.load(sys.stdin)["EventFinishTime"]
print((datetime.datetime(1, 1, 1) + datetime.timedelta(microseconds=ticks // 10)).replace(microsecond=0).isoformat())')"
at() { python3 -c 'import datetime, sys
print((datetime.datetime.fromisoformat(sys.argv[1]) + datetime.timedelta(minutes=int(sys.argv[2]))).isoformat())' "$finish" "$1"; }
clock="$(at 10)"
# Days later the next duck run would open its window over the panel.
DINER_CLOCK="$clock" hold_back_duck
run --frames 1100 --tap "$play@213" --tap "$daily_collect@460" --tap "$daily_collect@540" \
  --tap "$reward_claim@660" --shot "$out/13-panel-results.png@900" --tap "$panel@920" \
  --shot "$out/14-calculating-scores.png@1000"
if offline; then mv "$out/14-calculating-scores.png" "$out/14-calculating-scores-no-internet.png"; fi

# 6. Once the calculation is over: the reward by place.
clock="$(at 90)"
DINER_CLOCK="$clock" hold_back_duck
run --frames 800 --tap "$play@213" --tap "$daily_collect@460" --tap "$daily_collect@540" \
  --shot "$out/15-place-reward.png@640" --expect "You got!@640" --tap "$reward_claim@700"
check_log
for line in "stage 1 reward shown" "place 1 rewarded"; do
  if [[ "$(grep -c "$line" "$log")" != 1 ]]; then
    echo "competition-shots: expected \"$line\" once in the log" >&2
    exit 1
  fi
done
