#!/usr/bin/env bash
# The player's profile in the game's window, by scripted input, after a new player's
# first session: the profile window with the avatar row and the drawn default name, the
# rename window (its field emptied and eleven letters typed, of which it keeps ten, then a
# new name saved) and the
# new name in the profile, a built-in avatar picked, the social account's item tapped
# while signed out (the sign-in and its reward), the account's picture then chosen, and
# after a sign-out from the settings a built-in picture again. Then the pet offer in the
# pet window, its preview (the dachshund looks in at the door), the dachshund bought through
# the sandbox store with its cutscene, and walking in the diner after; and, further on (the
# season of the battle pass running, its opening seen), points for the track's third step:
# the main window opens by itself, replays them and claims the gramophone of the free track
# with its cutscene, and the diner shows it afterwards.
# Usage: collectibles-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line, the saved name and avatar are not what was chosen, or the
# gramophone and the dachshund are not owned exactly once with their steps and offer settled.
# Last in the list, first in the runs: the rating request, opened from the debug console.
# Under Xvfb when there is no display; DINER_UNPACED=1 runs the frames as fast as the
# machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" collectibles-shots "$@"

# Window pixels (540 x 960).
# The rename window's Save while its field has the focus: the panel has risen 210 pixels.
settings=67,725 profile=205,483 edit=428,388 name_field=268,442 rename_ok=268,328
avatar_4=325,597 social=105,597 claim=270,678 profile_back=482,233 sign_out=270,603

# Keys typed one every five frames from FRAME: KEYS... (backspace counts as one key).
typed() {
  local frame=$1
  shift
  for key in "$@"; do
    printf -- '--press %s@%d ' "$key" "$frame"
    frame=$((frame + 5))
  done
}

reach_home

# The rating request, opened from the debug console's Windows page: in the game it asks
# only while the internet answers, which these runs never have. The page's list is swiped
# up to its row; nothing is answered, so the later runs start from the same store.
console=50,922 windows_tab=270,387 close_console=485,117 feedback_request=384,570
run --debug --frames 780 --tap 270,702@213 --tap "$console@530" --tap "$windows_tab@550" \
  --swipe 155,800,155,700@580 --tap "$feedback_request@650" --tap "$close_console@660" \
  --shot "$out/20-rating-request.png@760" --expect "Enjoying the diner?@760"
# shellcheck disable=SC2046
run --frames 1910 --tap 270,702@213 --tap "$settings@620" --tap "$profile@710" \
  --shot "$out/01-profile.png@800" --expect "Profile@800" \
  --tap "$edit@810" --shot "$out/02-rename.png@900" --expect "What's your name?@900" --tap "$name_field@910" \
  $(typed 914 backspace backspace backspace backspace backspace backspace backspace backspace backspace backspace) \
  $(typed 966 q u a c k q u a c k q) --shot "$out/03-rename-ten-letters.png@1025" --expect "quackquack@1025" \
  $(typed 1026 backspace backspace backspace backspace backspace backspace backspace backspace backspace backspace m i a) \
  --shot "$out/04-rename-typed.png@1090" --tap "$rename_ok@1095" --shot "$out/05-profile-new-name.png@1160" --expect "mia@1160" \
  --tap "$avatar_4@1170" --shot "$out/06-avatar-picked.png@1200" \
  --tap "$social@1210" --shot "$out/07-signed-in.png@1330" --expect "Thanks for connecting your account!@1330" --tap "$claim@1340" \
  --tap "$settings@1440" --tap "$profile@1530" --shot "$out/08-profile-account-picture.png@1620" --expect "Profile@1620" \
  --tap "$profile_back@1630" --shot "$out/09-settings-signed-in.png@1710" --expect "Sign Out@1710" --tap "$sign_out@1720" \
  --tap "$profile@1810" --shot "$out/10-profile-signed-out.png@1900" --expect "Sign in@1900"

content="$(dirname "$0")/../content"

