#!/usr/bin/env bash
# Plays every story level (content/levels/QZ_<n>.json) headless over SEEDS seeds with the
# game's own bot (--autoplay), a process per level (--seeds) in parallel over the machine's
# cores, and writes into OUT:
#   level-report.csv  level, difficulty, mechanics, win rate, median moves used, median
#                     share of moves left (per level, over its seeds)
#   level-report.png  win rate and moves used along the story
#   level-log.csv     the error and warning lines of each level's runs (count per level,
#                     and the distinct lines)
#   summary.txt       counts per difficulty and the levels that miss an aim: never won,
#                     always won with more than half the moves left, a hard or super hard
#                     level not below the normal levels around it
# Usage: level-report.sh [SEEDS] [OUT]   (SEEDS defaults to 20, OUT to build/level-report)
# DINER names the game (build/src/diner by default); LEVELS plays only those it names:
# story level numbers ("43 44"), level file names ("CHEST_A01"), or "chest", "train" or
# "chain" for every level of that event (CHEST_*, TRAIN_*, CHAIN_*).
# A run that fails (a stuck bot, exit 3) counts as a loss and is listed in summary.txt.
set -euo pipefail
seeds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${2:-$root/build/level-report}"
diner="${DINER:-$root/build/src/diner}"
levels_dir="$root/content/levels"

if [[ ! "$seeds" =~ ^[1-9][0-9]*$ ]]; then
  echo "level-report: SEEDS must be a positive number, not '$seeds'" >&2
  exit 2
fi
if [ ! -x "$diner" ]; then
  echo "level-report: no game at $diner (build it first, or set DINER)" >&2
  exit 2
fi
# Debian's Python, which python3-matplotlib serves (a python3 earlier on PATH may not).
py=/usr/bin/python3
[ -x "$py" ] || py="$(command -v python3)"
if ! "$py" -c 'import matplotlib' 2>/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "level-report: installing python3-matplotlib"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends python3-matplotlib
fi

mkdir -p "$out"
runs="$out/runs"
rm -rf "$runs"
mkdir -p "$runs"

# The level files' names, without ".json".
story_levels() {
  find "$levels_dir" -maxdepth 1 -name 'QZ_*.json' -printf '%f\n' | sed 's/^QZ_\([0-9]*\)\.json$/\1/' |
    grep -E '^[0-9]+$' | sort -n | sed 's/^/QZ_/'
}
names=""
for level in ${LEVELS:-$(story_levels)}; do
  case "$level" in
    chest | train | chain)
      names+=" $(find "$levels_dir" -maxdepth 1 -name "${level^^}_*.json" -printf '%f\n' | sed 's/\.json$//' | sort)"
      ;;
    *[!0-9]*) names+=" $level" ;;
    *) names+=" QZ_$level" ;;
  esac
done
for level in $names; do
  if [[ ! "$level" =~ ^[A-Za-z0-9_]+$ || ! -f "$levels_dir/$level.json" ]]; then
    echo "level-report: LEVELS: no level file for '$level' in $levels_dir" >&2
    exit 2
  fi
done

# One level over all its seeds in one game process (--seeds), which starts once; each seed
# still plays on a fresh scratch state. Its output holds a block per seed; its log serves
# every seed of the level. A process that dies in a seed (a crash) goes on from the next.
play_level() {
  local level="$1" base="$runs/$1" first=1 rc last
  : >"$base.out"
  : >"$base.log"
  while ((first <= seeds)); do
    set +e
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$diner" --play-level "$levels_dir/$level.json" --autoplay \
      --headless --seeds "$first-$seeds" >"$base.part" 2>>"$base.log"
    rc=$?
    set -e
    last="$(sed -n 's/^seed \([0-9]*\)$/\1/p' "$base.part" | tail -n 1)"
    if [[ -z "$last" ]]; then echo "seed $first" >>"$base.part"; last=$first; fi
    if [[ "$(tail -n 1 "$base.part")" != exit* ]]; then echo "exit $((rc == 0 ? 1 : rc))" >>"$base.part"; fi
    cat "$base.part" >>"$base.out"
    first=$((last + 1))
  done
  rm -f "$base.part"
}
export -f play_level
export runs diner levels_dir seeds

for n in $names; do echo "$n"; done | xargs -P "$(nproc)" -n 1 bash -c 'play_level "$@"' _

