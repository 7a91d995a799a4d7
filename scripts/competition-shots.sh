#!/usr/bin/env bash
# The booster-points competition in the game's window, by scripted input, after a new
# player's first session (raised past level 5, the winter pass's opening seen): a run
# starts at home with its start cutscene and the competition's page; a level with
# boosters placed on the board, whose blasts show their points over the board; a won
# level's points line in its reward window, and a failing level's warning of the points
# it loses; back home the points fly into the panel and the bar fills, reaching the first
# stage's score: its reward, then the second stage's cutscene and page; points of the
# second stage, the leaderboard carrying the player to the new place; after the run's end
# the score calculation's window, and once it is over, online, the leaderboard, the
# reward by place and the end cutscene; last, a named player back days after a run they
# never scored in, thanked by the contest's end.
# Usage: competition-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Without the internet (this machine) the leaderboard and the calculation's window give
# way to the no-internet window, as the game does offline; those pictures say so. The
# place reward's run answers the game's probe with a local server (DINER_ECHO_SERVER).
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, or the stage-1 reward or the place reward is not paid
# exactly once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" competition-shots "$@"

content="$(dirname "$0")/../content"
# Window pixels (540 x 960).
play=270,702 dialog=270,840 page_close=482,228 continue=270,700 panel=475,265 reward_claim=270,678 daily_collect=270,720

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
# Kept for the returning player of step 7: in the run, no point scored yet.
returning="$out/returning-data"
rm -rf "$returning"
cp -r "$data" "$returning"

# 2. A level with three scoring boosters on the board, played on this save: each blast
# shows its points over it.
level="$out/booster-level.json"
# Goals the blasts alone cannot reach, so each booster is tapped in turn.
booster_level "$(dirname "$0")/../tests/composition/levels/won_in_one_move.json" "$level" '[{"Type": 5, "Amount": 40}]'
run --play-level "$level" --moves "1,0,tap" --shot "$out/04-level-score-popups.png@195" --frames 420

# The same boosters in a level won by its first swap: the boosters left on the board score
# at the finish spawn, and the reward window ends with the points line. This and the lost level
# below play on a copy of the save, so the later steps find it as before.
aside="$out/data-aside" clock_aside="$clock"
rm -rf "$aside"
cp -r "$data" "$aside"
won="$out/booster-level-won.json"
python3 - "$level" "$won" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Goals"] = [{"Type": 5, "Amount": 3}]
json.dump(level, open(sys.argv[2], "w"))
PY
run --play-level "$won" --moves "2,1,right" --shot "$out/04b-level-reward-points.png@600" --expect "Well done!@600" \
  --frames 620
# The three boosters left at the finish score 45, saved with the win.
banked="$(saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("ReceivedScores"))')"
test "$banked" = 45 ||
  { echo "competition-shots: the won level banked $banked points, not its boosters' 45" >&2; exit 1; }

# A level lost in its one move after a blast of the three boosters: declining more moves
# warns in the host's bubble with the points a fail loses (the pass's warning comes first
# when it has points at stake, so the pass is paused on this copy).
lost="$out/booster-level-lost.json"
python3 - "$(dirname "$0")/../tests/composition/levels/lost_in_one_move.json" "$lost" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Bombs"] = [{"Type": 1, "Position": {"x": 1, "y": 0}}, {"Type": 0, "Position": {"x": 4, "y": 0}},
                  {"Type": 2, "Position": {"x": 6, "y": 0}}]
json.dump(level, open(sys.argv[2], "w"))
PY
edit_record BattlePassStorageData IsRunning=false
run --play-level "$lost" --moves "1,0,tap" --tap 482,162@420 --shot "$out/04c-fail-warning.png@560" \
  --expect "Don't give up! You'd lose your contest points:@560" --frames 580
