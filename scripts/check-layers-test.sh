#!/usr/bin/env bash
# The layer check itself: a clean tree passes, a planted upward include fails with its line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine/core" "$tree/src/app" "$tree/src/board/model"
printf 'engine\napp  # the frame\nboard\n' > "$tree/src/layers.txt"
echo '#pragma once' > "$tree/engine/core/log.h"
printf '#pragma once\n#include "engine/core/log.h"\n' > "$tree/src/app/clock.h"
printf '#include "app/clock.h"\n#include "block.h"\n' > "$tree/src/board/model/block.cpp"
echo '#pragma once' > "$tree/src/board/model/block.h"
python3 "$here/check-layers.py" "$tree" >/dev/null || { echo "a clean tree must pass"; exit 1; }

printf '#pragma once\n#include "board/model/block.h"\n' > "$tree/src/app/clock.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "an upward include must fail"; exit 1; fi
grep -q 'src/app/clock.h:2: app includes the later library board' <<<"$out" || { echo "unexpected report: $out"; exit 1; }

printf '#pragma once\n#include "engine/core/log.h"\n' > "$tree/src/app/clock.h"
printf '#pragma once\n#include "app/clock.h"\n' > "$tree/engine/core/log.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "the engine must not include the game"; exit 1; fi
grep -q 'engine/core/log.h:2: engine includes the later library app' <<<"$out" || { echo "unexpected report: $out"; exit 1; }

# A library named by its folders takes them out of another's top-level folder: the
# deepest folder holding a file decides, so a kind's presentation/ sub-folder is not rules.
echo '#pragma once' > "$tree/engine/core/log.h"
mkdir -p "$tree/src/board/presentation/views" "$tree/src/board/objects/cup/presentation"
printf 'engine\napp\nboard\nboard_presentation: board/presentation board/**/presentation\n' > "$tree/src/layers.txt"
printf '#include "app/clock.h"\n#include "block.h"\n' > "$tree/src/board/model/block.cpp"
printf '#pragma once\n#include "board/model/block.h"\n' > "$tree/src/board/presentation/views/block_view.h"
printf '#include "board/presentation/views/block_view.h"\n#include "board/objects/cup/cup.h"\n' \
  > "$tree/src/board/objects/cup/presentation/cup_view.cpp"
echo '#pragma once' > "$tree/src/board/objects/cup/cup.h"
python3 "$here/check-layers.py" "$tree" >/dev/null || { echo "views over rules must pass"; exit 1; }

printf '#pragma once\n#include "board/objects/cup/presentation/cup_view.h"\n' > "$tree/src/board/objects/cup/cup.h"
echo '#pragma once' > "$tree/src/board/objects/cup/presentation/cup_view.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a rule including a view must fail"; exit 1; fi
grep -q 'src/board/objects/cup/cup.h:2: board includes the later library board_presentation' <<<"$out" ||
  { echo "unexpected report: $out"; exit 1; }
printf '#pragma once\n#include "presentation/cup_view.h"\n' > "$tree/src/board/objects/cup/cup.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a rule including a view beside it must fail"; exit 1; fi

# Folders inside a library in a declared order: a folder includes only the folders below it.
printf '#pragma once\n' > "$tree/src/board/objects/cup/cup.h"
mkdir -p "$tree/src/board/loop"
printf 'engine\napp\nboard\nfolders board: model loop objects\nboard_presentation: board/presentation board/**/presentation\n' \
  > "$tree/src/layers.txt"
printf '#pragma once\n#include "board/model/block.h"\n' > "$tree/src/board/loop/step.h"
printf '#pragma once\n#include "board/loop/step.h"\n#include "../../model/block.h"\n' > "$tree/src/board/objects/cup/cup.h"
python3 "$here/check-layers.py" "$tree" >/dev/null || { echo "folders in their order must pass"; exit 1; }
printf '#pragma once\n#include "board/objects/cup/cup.h"\n' > "$tree/src/board/loop/step.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "an upward folder include must fail"; exit 1; fi
grep -q 'src/board/loop/step.h:2: board/loop includes the later folder board/objects' <<<"$out" ||
  { echo "unexpected report: $out"; exit 1; }