"$py" - "$levels_dir" "$runs" "$out" "$seeds" $names <<'EOF'
import csv, json, os, re, statistics, sys

levels_dir, runs, out, seeds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
names = sys.argv[5:]
DIFFICULTY = {0: "normal", 1: "hard", 2: "super hard"}
# The level file's lists that name a board mechanic, and the mechanic's name.
MECHANICS = [("Boxes", "boxes"), ("Ice", "ice"), ("Chain", "chains"), ("Cups", "cups"),
             ("RubbishCups", "ice creams"), ("BoxWithItem", "boxes with items"), ("Bears", "donuts"),
             ("Bombs", "specials"), ("Rainbows", "rainbows"), ("Jelly", "jelly"), ("Foam", "jam"),
             ("Tickets", "tickets"), ("Carpet", "carpet"), ("TurtleDough", "honey"), ("Turtles", "pancakes"),
             ("Salvers", "salvers"), ("RibbonChains", "ribbons"), ("Plaids", "plaids"),
             ("MarkGenerators", "mark generators"), ("Marks", "marks"), ("Cocoses", "coconuts"),
             ("IceBombs", "ice time bombs"), ("Curtains", "roulettes"), ("WaterBlocks", "coffee machines"),
             ("Portals", "portals"), ("Conveyors", "conveyors"), ("Holes", "collectors"),
             ("Nut", "chocolate ducks"), ("RandomChips", "random chips"), ("SpecialSpawning", "board generators"),
             ("BoostersSpawning", "booster spawn points"), ("DespawnersUP", "upward despawners")]
LINE = re.compile(r"autoplay moves (\d+) used (-?\d+) left (-?\d+)")
SEED = re.compile(r"^seed (\d+)$")
EXIT = re.compile(r"^exit (\d+)$")

