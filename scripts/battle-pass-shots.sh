#!/usr/bin/env bash
# The battle pass in the game's window, by scripted input: a new player's first session
# up to home (the touches of shop-shots.sh); the saved story level is then moved past the
# pass's opening level (5), as a player who has played on would have it, and the game,
# started again on the same data folder, opens the running season: its opening cutscene,
# its begin window, the main window on the player's step with the free and golden
# tracks and its tutorial's frame on the golden-pass button, the first free reward claimed through the reward window and shown taken, the
# bubbles of rewards not ready, the info pages, the season's panel on the home screen,
# the golden-pass offer (its tutorial framing the preview button) with its preview of the
# golden designs, both tutorials passed through their frames, and the golden pass
# bought through the sandbox store; on a copy of that save with points won since, the
# main window opening by itself and replaying them step by step along its bar up to a
# step opened, and its strip swiped to the final reward; in a level (played on copies of that save, the pass
# not bought), the points of a won level with the next level's briefing, and, out of
# moves, the golden pass offered beside the buy-moves window and the briefing of the next
# try, the quit window with the points at stake, and the same won level in German; then,
# the game's clock moved past the season's finish, its ending cutscene, its end window,
# the final reward claimed and the season closed.
# Usage: battle-pass-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the claim was not saved with its step. Under Xvfb when
# there is no display; DINER_UNPACED=1 runs the frames as fast as the machine allows.
# The season shown is the one whose dates hold the runs' clock (scripted-clock.sh; content/config/defaults/BattlePass.json),
# or, when none does, the first, with the game's clock moved into it.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" battle-pass-shots "$@"

reach_home
# Seasons open to players past level 5.
raise_level 7
hold_back_story_progress
hold_back_duck
# When no configured season holds the runs' clock, the game's clock is moved to the middle of the
# first one, so the shots do not depend on the day they are taken.
python3 - "$data/prefs.db" "$(dirname "$0")/../content/config/defaults/BattlePass.json" <<'PY'
import datetime, json, os, sqlite3, sys
seasons = json.load(open(sys.argv[2]))["_seasonDatas"]
def window(season):
    dates = {c["Comparer"]: datetime.datetime.strptime(c["String"], "%m/%d/%Y %H:%M")
             for c in season["_conditionDatas"][0] if c["Condition"] == 8}
    return dates[1], dates[0]
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
if not any(start <= now < finish for start, finish in map(window, seasons)):
    start, finish = window(seasons[0])
    offset = int((start + (finish - start) / 2 - now).total_seconds())
    store = sqlite3.connect(sys.argv[1])
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)",
                  ("DateTimeProviderStorageData", json.dumps({"TimeOffset": offset})))
    store.commit()
    print("battle-pass-shots: no season holds the clock; the game's clock moves by %d s into %s" % (offset, seasons[0]["seasonId"]))
PY