printf '#pragma once\n#include "board/model/block.h"\n' > "$tree/src/board/loop/step.h"
mkdir -p "$tree/src/board/hints"
echo '#pragma once' > "$tree/src/board/hints/tip.h"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a folder out of the order must fail"; exit 1; fi
grep -q 'src/board/hints/: a folder of board missing' <<<"$out" || { echo "unexpected report: $out"; exit 1; }
# What shows a library stays out of it: no include of a hidden header, no scene object held,
# unless the file is allowed; an allowance no longer needed is reported.
rm -rf "$tree/src/board/hints"
mkdir -p "$tree/engine/audio"
echo '#pragma once' > "$tree/engine/audio/audio.h"
printf 'engine\napp\nboard\nfolders board: model loop objects\nhidden board: engine/audio/ board/model/view.h\nallow board: board/loop/old.cpp\nboard_presentation: board/presentation board/**/presentation\n' \
  > "$tree/src/layers.txt"
echo '#pragma once' > "$tree/src/board/model/view.h"
printf '#include "engine/audio/audio.h"\nengine::GameObject* _left;\n' > "$tree/src/board/loop/old.cpp"
printf '#include "board/model/block.h"\nclass GameObject;\nvoid Show(engine::GameObject& object);\n' > "$tree/src/board/loop/step.cpp"
python3 "$here/check-layers.py" "$tree" >/dev/null || { echo "an allowed file and plain rules must pass"; exit 1; }
printf '#include "engine/audio/audio.h"\n' > "$tree/src/board/loop/step.cpp"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a rule including the sound player must fail"; exit 1; fi
grep -q 'src/board/loop/step.cpp:1: board includes what shows it: #include "engine/audio/audio.h"' <<<"$out" ||
  { echo "unexpected report: $out"; exit 1; }
printf '#pragma once\n#include "../model/view.h"\n' > "$tree/src/board/loop/step.cpp"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a rule including a hidden header beside it must fail"; exit 1; fi
printf 'class Rocket {\n  std::vector<engine::GameObject*> _colliders;\n};\n' > "$tree/src/board/loop/step.cpp"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a rule holding scene objects must fail"; exit 1; fi
grep -q 'src/board/loop/step.cpp:2: board holds a scene object' <<<"$out" || { echo "unexpected report: $out"; exit 1; }
echo '#include "board/model/block.h"' > "$tree/src/board/loop/step.cpp"
echo '#include "board/model/block.h"' > "$tree/src/board/loop/old.cpp"
if out="$(python3 "$here/check-layers.py" "$tree")"; then echo "a stale allowance must fail"; exit 1; fi
grep -q 'src/board/loop/old.cpp: allowed to show board' <<<"$out" || { echo "unexpected report: $out"; exit 1; }
# Events side by side: an event uses the shared folder, never a sibling; its rules (model/,
# level/) include no window, view or scene, while a view beside them may.
# refused TREE WHAT REPORT: the check fails on TREE and names the planted include.
refused() {
  local out
  if out="$(python3 "$here/check-layers.py" "$1")"; then echo "$2 must fail"; exit 1; fi
  grep -q -- "$3" <<<"$out" || { echo "unexpected report for $2: $out"; exit 1; }
}
rm -rf "$tree/src"
mkdir -p "$tree/src/app" "$tree/src/ui/windows" "$tree/src/events/common" "$tree/src/events/duck/model" \
  "$tree/src/events/duck/level/presentation" "$tree/src/events/duck/scene" "$tree/src/events/room/model"
printf 'engine\napp\nui\nevents\nfolders events: common *\nrules events: */model */level\nhidden events: ui/windows/ !ui/windows/window_switch.h **/presentation/ events/*/scene/\n' \
  > "$tree/src/layers.txt"
for f in ui/windows/ui_controller.h ui/windows/window_switch.h events/common/lives.h events/room/model/room.h \
  events/duck/scene/pond.h events/duck/level/presentation/duck_view.h; do echo '#pragma once' > "$tree/src/$f"; done