rm -rf "$data"
mv "$aside" "$data"
clock="$clock_aside"
export DINER_CLOCK="$clock"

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
  --shot "$out/10-leaderboard-no-internet.png@1200" --expect "No connection@1200"
# Without the internet (no server answers these runs) the leaderboard cannot show: its
# stand-in says so. The stage's reward was taken once: the run is in its second stage.
stage() { saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("CurrentStage"))'; }
test "$(stage)" = 1 || { echo "competition-shots: the first stage's reward did not take the run to its second stage" >&2; exit 1; }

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
# Offline, as every run without the local server is, the tap opens the no-internet window
# in place of the calculation's.
run --frames 1100 --tap "$play@213" --tap "$daily_collect@460" --tap "$daily_collect@540" \
  --tap "$reward_claim@660" --shot "$out/13-panel-results.png@900" --expect "Results@900" --tap "$panel@920" \
  --shot "$out/14-calculating-scores-no-internet.png@1000" --expect "No connection@1000"

# 6. Once the calculation is over, online (a local server answers the game's probe): the
# leaderboard first, the reward by place once its list has scrolled in, then the end
# cutscene.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1 &
echo_server=$!
trap 'kill "$echo_server" 2>/dev/null || true' EXIT
clock="$(at 90)"
DINER_CLOCK="$clock" hold_back_duck
# The longest name the rename window takes, of the widest letter: it keeps to its slot
# before the score.
edit_record PlayerInfoData PlayerName='"WWWWWWWWWW"'
coins() { saved_record CurrencyData | python3 -c 'import json,sys
print(sum(i["_quantity"] for i in json.load(sys.stdin)["_currencyItems"] if i["_type"] == 5))'; }
coins_before="$(coins)"
DINER_ECHO_SERVER="http://127.0.0.1:$port/" run --frames 1300 --tap "$play@213" \
  --shot "$out/15-place-leaderboard.png@380" --expect "Leaderboard@380" \
  --shot "$out/16-place-reward-box.png@650" --expect "Surprise!@650" --tap "$reward_claim@660" \
  --shot "$out/17-place-reward.png@800" --expect "You got!@800" --tap "$reward_claim@830" \
  --shot "$out/18-end-cutscene.png@1150" --expect "The contest is over. Thank you for playing along, WWWWWWWWWW!@1150" \
  --tap "$dialog@1170"
kill "$echo_server" 2>/dev/null || true
# The first place's reward, its 1000 coins among it, paid once.
test "$(($(coins) - coins_before))" = 1000 ||
  { echo "competition-shots: the place reward paid $(($(coins) - coins_before)) coins, not its 1000 once" >&2; exit 1; }
test "$(saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("FinalRewardReceived"))')" = True ||
  { echo "competition-shots: the place reward is not recorded as received" >&2; exit 1; }
test "$(saved_record EventCompetitionStorageData | python3 -c 'import json,sys; print(json.load(sys.stdin).get("EventRunning"))')" = False ||
  { echo "competition-shots: the run did not end with its place reward and end cutscene" >&2; exit 1; }

# 7. A returning player, named, in the run since step 1 without a point: days after its
# finish the contest's end thanks them by their name, and the run is over.
rm -rf "$data"
cp -r "$returning" "$data"
rm -rf "$returning"
edit_record PlayerInfoData PlayerName='"Sam"'
clock="$(at 1440)"
DINER_CLOCK="$clock" hold_back_duck
run --frames 1250 --tap "$play@213" --tap "$daily_collect@460" --tap "$daily_collect@540" \
  --shot "$out/19-returning-welcome-back.png@700" --expect "We missed you! Here is something for your return.@700" \
  --tap "$reward_claim@720" --shot "$out/20-returning-contest-over.png@1000" \
  --expect "The contest is over. Thank you for playing along, Sam!@1000" --tap "$dialog@1020"
test "$(state)" = 7 || { echo "competition-shots: the returning player's run did not end in its first stage" >&2; exit 1; }
check_log