pass=(
  # The start screen's Play; the season opens with its cutscene once home is at rest...
  --tap 270,702@213 --shot "$out/01-opening-cutscene.png@580" --expect "Redorev@580"
  # ...whose host's lines read on to the begin window.
  --tap 270,800@600 --tap 270,800@640 --tap 270,800@700
  --shot "$out/02-begin-window.png@800" --expect "Diner Pass@800"
  # Its button opens the main window on step 1, its strip running sideways: free rewards
  # above, golden ones below, five steps in sight; the season's first tutorial frames the
  # golden-pass button (not in the way of the rest).
  --tap 270,660@810 --shot "$out/03-main-window.png@950" --expect "Free@950"
  # The first free reward is ready: a tap claims it through the reward window...
  --tap 70,440@960 --shot "$out/04-reward-window.png@1050" --expect "Season reward unlocked!@1050"
  # ...whose Claim credits the coins; the item shows taken, its amount in sight.
  --tap 270,700@1060 --tap 270,700@1100 --shot "$out/05-reward-claimed.png@1200" --expect "Taken@1200"
  # A reward not reached yet tells so in a bubble; a golden one that it needs the pass.
  --tap 170,440@1210 --shot "$out/06-reward-bubble.png@1260" --expect "Reach this step to claim it.@1260"
  --tap 170,640@1290 --tap 170,640@1320
  --shot "$out/07-golden-reward-bubble.png@1370" --expect "This reward needs the golden pass.@1370"
  --tap 270,920@1390
  # The info button's pages, and the points bar's.
  --tap 38,198@1440
  --shot "$out/08-info-window.png@1530" --expect "Win levels during the season to earn pass points.@1530"
  --tap 482,223@1540
  --tap 270,325@1600
  --shot "$out/09-points-info-window.png@1690" --expect "Every level you win earns pass points.@1690"
  --tap 482,271@1700
  # Closed, the home screen keeps the season's panel.
  # (the special offer and the combine offer that a player this far meets are closed first).
  --tap 507,192@1770 --tap 482,193@1920 --tap 500,223@2020 --shot "$out/10-home-panel.png@2110" --expect "21d+@2110"
  # The coins' "+" opens the shop, which offers the golden pass in its first large tile...
  --tap 490,80@2120
  --shot "$out/11-shop-pass-tile.png@2180" --expect "This season's golden track, a big final chest and a welcome bundle.@2180"
  # ...whose price opens the golden-pass offer over the shop, its preview framed by the
  # second tutorial; closed, the shop is back.
  --tap 138,803@2190
  --shot "$out/12-buy-premium-from-shop.png@2280" --expect "Have a look at the season's golden designs!@2280"
  --tap 500,223@2290 --shot "$out/13-shop-again.png@2380" --expect "Shop@2380" --tap 500,232@2390
  # The panel opens the main window again; its framed golden-pass button the offer, the
  # first tutorial passed...
  --tap 70,260@2460 --tap 270,808@2580 --shot "$out/14-buy-premium-window.png@2670" --expect "Preview@2670"
  # ...whose framed preview plays the season's golden designs, the second tutorial passed,
  # back to the offer after...
  --tap 270,730@2680 --shot "$out/15-preview.png@2760" --expect "Redorev@2760" --tap 270,800@2780 --tap 270,800@2820
  # ...and whose price button opens the sandbox store's dialog; Buy pays.
  --tap 270,577@2930 --shot "$out/16-store-dialog.png@3000" --expect "battle_pass_premium@3000"
  # Bought: the golden rewards window shows the bundle until a tap...
  --tap 270,522@3010 --shot "$out/17-golden-rewards.png@3130" --expect "Golden pass unlocked!@3130"
  # ...which brings the main window back: the golden track open, its first item taken.
  --tap 270,800@3140 --shot "$out/18-pass-bought.png@3280" --expect "Taken@3280"
)
run --frames 3290 "${pass[@]}"

