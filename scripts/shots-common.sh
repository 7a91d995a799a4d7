# Shared by the shot scripts; each sources it as
#   . "$(dirname "$0")/shots-common.sh" NAME "$@"
# A shot that taps lead to names what it must show with the game's --expect TEXT@FRAME (a
# text on screen that reads TEXT whole), so a tap that missed fails the script.
# It reads OUTDIR [DINER] (DINER defaults to build/src/diner), empties OUTDIR/data (and the
# local cloud OUTDIR/diner-cloud) and
# starts OUTDIR/log.txt, and gives:
#   run ARGS...      the game on that data folder, its output added to the log, each
#                    shot's layout checked (--check-layout); in a
#                    window (under Xvfb when there is no display), unpaced when
#                    DINER_UNPACED is set, without sound, its clock started at $clock
#                    (scripted-clock.sh), which then moves past the run: the save checks
#                    read it as DINER_CLOCK, the moment the next run starts
#   first_session    the touches of a new player's first session up to home: the start
#                    screen, the intro skipped, the opening cutscene, level 1 won, its
#                    reward, the first day's start cutscene, the journal's first task and
#                    its cutscene, the daily reward; to be played with --frames 3830
#   reach_home [DIR] the data folder at home after a first session: a copy of DIR (a data
#                    folder that has already reached home) when one is given, else the
#                    first session played
#   raise_level N    the saved story progress moved on to level N at least
#   hold_back_competition, hold_back_chain, hold_back_duck  the booster contest, the chain
#                    or the duck event kept
#                    from presenting itself, for scripts about something else
#   room_first_visit the touches of the home start that starts the room event (past level
#                    3): the special and combine offers closed unbought, the tutorial's
#                    frame on the event's icon tapped (at the top of the left column,
#                    which it heads), then the room's first visit: its
#                    start cutscene's three lines and the tutor window; to be played with
#                    --frames 1500 (the frame is up from frame 600 to the tap at 700)
#   check_log        fails when the log holds an error line
#   check_bought_once ID...  fails unless the purchase history holds each game product ID
#                    exactly once and the sandbox store holds no open purchase
#   saved_record KEY prints the saved record KEY of the data folder's store as JSON ({}
#                    when there is none)
#   set_tokens N     the saved balance of room-event tokens set to N
#   balance TYPE     prints the saved balance of currency TYPE (0 when there is none)
#   set_balance TYPE N  the saved balance of currency TYPE set to N
#   edit_record KEY FIELD=JSON ...  the saved record KEY with those fields set
#   hold_back_offers the shop's special and combine offers kept until long after the runs
#   season_running [POINTS]  the battle pass's season running with its opening and
#                    tutorials behind (the game's clock moved into the first season when
#                    none holds $clock), and POINTS pass points saved when given
#   read_touches FILE  the touches a whole-game test recorded (DINER_TOUCH_LOG): those
#                    before its "# restart" line into the array first (the frame of the
#                    last one as last), those after into again, and each "# NAME FRAME"
#                    line as moment[NAME]
#   moment_shot NAME MOMENT OFFSET --expect TEXT  adds to the array shots the shot NAME, OFFSET
#                    frames from a moment read_touches read, and the text it must show
#   check_marks_paid_once  fails unless the event's mark total is above its start's tokens
#                    and the token balance equals it, with no token left pending
#   check_room_exchanged STATE BEFORE  fails unless the room event is over, the Parlor is
#                    saved in STATE and all tokens left were exchanged once at the 30 tier,
#                    with no other balance changed from BEFORE (a saved CurrencyData)
shots_name="$1"
shift
. "$(dirname "${BASH_SOURCE[0]}")/scripted-clock.sh"
out="${1:?usage: $shots_name.sh OUTDIR [DINER]}"
diner="${2:-$(dirname "${BASH_SOURCE[0]}")/../build/src/diner}"
mkdir -p "$out"
# The local cloud lives beside the data folder: a run again in OUTDIR starts without the
# last run's account, as a fresh OUTDIR does.
rm -rf "$out/data" "$out/diner-cloud"
data="$out/data"
log="$out/log.txt"
: >"$log"

run() {
  # Every shot checks its layout too: a text cut or past its window, a row's item out of
  # its window, a widget off the screen fail the run.
  local args=(--data-dir "$data" --clock "$clock" --check-layout "$@")
  if [[ -n "${DINER_UNPACED:-}" ]]; then args+=(--unpaced); fi
  local rc=0
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$(dirname "${BASH_SOURCE[0]}")/run-game.sh" "$diner" "${args[@]}" \
    >>"$log" 2>&1 || rc=$?
  clock_after_run "$@"
  return $rc
}

