#!/usr/bin/env bash
# The player's profile in the game's window, by scripted input, after a new player's
# first session: the profile window with the avatar row and the drawn default name, the
# rename window (a name too long refused with its reason, then a new one saved) and the
# new name in the profile, a built-in avatar picked, the social account's item tapped
# while signed out (the sign-in and its reward), the account's picture then chosen, and
# after a sign-out from the settings a built-in picture again.
# Usage: collectibles-shots.sh OUTDIR [DINER]  (DINER defaults to build/src/diner)
# Keeps the data folder as OUTDIR/data and the game's log as OUTDIR/log.txt; fails when
# the log holds an error line or the saved name and avatar are not what was chosen.
# Under Xvfb when there is no display; DINER_UNPACED=1 runs the frames as fast as the
# machine allows.
set -euo pipefail
. "$(dirname "$0")/shots-common.sh" collectibles-shots "$@"

# Window pixels (540 x 960).
settings=67,725 profile=205,483 edit=428,388 name_field=268,442 rename_ok=268,538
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
# shellcheck disable=SC2046
run --frames 1910 --tap 270,702@213 --tap "$settings@620" --tap "$profile@710" \
  --shot "$out/01-profile.png@800" \
  --tap "$edit@810" --shot "$out/02-rename.png@900" --tap "$name_field@910" \
  $(typed 920 backspace backspace backspace q u a c k q u a c k q) --shot "$out/03-rename-too-long.png@985" \
  $(typed 990 backspace backspace backspace backspace backspace backspace backspace backspace backspace backspace backspace m i a) \
  --shot "$out/04-rename-typed.png@1060" --tap "$rename_ok@1065" --shot "$out/05-profile-new-name.png@1160" \
  --tap "$avatar_4@1170" --shot "$out/06-avatar-picked.png@1200" \
  --tap "$social@1210" --shot "$out/07-signed-in.png@1330" --tap "$claim@1340" \
  --tap "$settings@1440" --tap "$profile@1530" --shot "$out/08-profile-account-picture.png@1620" \
  --tap "$profile_back@1630" --shot "$out/09-settings-signed-in.png@1710" --tap "$sign_out@1720" \
  --tap "$profile@1810" --shot "$out/10-profile-signed-out.png@1900"

check_log
python3 - "$data/prefs.db" <<'PY'
import json, sqlite3, sys
store = sqlite3.connect(sys.argv[1])
def record(key):
    row = store.execute("SELECT value FROM key_value WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else {}
name, avatar = record("PlayerInfoData").get("PlayerName"), record("AvatarStorageData")
if name != "mia":
    sys.exit("collectibles-shots: the saved player name is %r, not 'mia'" % name)
if avatar.get("AvatarType", 0) != 0 or not 0 <= avatar.get("AvatarIndex", 0) < 6:
    sys.exit("collectibles-shots: after the sign-out the saved avatar is %r, not a built-in picture" % avatar)
print("collectibles-shots: the name 'mia' is saved and, after the sign-out, built-in picture %d" % avatar.get("AvatarIndex", 0))
PY
echo "collectibles-shots: $(ls "$out"/*.png | wc -l) shots in $out"