# Points won since the main window last showed them (a copy of this save, 130 points: the
# first two steps and 20 of the third): the next start opens the window by itself and
# replays them, the bar filling step by step; the trail, setting off with a blink, flies to the lock, the lock opens
# with the "new step" banner and moves on; then the strip is swiped to its end, the final
# reward and its golden-pass button.
rm -rf "$out/replay"
cp -r "$data" "$out/replay"
rm -f "$out/replay"/*.lock
python3 - "$out/replay/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
currencies = json.loads(store.execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()[0])
for item in currencies["_currencyItems"]:
    if item["_type"] == 53:
        item["_quantity"] = 130
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("CurrencyData", json.dumps(currencies)))
store.commit()
PY
data="$out/replay" run --tap 270,702@213 \
  --shot "$out/34-replay-first-step.png@380" --expect "Diner Pass@380" \
  --shot "$out/35-replay-second-step.png@440" --expect "Diner Pass@440" \
  --shot "$out/36-replay-trail-blink.png@541" --expect "Diner Pass@541" \
  --shot "$out/36-replay-trail.png@545" --expect "Diner Pass@545" \
  --shot "$out/37-step-opened.png@630" --expect "New step open!@630" \
  --shot "$out/38-lock-moved-on.png@780" --expect "Diner Pass@780" \
  --swipe 470,540,70,540@800 --swipe 470,540,70,540@830 --swipe 470,540,70,540@860 --swipe 470,540,70,540@890 \
  --shot "$out/39-strip-final-reward.png@960" --expect "Grand prize@960" --frames 970
python3 - "$out/replay/prefs.db" <<'PY'
import json, sqlite3, sys
season = json.loads(sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM key_value WHERE key = 'BattlePassStorageData'").fetchone()[0])
if season.get("IsNotify") or season["CurrentStepProgress"] != 2 or season["ReceivedPointsCount"] != 20:
    sys.exit("battle-pass-shots: the points won were not saved as seen on step 3: %s" % season)
if [season["StepData"]["Free"][str(k)]["State"] for k in (1, 2)] != [3, 3]:
    sys.exit("battle-pass-shots: the two steps passed did not make their free rewards ready")
PY

# The season in a level, played on copies of this save as a player of the season who has
# not bought the golden pass would have it (the headless player on a given data folder).
levels="$(dirname "$0")/../tests/composition/levels"
season_save() {
  rm -rf "$1"
  cp -r "$data" "$1"
  rm -f "$1"/*.lock
  python3 - "$1/prefs.db" "${2:-}" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
season = json.loads(store.execute("SELECT value FROM key_value WHERE key = 'BattlePassStorageData'").fetchone()[0])
season["IsPremiumPassActive"] = False
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("BattlePassStorageData", json.dumps(season)))
if sys.argv[2]:
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("GameSettingsData", json.dumps(
        {"MusicValue": 1.0, "SoundValue": 1.0, "NotificationsEnabled": True, "Language": sys.argv[2]})))
store.commit()
PY
}
pass_points() {
  python3 - "$1/prefs.db" <<'PY'
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()
items = json.loads(row[0])["_currencyItems"] if row else []
print(sum(i["_quantity"] for i in items if i["_type"] == 53))
PY
}
# A level won in one move: its reward, then the pass points it earned, which move on by
# themselves; "Play on" then offers the next level with the season's briefing.
won=(--play-level "$levels/won_in_one_move.json" --moves "2,1,right" --tap 270,562@560
  --shot "$out/19-level-won-reward.png@545" --expect "Well done!@545"
  --shot "$out/20-level-pass-points.png@700" --expect "First try: the most points!@700"
  --shot "$out/21-level-briefing.png@900" --expect "Pass points at stake!@900" --frames 910)
season_save "$out/level-won"
before="$(pass_points "$out/level-won")"
data="$out/level-won" run "${won[@]}"
after="$(pass_points "$out/level-won")"
if [[ "$after" -le "$before" ]]; then
  echo "battle-pass-shots: the won level credited no pass points ($before before, $after after)" >&2
  exit 1
fi
echo "battle-pass-shots: the won level credited $((after - before)) pass points"
# A level lost in one move: the buy-moves window with the golden pass beside it, whose
# button opens the golden-pass offer over it; closed, given up: the host's bubble offers the
# points at stake and holds the fail back; given up again, the level is offered again with
# the briefing.
season_save "$out/level-lost"
data="$out/level-lost" run --play-level "$levels/lost_in_one_move.json" --moves "2,1,right" \
  --shot "$out/22-level-moves-ended.png@280" --expect "Out of moves!@280" --tap 415,900@290 \
  --shot "$out/23-level-golden-pass-offer.png@360" --expect "Open the golden track for this season: every golden reward you reach, a big final chest, and a welcome bundle right away.@360" \
  --tap 482,262@370 --tap 480,164@440 \
  --shot "$out/24-level-fail-warning.png@500" --expect "Don't give up! You'd lose your pass points:@500" \
  --tap 480,164@520 \
  --shot "$out/25-level-lost-briefing.png@640" --expect "-1 life@640" --frames 650
# Left after a move (the lost level with moves to spare): the settings' quit window; its
# Leave brings the host's bubble with the points at stake, between the window's description
# and Keep playing, whose tap plays on.
season_save "$out/level-quit"
python3 - "$levels/lost_in_one_move.json" "$out/level-quit/spare_moves.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Moves"] = 5
json.dump(level, open(sys.argv[2], "w"))
PY
data="$out/level-quit" run --play-level "$out/level-quit/spare_moves.json" --moves "2,1,right" \
  --tap 55,90@320 --tap 270,630@420 --shot "$out/40-level-quit-window.png@520" --expect "Leave level?@520" \
  --tap 270,826@530 \
  --shot "$out/41-level-quit-warning.png@600" --expect "Don't give up! You'd lose your pass points:@600" \
  --tap 270,775@610 --shot "$out/42-level-kept-playing.png@720" --expect "Moves@720" \
  --frames 730
# The same won level in German: its windows' fixed texts and the pass's, in the player's language.
season_save "$out/level-german" German
data="$out/level-german" run --play-level "$levels/won_in_one_move.json" --moves "2,1,right" --tap 270,562@560 \
  --shot "$out/26-de-level-complete.png@270" --expect "Level geschafft!@270" \
  --shot "$out/27-de-level-reward.png@545" --expect "Gut gemacht!@545" \
  --shot "$out/28-de-pass-points.png@700" --expect "Pass-Punkte@700" \
  --shot "$out/29-de-briefing.png@900" --expect "Passpunkte zu gewinnen!@900" --frames 910

# The game's clock moved half a day past the season's saved finish (the game's own time
# offset, as the debug console sets it): the next start greets the player with the new
# day's treat and the missed-day reward, then ends the season.
python3 - "$data/prefs.db" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
season = json.loads(store.execute("SELECT value FROM key_value WHERE key = 'BattlePassStorageData'").fetchone()[0])
finish = datetime.datetime.fromisoformat(season["FinishDateTime"])
offset = int((finish + datetime.timedelta(hours=12) - datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])).total_seconds())
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)",
              ("DateTimeProviderStorageData", json.dumps({"TimeOffset": offset})))
store.commit()
PY

end=(
  --tap 270,702@213 --tap 270,718@610 --tap 270,680@810 --tap 270,680@840
  # Once home is clear, the season's ending cutscene: the host's line read on...
  --shot "$out/30-ending-cutscene.png@1000" --expect "Redorev@1000" --tap 270,800@1010
  # ...to the season's end window.
  --shot "$out/31-season-end-window.png@1220" --expect "Season over@1220"
  # Collect: what is left is claimed; with the golden pass, the final chest.
  --tap 270,660@1230 --tap 270,680@1380 --tap 270,680@1420
  --shot "$out/32-final-reward.png@1570" --expect "Season reward unlocked!@1570"
  # Claimed: the season is closed and its panel gone.
  --tap 270,680@1580 --tap 270,680@1620 --shot "$out/33-season-closed.png@1770" --expect "3 806@1770"
)
run --frames 1780 "${end[@]}"

check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
season = record("BattlePassStorageData")
if season.get("IsRunning") or season.get("State") != 10:
    sys.exit("battle-pass-shots: the season was not closed: %s" % season)
if season["StepData"]["Final"]["0"]["State"] != 4:
    sys.exit("battle-pass-shots: the final reward is not saved as claimed")
if season["StepData"]["Free"]["0"]["State"] != 4:
    sys.exit("battle-pass-shots: the first free reward is not saved as claimed")
# The closed season keeps that its golden pass was bought; the pass itself ends with it.
if season.get("IsPremiumPassActive") or not season.get("IsPremiumTaken"):
    sys.exit("battle-pass-shots: the golden pass was not saved as bought and ended with its season")
if season["StepData"]["Premium"]["0"]["State"] != 4 or season["StepData"]["Premium"]["1"]["State"] != 1:
    sys.exit("battle-pass-shots: the golden track did not open")
if season.get("PassedTutorials") != [1, 2]:
    sys.exit("battle-pass-shots: the golden-pass and preview tutorials were not saved as passed: %s" % season.get("PassedTutorials"))
if record("SandboxStoreData").get("Transactions"):
    sys.exit("battle-pass-shots: the sandbox store still holds an open purchase")
if record("RewardMemoryStorageData").get("RecordedRewards"):
    sys.exit("battle-pass-shots: the claimed reward still waits in the reward memory")
print("battle-pass-shots: season %s played: both tutorials passed, first free reward claimed, golden pass bought, closed with its final reward" % season["SeasonId"])
PY
echo "battle-pass-shots: $(ls "$out"/*.png | wc -l) shots in $out"