first_session=(--tap 270,702@213 --tap 405,83@305 --tap 405,83@346 --swipe 220,530,220,580@934 --tap 270,480@1062
  --swipe 170,430,220,430@1134 --swipe 220,380,270,380@1271 --swipe 270,380,270,430@1427
  --swipe 420,380,370,380@1732 --tap 270,480@2008 --tap 270,672@2054 --tap 417,523@2404 --tap 502,193@3682
  --tap 270,722@3777)

room_first_visit=(--tap 270,702@213 --tap 482,193@420 --tap 500,223@540 --tap 70,260@700
  --tap 270,840@940 --tap 270,840@1040 --tap 270,840@1140 --tap 270,480@1340)

reach_home() {
  if [[ -n "${1:-}" ]]; then
    cp -r "$1" "$data"
    rm -f "$data"/*.lock
  else
    run --frames 3830 "${first_session[@]}"
  fi
}

raise_level() {
  python3 - "$data/prefs.db" "$1" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'PlayerProgressData'").fetchone()
progress = json.loads(row[0]) if row else {}
progress["Level"] = max(progress.get("Level", 1), int(sys.argv[2]))
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('PlayerProgressData', ?)", (json.dumps(progress),))
store.commit()
PY
}

# An event held back, its last run saved as ending long after the script's runs: for
# scripts about something else that a player past the event's opening level meets, whose
# taps its window or briefing would move. KEY is the event's saved record, COUNT its field
# of runs started, EXTRA more fields as a JSON object.
hold_back_event() {
  local extra="${3:-}"
  python3 - "$data/prefs.db" "$1" "$2" "${extra:-"{}"}" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
key, count = sys.argv[2], sys.argv[3]
row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
record = json.loads(row[0]) if row else {}
later = (datetime.datetime(2100, 1, 1) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
record.update({count: max(1, record.get(count, 0)), "EventRunning": False, "EventFinishTime": later})
record.update(json.loads(sys.argv[4]))
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, json.dumps(record)))
store.commit()
PY
}

hold_back_competition() { hold_back_event EventCompetitionStorageData StartCount; }
# The story chests' run saved in a window of its own, so no run starts in the shipped ones.
hold_back_story_progress() {
  hold_back_event EventStoryProgressStorageData EventNumber '{"EventDateId": "held back", "ShowEventWindow": false}'
}
# The duck event held back: its first run saved as over and the shipped window running at
# the script's clock marked as started, so neither its window nor its tray shows.
hold_back_duck() {
  python3 - "$data/prefs.db" "$(dirname "${BASH_SOURCE[0]}")/../content" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
config = json.load(open(sys.argv[2] + "/config/defaults/EventDuck.json"))
started = [g for g in config["_conditionDatas"] if datetime.datetime.strptime(g[0]["String"], "%m/%d/%Y %H:%M") <= now]
held = started[-1][0]["String"] + started[-1][1]["String"] if started else "FirstStart"
row = store.execute("SELECT value FROM key_value WHERE key = 'DuckEventStateStorageData'").fetchone()
record = json.loads(row[0]) if row else {}
record.update({"FirstStartCount": max(1, record.get("FirstStartCount", 0)), "IsRunning": False, "EventFinishTime": 0,
               "EventDateId": held})
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('DuckEventStateStorageData', ?)", (json.dumps(record),))
store.commit()
PY
}
# The chain event held back: its run saved as over in the shipped window running at the
# script's clock, so no other window's run starts at a home visit.
hold_back_chain() {
  local held
  held="$(python3 - "$(dirname "${BASH_SOURCE[0]}")/../content" <<'PY'
import datetime, json, os, sys
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
config = json.load(open(sys.argv[1] + "/config/defaults/EventChain.json"))
parse = lambda text: datetime.datetime.strptime(text, "%m/%d/%Y %H:%M")
for launch in config["_launchParams"]:
    for group in launch["_conditionDatas"]:
        start = next((line["String"] for line in group if line["Condition"] == 8 and line["Comparer"] == 1), "")
        end = next((line["String"] for line in group if line["Condition"] == 8 and line["Comparer"] == 0), "")
        if start and parse(start) <= now and (not end or now < parse(end)):
            print(start + end)
            sys.exit(0)
print("")
PY
)"
  hold_back_event EventChainStorageData FirstStartCount \
    "{\"EventDateId\": \"$held\", \"EventStartTime\": 0, \"EventFinishTime\": 0, \"LastTimeMetaWindowShowed\": 0}"
}

check_log() {
  if grep -E '^\[(error|exception)\]' "$log"; then
    echo "$shots_name: the game logged errors (see $log)" >&2
    exit 1
  fi
}

check_bought_once() {
  python3 - "$data/prefs.db" "$shots_name" "$@" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
name, ids = sys.argv[2], sys.argv[3:]
bought = [p.get("OfferID") for p in record("PlayerPurchaseHistoryData").get("AllPurchases", [])]
for offer in ids:
    if bought.count(offer) != 1:
        sys.exit("%s: expected one saved purchase of %s, found %d" % (name, offer, bought.count(offer)))
if record("SandboxStoreData").get("Transactions"):
    sys.exit("%s: the sandbox store still holds an open purchase" % name)
print("%s: one purchase each of %s saved, none left open" % (name, ", ".join(ids)))
PY
}

saved_record() {
  python3 - "$data/prefs.db" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM key_value WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "{}")
PY
}

read_touches() {
  first=()
  again=()
  declare -gA moment=()
  last=0
  local part=first kind value
  while read -r kind value; do
    case "$kind" in
      "#")
        if [[ "$value" == restart ]]; then part=again; continue; fi
        moment["${value% *}"]="${value##* }"
        ;;
      --tap | --swipe)
        if [[ $part == first ]]; then
          first+=("$kind" "$value")
          last="${value##*@}"
        else
          again+=("$kind" "$value")
        fi
        ;;
    esac
  done <"$1"
}

moment_shot() {
  if [[ "${4:-}" != --expect || -z "${5:-}" ]]; then
    echo "moment_shot $1: name the text it shows with --expect TEXT" >&2
    exit 1
  fi
  local frame=$((moment["$2"] + $3))
  shots+=(--shot "$out/$1.png@$frame" --expect "$5@$frame")
}

check_marks_paid_once() {
  python3 - "$data/prefs.db" "$shots_name" "$(dirname "${BASH_SOURCE[0]}")/../content" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
name = sys.argv[2]
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
# The event's start gives its first tokens and counts them in the mark total.
start = json.load(open(sys.argv[3] + "/config/defaults/Event2DLocation.json"))["_startBalance"]
marks = record("EventRoomStorageData").get("FullCountMarks", 0) - start
tokens = sum(c["_quantity"] for c in record("CurrencyData").get("_currencyItems", []) if c["_type"] == 103) - start
print("%s: %d marks credited as %d tokens, over the start's %d" % (name, marks, tokens, start))
if marks < 1 or tokens != marks:
    sys.exit("%s: the won level's marks were not credited once as tokens" % name)
if record("SaveRewardData").get("RewardEventRoomToken", 0) != 0:
    sys.exit("%s: tokens left pending" % name)
PY
}

season_running() {
  python3 - "$data/prefs.db" "$(dirname "${BASH_SOURCE[0]}")/../content" "$shots_name" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def put(key, value):
    store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", (key, json.dumps(value)))
seasons = json.load(open(sys.argv[2] + "/config/defaults/BattlePass.json"))["_seasonDatas"]
def window(season):
    dates = {c["Comparer"]: datetime.datetime.strptime(c["String"], "%m/%d/%Y %H:%M")
             for c in season["_conditionDatas"][0] if c["Condition"] == 8}
    return dates[1], dates[0]
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
season = next((s for s in seasons if window(s)[0] <= now < window(s)[1]), None)
if season is None:
    season = seasons[0]
    start, finish = window(season)
    offset = int((start + (finish - start) / 2 - now).total_seconds())
    put("DateTimeProviderStorageData", {"TimeOffset": offset})
    print("%s: no season holds the clock; the game's clock moves by %d s into %s" % (sys.argv[3], offset, season["seasonId"]))
start, finish = window(season)
put("BattlePassStorageData", {"State": 4, "SeasonId": season["seasonId"], "IsRunning": True, "RunsCount": 1,
                              "StartDateTime": start.isoformat(), "FinishDateTime": finish.isoformat(),
                              "PointsModifier": 1, "PassedTutorials": [1, 2]})
store.commit()
PY
  if [[ -n "${1:-}" ]]; then set_balance 53 "$1"; fi
}

set_tokens() { set_balance 103 "$1"; }

# dated_run KEY CONFIG FIELDS: saves record KEY as a run of the event whose shipped
# configuration is content/config/defaults/CONFIG.json, begun now in the date window of
# that record that holds the clock. FIELDS is the record as a JSON object, where the texts
# "now", "finish" and "date-id" stand for the clock's moment, the window's end (in ticks)
# and the window's id.
dated_run() {
  python3 - "$data/prefs.db" "$(dirname "${BASH_SOURCE[0]}")/../content" "$shots_name" "$@" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
name, key, config_name, fields = sys.argv[3:7]
def ticks(moment):
    return (moment - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
def date(condition):
    return datetime.datetime.strptime(condition["String"], "%m/%d/%Y %H:%M")
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"])
config = json.load(open(sys.argv[2] + "/config/defaults/" + config_name + ".json"))
window = None
for group in config["_conditionDatas"]:
    if date(group[0]) <= now:
        window = group
if window is None:
    sys.exit("%s: no window of the shipped record runs at %s" % (name, now))
stands = {"now": ticks(now), "finish": ticks(date(window[1])), "date-id": window[0]["String"] + window[1]["String"]}
record = {k: stands.get(v, v) if isinstance(v, str) else v for k, v in json.loads(fields).items()}
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", (key, json.dumps(record)))
store.commit()
PY
}


balance() {
  saved_record CurrencyData | python3 -c 'import json, sys
print(sum(i["_quantity"] for i in json.load(sys.stdin).get("_currencyItems", []) if i["_type"] == int(sys.argv[1])))' "$1"
}

set_balance() {
  python3 - "$data/prefs.db" "$1" "$2" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
row = store.execute("SELECT value FROM key_value WHERE key = 'CurrencyData'").fetchone()
currencies = json.loads(row[0]) if row else {}
items = [c for c in currencies.get("_currencyItems", []) if c["_type"] != int(sys.argv[2])]
currencies["_currencyItems"] = items + [{"_quantity": int(sys.argv[3]), "_type": int(sys.argv[2])}]
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES ('CurrencyData', ?)", (json.dumps(currencies),))
store.commit()
PY
}

edit_record() {
  python3 - "$data/prefs.db" "$@" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
key = sys.argv[2]
row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
record = json.loads(row[0]) if row else {}
for change in sys.argv[3:]:
    field, value = change.split("=", 1)
    record[field] = json.loads(value)
store.execute("INSERT OR REPLACE INTO key_value (key, value) VALUES (?, ?)", (key, json.dumps(record)))
store.commit()
PY
}

hold_back_offers() {
  python3 - "$data/prefs.db" <<'PY'
import datetime, json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
later = (datetime.datetime(2100, 1, 1) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("CombineOffersStorage",
              json.dumps({"SlotAvailableTime": later})))
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("SpeciaOffersStateData",
              json.dumps({"History": [], "CurrentFullOffers": [],
                          "SpecialOfferSlotCooldownData": [{"Slot": s, "NextOfferShowTime": later} for s in range(3)]})))
store.commit()
PY
}

check_room_exchanged() {
  python3 - "$data/prefs.db" "$shots_name" "$1" "$2" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
name, state_wanted = sys.argv[2], int(sys.argv[3])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
def balances(currencies):
    return {c["_type"]: c["_quantity"] for c in currencies.get("_currencyItems", [])}
before, after = balances(json.loads(sys.argv[4])), balances(record("CurrencyData"))
room = record("EventRoomStorageData")
problems = []
if room.get("IsStarted"):
    problems.append("the event still runs")
state = next((r.get("RoomState") for r in room.get("Rooms", []) if r.get("EventRoomId") == "Parlor"), None)
if state != state_wanted:
    problems.append("the Parlor's saved state is %r, not %d" % (state, state_wanted))
# The 30 tier: 150 coins (5) and 5 of currency 0, for all the tokens left (103).
expected = dict(before)
expected[103] = 0
expected[5] = before.get(5, 0) + 150
expected[0] = before.get(0, 0) + 5
changed = {k: (before.get(k), after.get(k)) for k in set(before) | set(after) if after.get(k) != expected.get(k)}
if changed:
    problems.append("balances other than the exchange's (before, after): %s" % changed)
if record("RewardMemoryStorageData").get("RecordedRewards"):
    problems.append("the exchange's reward is still recorded as being granted")
if problems:
    sys.exit(name + ": " + "; ".join(problems))
print("%s: the event ended, the Parlor saved as %d, %d tokens exchanged once for 150 coins and 5 of currency 0, "
      "no other balance changed" % (name, state_wanted, before.get(103, 0)))
PY
}

# booster_level SRC OUT [GOALS]: level SRC with a row of three scoring boosters on its
# bottom row (the first one's blast sets off the other two) and six moves, written to OUT;
# GOALS, a JSON list, replaces its goals.
booster_level() {
  python3 - "$1" "$2" "${3:-}" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["Bombs"] = [{"Type": 1, "Position": {"x": 1, "y": 0}}, {"Type": 0, "Position": {"x": 4, "y": 0}},
                  {"Type": 2, "Position": {"x": 6, "y": 0}}]
level["Moves"] = 6
if sys.argv[3]:
    level["Goals"] = json.loads(sys.argv[3])
json.dump(level, open(sys.argv[2], "w"))
PY
}
