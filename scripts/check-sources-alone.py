#!/usr/bin/env python3
"""Compiles every source of a unity build on its own (syntax only), so that a source that
leans on what its batch neighbours include is found before a batch is reshuffled or a
build turns unity off.

  python3 scripts/check-sources-alone.py [BUILD_DIR] [JOBS]

BUILD_DIR (default: build) is a configured build with unity batches on (the default);
each source is compiled with the flags of its own batch. Minutes on every core: a tool
to run now and then, not a CI stage. Exits 1 when a source does not compile alone.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 1

with open(os.path.join(build, "compile_commands.json")) as f:
    commands = json.load(f)

checks = []
for entry in commands:
    if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", entry["file"]):
        continue
    command = entry["command"].replace("/usr/bin/ccache ", "")
    command = re.sub(r" -MD -MT \S+ -MF \S+", "", command)
    command = re.sub(r" -o \S+", "", command)
    command = re.sub(r" -c \S+", "", command)
    # Only the front end matters here; optimising would only slow it down.
    command = re.sub(r" -O\d", " -O0", command)
    with open(entry["file"]) as batch:
        for source in re.findall(r'#include "([^"]+)"', batch.read()):
            checks.append((source, entry["directory"], command + " -fsyntax-only " + source))


def compile_alone(check):
    source, directory, command = check
    run = subprocess.run(command, shell=True, cwd=directory, capture_output=True, text=True)
    errors = [line for line in run.stderr.splitlines() if "error:" in line]
    return source, run.returncode, errors[:3]


failed = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for source, code, errors in pool.map(compile_alone, checks):
        if code != 0:
            failed += 1
            print(f"{source}: does not compile alone", *("  " + e for e in errors), sep="\n", flush=True)

print(f"check-sources-alone: {len(checks)} sources, {failed} do not compile alone")
sys.exit(1 if failed else 0)