# The pet offer running (as the scheduler starts it for players past level 9; here before
# the room event begins, whose tutorial would cover the hall): its window, the preview, the
# dachshund bought and at home.
python3 - "$data/prefs.db" "$content" <<'PY'
import datetime, json, os, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def ticks(moment):
    return (moment - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10
row = store.execute("SELECT value FROM key_value WHERE key = 'DateTimeProviderStorageData'").fetchone()
offset = json.loads(row[0]).get("TimeOffset", 0) if row else 0
now = datetime.datetime.fromisoformat(os.environ["DINER_CLOCK"]) + datetime.timedelta(seconds=offset)
offers = json.load(open(sys.argv[2] + "/config/defaults/SpecialOffers.json"))
offer = dict(next(o for o in offers if o["OfferID"] == "PET_OFFER"), Slot=0, IsBlockClose=False)
closed = now + datetime.timedelta(hours=offer["Duration"] + offer["CooldownNonBuy"])
store.execute("INSERT OR REPLACE INTO key_value(key, value) VALUES (?, ?)", ("SpeciaOffersStateData", json.dumps(
    {"History": [{"ShowTime": ticks(now), "OfferID": offer["OfferID"], "Slot": 0}], "CurrentFullOffers": [offer],
     "SpecialOfferSlotCooldownData": [{"Slot": 0, "NextOfferShowTime": ticks(closed)}]})))
store.commit()
PY
pet=(
  # Home opens the running offer: the pet window with the dachshund's name and picture.
  --tap 270,702@213 --shot "$out/11-pet-offer.png@430" --expect "A New Friend@430"
  # Its preview: the dachshund looks in at the door and trots off; the window comes back.
  --tap 415,357@440 --shot "$out/12-pet-preview.png@640" --shot "$out/13-pet-offer-again.png@900" --expect "A New Friend@900"
  # Bought through the sandbox store: the purchase's thanks, the dachshund's arrival.
  --tap 270,637@910 --tap 270,522@970 --shot "$out/14-pet-bought.png@1060" --expect "Thank you!@1060" --tap 270,700@1160
  # Home: the dachshund walks in the diner.
  --shot "$out/15-dachshund-at-home.png@1400" --shot "$out/16-dachshund-walking.png@1460"
)
run --frames 1470 "${pet[@]}"

# The step of the free track that pays the gramophone, reached: the main window opens on its
# own, replays the points to it and claims the piece, whose cutscene shows it arrive.
raise_level 7
hold_back_story_progress
hold_back_duck
hold_back_competition
season_running 200
run --frames 1190 --tap 270,702@213 --shot "$out/17-pass-replays-to-the-gramophone.png@780" --expect "Diner Pass@780" \
  --shot "$out/18-gramophone-cutscene.png@1060" --shot "$out/19-gramophone-in-the-diner.png@1180"

check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
problems = []
name, avatar = record("PlayerInfoData").get("PlayerName"), record("AvatarStorageData")
if name != "mia":
    problems.append("the saved player name is %r, not 'mia'" % name)
if avatar.get("AvatarType", 0) != 0 or not 0 <= avatar.get("AvatarIndex", 0) < 6:
    problems.append("after the sign-out the saved avatar is %r, not a built-in picture" % avatar)
decors, pets = record("DecorsStorage").get("Decors") or [], record("PetsStorage").get("Pets") or []
if decors != ["Decor_Gramophone"]:
    problems.append("the owned decor is %r, not the gramophone once" % decors)
if pets != [29]:
    problems.append("the owned pets are %r, not the dachshund (29) once" % pets)
steps = record("BattlePassStorageData").get("StepData", {}).get("Free", {})
if steps.get("3", {}).get("State") != 4:
    problems.append("the gramophone's step is %r, not taken" % steps.get("3"))
bought = [p.get("OfferID") for p in record("PlayerPurchaseHistoryData").get("AllPurchases", [])]
if bought.count("PET_OFFER") != 1:
    problems.append("the pet offer was bought %d times" % bought.count("PET_OFFER"))
if problems:
    sys.exit("collectibles-shots: " + "; ".join(problems))
print("collectibles-shots: the name 'mia' and built-in picture %d saved; the gramophone and the dachshund owned once, "
      "its step taken, the offer bought once" % avatar.get("AvatarIndex", 0))
PY
echo "collectibles-shots: $(ls "$out"/*.png | wc -l) shots in $out"