printf '#include "events/common/lives.h"\n#include "ui/windows/window_switch.h"\n#include "duck_rules.h"\n' \
  > "$tree/src/events/duck/model/duck_rules.cpp"
echo '#pragma once' > "$tree/src/events/duck/model/duck_rules.h"
printf '#include "events/duck/model/duck_rules.h"\n#include "ui/windows/ui_controller.h"\n#include "events/duck/scene/pond.h"\n' \
  > "$tree/src/events/duck/level/presentation/duck_view.cpp"
python3 "$here/check-layers.py" "$tree" >/dev/null || { echo "an event over the shared folder must pass"; exit 1; }
printf '#include "events/room/model/room.h"\n' > "$tree/src/events/duck/model/duck_rules.cpp"
refused "$tree" "a sibling event include" 'src/events/duck/model/duck_rules.cpp:1: events/duck includes its sibling events/room'
printf '#include "events/duck/model/duck_rules.h"\n' > "$tree/src/events/common/lives.h"
refused "$tree" "the shared folder including an event" \
  'src/events/common/lives.h:1: events/common includes the later folder events/duck'
echo '#pragma once' > "$tree/src/events/common/lives.h"
for view in ui/windows/ui_controller.h events/duck/level/presentation/duck_view.h events/duck/scene/pond.h; do
  printf '#include "%s"\n' "$view" > "$tree/src/events/duck/model/duck_rules.cpp"
  refused "$tree" "an event's model including $view" \
    "src/events/duck/model/duck_rules.cpp:1: events includes what shows it: #include \"$view\""
done
echo '#include "events/duck/model/duck_rules.h"' > "$tree/src/events/duck/model/duck_rules.cpp"
printf '#include "presentation/duck_view.h"\n' > "$tree/src/events/duck/level/duck_step.cpp"
refused "$tree" "a level step including a view beside it" 'src/events/duck/level/duck_step.cpp:1: events includes what shows it'
# The tree's own order: the board's model reaching up into the loop is refused.
real="$(mktemp -d)"
trap 'rm -rf "$tree" "$real"' EXIT
cp -r "$here/../src" "$here/../engine" "$real/"
python3 "$here/check-layers.py" "$real" >/dev/null || { echo "the tree itself must pass"; exit 1; }
echo '#include "board/loop/mechanic.h"' >> "$real/src/board/model/block_grid.h"
if out="$(python3 "$here/check-layers.py" "$real")"; then echo "the model including the loop must fail"; exit 1; fi
grep -q 'src/board/model/block_grid.h:[0-9]*: board/model includes the later folder board/loop' <<<"$out" ||
  { echo "unexpected report: $out"; exit 1; }
# A rule freed of its sounds reaching for the effects again is refused.
cp "$here/../src/board/model/block_grid.h" "$real/src/board/model/block_grid.h"
echo '#include "board/ports/visual_effects.h"' >> "$real/src/board/input/swipe_mechanics.cpp"
if out="$(python3 "$here/check-layers.py" "$real")"; then echo "a rule including the effects must fail"; exit 1; fi
grep -q 'src/board/input/swipe_mechanics.cpp:[0-9]*: board includes what shows it' <<<"$out" ||
  { echo "unexpected report: $out"; exit 1; }
# The chest reaching into the room again, or its rules for the window facade, is refused.
cp "$here/../src/board/input/swipe_mechanics.cpp" "$real/src/board/input/swipe_mechanics.cpp"
echo '#include "events/room/model/event_room_storage.h"' >> "$real/src/events/chest/home/event_chest_home.cpp"
refused "$real" "the chest including the room" \
  'src/events/chest/home/event_chest_home.cpp:[0-9]*: events/chest includes its sibling events/room'
cp "$here/../src/events/chest/home/event_chest_home.cpp" "$real/src/events/chest/home/event_chest_home.cpp"
echo '#include "ui/windows/ui_controller.h"' >> "$real/src/events/chest/model/event_chest_controller.h"
refused "$real" "the chest's rules including the window facade" \
  'src/events/chest/model/event_chest_controller.h:[0-9]*: events includes what shows it'
echo "check-layers-test: passed"