rows, log_rows, failed = [], [], []
for n in names:
    with open(os.path.join(levels_dir, f"{n}.json"), encoding="utf-8") as f:
        level = json.load(f)
    mechanics = [name for key, name in MECHANICS if level.get(key)]
    if level.get("LevelCoffee", -1) > 0:
        mechanics.append("coffee")
    wins, used, left_share, errors, warnings, lines = 0, [], [], 0, 0, []
    with open(os.path.join(runs, f"{n}.log"), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("[error]") or line.startswith("[exception]"):
                errors += 1
            elif line.startswith("[warning]"):
                warnings += 1
            else:
                continue
            if line.strip() not in lines:
                lines.append(line.strip())
    # "seed N", that seed's rows, "exit C" (the process's own code for a seed it died in).
    blocks, seed = {}, None
    with open(os.path.join(runs, f"{n}.out"), encoding="utf-8", errors="replace") as f:
        for line in f:
            head = SEED.match(line)
            if head:
                seed = int(head.group(1))
                blocks[seed] = ["", None]
            elif seed is not None:
                end = EXIT.match(line)
                if end:
                    blocks[seed][1] = int(end.group(1))
                    seed = None
                else:
                    blocks[seed][0] += line
    for s in range(1, seeds + 1):
        text, rc = blocks.get(s, ["", 1])
        rc = 1 if rc is None else rc
        m = LINE.search(text)
        if rc != 0 or not m:
            failed.append(f"{n} seed {s}: exit {rc}")
            used.append(level.get("Moves", 0))
            left_share.append(0.0)
            continue
        u, l = int(m.group(2)), int(m.group(3))
        won = "state WON" in text
        wins += won
        used.append(u)
        left_share.append(l / (u + l) if won and u + l > 0 else 0.0)
    rows.append({"level": n, "difficulty": DIFFICULTY.get(level.get("Difficulty", 0), "normal"),
                 "mechanics": " ".join(m.replace(" ", "_") for m in mechanics),
                 "win rate": round(wins / seeds, 3), "median moves used": statistics.median(used),
                 "median share of moves left": round(statistics.median(left_share), 3),
                 "moves": level.get("Moves", 0)})
    log_rows.append({"level": n, "errors": errors, "warnings": warnings, "lines": " | ".join(lines)})

with open(os.path.join(out, "level-report.csv"), "w", newline="", encoding="utf-8") as f:
    w = csv.DictWriter(f, fieldnames=list(rows[0].keys()) if rows else ["level"])
    w.writeheader()
    # Story levels by their number, as before; other levels by name.
    w.writerows({**r, "level": r["level"].removeprefix("QZ_")} for r in rows)
with open(os.path.join(out, "level-log.csv"), "w", newline="", encoding="utf-8") as f:
    w = csv.DictWriter(f, fieldnames=["level", "errors", "warnings", "lines"])
    w.writeheader()
    w.writerows({**r, "level": r["level"].removeprefix("QZ_")} for r in log_rows)

# The aims.
misses = []
by_level = {r["level"]: r for r in rows}
for r in rows:
    if r["win rate"] == 0:
        misses.append(f"{r['level']} ({r['difficulty']}): never won")
    if r["win rate"] == 1 and r["median share of moves left"] > 0.5:
        misses.append(f"{r['level']} ({r['difficulty']}): always won, median {r['median share of moves left']:.0%} "
                      "of the moves left")
# The normal levels next to a harder one in the order played (the story's, or a chain's).
chain = lambda name: name.rstrip("0123456789")
for i, r in enumerate(rows):
    if r["difficulty"] == "normal":
        continue
    same = lambda o: chain(o["level"]) == chain(r["level"]) and o["difficulty"] == "normal"
    before = [o["level"] for o in rows[:i] if same(o)][-1:]
    after = [o["level"] for o in rows[i + 1:] if same(o)][:1]
    for n in before + after:
        if r["win rate"] >= by_level[n]["win rate"]:
            misses.append(f"{r['level']} ({r['difficulty']}, {r['win rate']:.0%}): not below normal {n} "
                          f"({by_level[n]['win rate']:.0%})")

summary = [f"{len(rows)} levels, {seeds} seeds each", "",
           "difficulty   levels  mean win rate  mean moves used  mean share left"]
for d in ("normal", "hard", "super hard"):
    group = [r for r in rows if r["difficulty"] == d]
    if group:
        summary.append(f"{d:<12} {len(group):>6}  {statistics.mean(r['win rate'] for r in group):>13.0%}  "
                       f"{statistics.mean(r['median moves used'] for r in group):>15.1f}  "
                       f"{statistics.mean(r['median share of moves left'] for r in group):>15.0%}")
logged = [r for r in log_rows if r["errors"] or r["warnings"]]
summary += ["", f"levels with error or warning lines: {len(logged)}"]
summary += [f"  {r['level']}: {r['errors']} errors, {r['warnings']} warnings" for r in logged]
summary += ["", f"runs that failed: {len(failed)}"] + [f"  {line}" for line in failed]
summary += ["", f"levels that miss an aim: {len(misses)}"] + [f"  {line}" for line in misses]
with open(os.path.join(out, "summary.txt"), "w", encoding="utf-8") as f:
    f.write("\n".join(summary) + "\n")
print("\n".join(summary))

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt

colour = {"normal": "tab:green", "hard": "tab:orange", "super hard": "tab:red"}
fig, (top, bottom) = plt.subplots(2, 1, figsize=(16, 8), sharex=True)
xs = list(range(len(rows)))
top.plot(xs, [r["win rate"] for r in rows], color="grey", linewidth=0.8)
top.scatter(xs, [r["win rate"] for r in rows], c=[colour[r["difficulty"]] for r in rows], s=18, zorder=3)
top.set_ylabel("win rate")
top.set_ylim(-0.05, 1.05)
top.grid(alpha=0.3)
bottom.bar(xs, [r["moves"] for r in rows], color="lightgrey", label="moves of the level")
bottom.bar(xs, [r["median moves used"] for r in rows], color=[colour[r["difficulty"]] for r in rows],
           label="median moves used")
bottom.set_ylabel("moves")
bottom.set_xlabel("level")
# The story's numbers, or the names of other levels, a few along the axis.
step = max(1, len(rows) // 40)
bottom.set_xticks(xs[::step])
bottom.set_xticklabels([r["level"].removeprefix("QZ_") for r in rows][::step], rotation=90 if len(rows) > 40 else 0,
                       fontsize=7)
bottom.grid(alpha=0.3)
for d, c in colour.items():
    top.scatter([], [], c=c, label=d)
top.legend(loc="lower left", ncol=3)
bottom.legend(loc="upper left")
fig.suptitle(f"Levels over {seeds} seeds of the game's autoplay")
fig.tight_layout()
fig.savefig(os.path.join(out, "level-report.png"), dpi=90)
EOF
