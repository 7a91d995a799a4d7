#!/usr/bin/env bash
# The chest event in the game's window, by scripted input, after a new player's first
# session moved on to the last story level of this version (the winter pass's opening
# seen, the offers and the booster contest held back): Play at home brings the
# all-levels-complete window, which starts the chest event; its panel appears with the
# first start's arrow, and a tap opens the chest window with the chain's chests and the
# first chest's items. The chain's first level is played from it and won; a chain set
# at its first chest then opens that chest at home with the items its window showed.
# Usage: chest-event-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the event did not start, the won level did not count or
# pay, or the chest's items were not the previewed ones, credited once.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" chest-event-shots "$@"
content="$(dirname "$0")/../content"

reach_home "${CHEST_EVENT_SEED_DATA:-}"
raise_level 121
hold_back_competition
python3 - "$data/prefs.db" "$content" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
seasons = json.load(open(sys.argv[2] + "/config/defaults/BattlePass.json"))["_seasonDatas"]
def window(season):
    dates = {c["Condition"] == 8 and c["Comparer"]: datetime.datetime.strptime(c["String"], "%m/%d/%Y %H:%M")
             for c in season["_conditionDatas"][0] if c["Condition"] == 8}
    return dates[1], dates[0]
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
season = next((s for s in seasons if window(s)[0] <= now < window(s)[1]), seasons[0])
start, finish = window(season)
if not start <= now < finish:
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("DateTimeProviderStorageData",
                  json.dumps({"TimeOffset": int((start + (finish - start) / 2 - now).total_seconds())})))
later = (datetime.datetime(2100, 1, 1) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("CombineOffersStorage",
              json.dumps({"SlotAvailableTime": later})))
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("SpeciaOffersStateData",
              json.dumps({"History": [], "CurrentFullOffers": [],
                          "SpecialOfferSlotCooldownData": [{"Slot": s, "NextOfferShowTime": later} for s in range(3)]})))
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("BattlePassStorageData", json.dumps(
    {"State": 4, "SeasonId": season["seasonId"], "IsRunning": True, "RunsCount": 1, "StartDateTime": start.isoformat(),
     "FinishDateTime": finish.isoformat(), "PointsModifier": 1, "PassedTutorials": [1, 2]})))
store.commit()
PY
