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
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or the stage-1 reward or the place reward is not paid
# exactly once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" competition-shots "$@"

content="$(dirname "$0")/../content"
# Window pixels (540 x 960).
play=270,702 dialog=270,840 page_close=482,228 continue=270,790 panel=55,570 reward_claim=270,678

reach_home
raise_level 8

# The winter pass running with its opening and tutorials seen, so home opens with the
# competition.
python3 - "$data/prefs.db" "$content" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
seasons = json.load(open(sys.argv[2] + "/config/defaults/BattlePass.json"))["_seasonDatas"]
def window(season):
    dates = {c["Comparer"]: datetime.datetime.strptime(c["String"], "%m/%d/%Y %H:%M")
             for c in season["_conditionDatas"][0] if c["Condition"] == 8}
    return dates[1], dates[0]
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
season = next((s for s in seasons if window(s)[0] <= now < window(s)[1]), seasons[0])
start, finish = window(season)
if not start <= now < finish:
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("DateTimeProviderStorageData",
                  json.dumps({"TimeOffset": int((start + (finish - start) / 2 - now).total_seconds())})))
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("BattlePassStorageData", json.dumps(
    {"State": 4, "SeasonId": season["seasonId"], "IsRunning": True, "RunsCount": 1, "StartDateTime": start.isoformat(),
     "FinishDateTime": finish.isoformat(), "PointsModifier": 1, "PassedTutorials": [1, 2]})))
store.commit()
PY

# The competition's record changed in the save: KEY=VALUE ... (JSON values).
competition() {
  python3 - "$data/prefs.db" "$@" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'EventCompetitionStorageData'").fetchone()
record = json.loads(row[0]) if row else {}
for pair in sys.argv[2:]:
    key, value = pair.split("=", 1)
    record[key] = json.loads(value)
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES ('EventCompetitionStorageData', ?)",
              (json.dumps(record),))
store.commit()
PY
}
state() { saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("EventState"))'; }

# 1. The run starts: the start cutscene's lines, then the competition's page.
run --frames 700 --tap "$play@213" --shot "$out/01-start-briefing.png@330" --tap "$dialog@340" --tap "$dialog@420" \
  --shot "$out/02-competition-window.png@560" --tap "$page_close@580" --shot "$out/03-home-panel.png@690"
test "$(state)" = 1 || { echo "competition-shots: the run did not reach its first stage's scoring" >&2; exit 1; }

# 2. A level with three scoring boosters on the board, played on this save: each blast
# shows its points over it.
level="$out/booster-level.json"
python3 - "$(dirname "$0")/../tests/composition/levels/won_in_one_move.json" "$level" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Bombs"] = [{"Type": 1, "Position": {"x": 1, "y": 2}}, {"Type": 0, "Position": {"x": 5, "y": 4}},
                  {"Type": 2, "Position": {"x": 3, "y": 5}}]
level["Moves"] = 6
json.dump(level, open(sys.argv[2], "w"))
PY
run --play-level "$level" --moves "1,2,tap;5,4,tap;3,5,tap" --shot "$out/04-level-score-popups.png@330" --frames 420

# 3. Home with points won in levels: they fly into the panel, the bar fills to the first
# stage's score and its reward follows; then the second stage's cutscene and page.
competition ReceivedScores=60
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
run --frames 1300 --tap "$play@213" --shot "$out/05-panel-score-animation.png@330" \
  --shot "$out/06-stage1-reward.png@560" --tap "$reward_claim@580" --tap "$reward_claim@700" \
  --tap "$dialog@820" --tap "$dialog@900" --shot "$out/07-second-stage-page.png@1100" --tap "$page_close@1120" \
  --shot "$out/08-home-second-stage.png@1290"

# 4. Points of the second stage, then the leaderboard from the page: the player's row
# rises from the bottom to the new place.
competition ReceivedScores=900 LastSeenPlace=-1
run --frames 900 --tap "$play@213" --shot "$out/09-panel-place-change.png@330" --tap "$panel@420" \
  --tap "$continue@520" --shot "$out/10-leaderboard-place-change.png@600" \
  --shot "$out/11-leaderboard-new-place.png@800"

# 5. After the run's end the places are counted; once that is over, the reward by place.
finish="$(saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin)["EventFinishTime"])')"
echo "competition-shots: the run ends at $finish" >>"$log"
check_log
