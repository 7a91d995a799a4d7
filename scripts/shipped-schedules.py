#!/usr/bin/env python3
"""Writes the shipped events' date windows through the end of 2030.

The battle pass and the room event run one season (one room) a calendar month, from
January 2027 (the first season and room start on their shipped dates in December 2026,
which saved games hold, and run through January): the shipped seasons and rooms take turns, each month's run under an id of
its own (the first two keep their shipped ids, which saves already hold), since a
season's saved track and a room's saved record belong to one run. The repeats are listed
on the asset they repeat ("reusedBy"), so the rewards, cutscenes and room settings stay
written once. The weekly events (the contest, double coins, story chests) carry on with
their week as the record's last two windows space it.

Run from the repository's root after changing a schedule: scripts/shipped-schedules.py
"""
import datetime
import json
import os

END = datetime.datetime(2031, 1, 1)
FIRST_MONTH = datetime.datetime(2027, 1, 1)
FORMAT = "%m/%d/%Y %H:%M"
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# The shipped seasons and rooms in turn, January 2027 holding the first: (base id, the
# id that month's run keeps when it is the base's own shipped one).
SEASONS = ["diner_winter", "diner_spring"]
ROOMS = ["Parlor", "Library"]
# Runs under the shipped ids: the first January and February, as saved games know them.
OWN_MONTHS = {datetime.datetime(2027, 1, 1): 0, datetime.datetime(2027, 2, 1): 1}


def path(*parts):
    return os.path.join(CONTENT, *parts)


def load(*parts):
    with open(path(*parts)) as f:
        return json.load(f)


def save(data, indent, *parts):
    with open(path(*parts), "w") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def months():
    month = FIRST_MONTH
    while month < END:
        following = datetime.datetime(month.year + month.month // 12, month.month % 12 + 1, 1)
        yield month, following
        month = following


def monthly(bases, first_start):
    """(id, base, start, finish) for each month; the bases take turns from January 2027,
    whose run starts at `first_start` (its shipped start)."""
    runs = []
    for start, finish in months():
        if start == FIRST_MONTH:
            start = first_start
        turn = (max(start, FIRST_MONTH).year - 2027) * 12 + max(start, FIRST_MONTH).month - 1
        base = bases[turn % len(bases)]
        own = OWN_MONTHS.get(max(start, FIRST_MONTH))
        run_id = bases[own] if own is not None else "%s_%04d_%02d" % (base, start.year, start.month)
        runs.append((run_id, base, start, finish))
    return runs


def dates(start, finish):
    return [{"Condition": 8, "Comparer": 1, "Value0": 0, "String": start.strftime(FORMAT)},
            {"Condition": 8, "Comparer": 0, "Value0": 0, "String": finish.strftime(FORMAT)}]


def others(group):
    return [c for c in group if c["Condition"] != 8]


def reuse(assets, key, reused_key, runs):
    for asset in assets:
        asset[reused_key] = [run for run, base, _, _ in runs if base == asset[key] and run != base]


def battle_pass():
    config = load("config", "defaults", "BattlePass.json")
    rules = {s["seasonId"]: others(s["_conditionDatas"][0]) for s in config["_seasonDatas"] if s["seasonId"] in SEASONS}
    runs = monthly(SEASONS, datetime.datetime(2026, 12, 1))
    config["_seasonDatas"] = [{"seasonId": run, "_conditionDatas": [dates(start, finish) + rules[base]]}
                              for run, base, start, finish in runs]
    save(config, 2, "config", "defaults", "BattlePass.json")
    for name in ("season_rewards.json", "season_content.json"):
        assets = load("battle_pass", name)
        reuse(assets["_seasons"], "seasonId", "reusedBy", runs)
        save(assets, 1, "battle_pass", name)


def room_event():
    config = load("config", "defaults", "Event2DLocation.json")
    shipped = {r["_roomID"]: r for r in config["_roomLaunchSettings"] if r["_roomID"] in ROOMS}
    runs = monthly(ROOMS, datetime.datetime(2026, 12, 20))
    config["_roomLaunchSettings"] = [
        {"_roomID": run, "_questRewardID": shipped[base]["_questRewardID"],
         "_conditionDatas": dates(start, finish) + others(shipped[base]["_conditionDatas"])}
        for run, base, start, finish in runs]
    save(config, 2, "config", "defaults", "Event2DLocation.json")
    rooms = load("events", "room", "rooms.json")
    reuse(rooms["_roomSettingsAssets"], "_roomId", "_reusedBy", runs)
    save(rooms, 2, "events", "room", "rooms.json")
    cutscenes = load("events", "room", "start_cutscenes.json")
    reuse(cutscenes["_eventRoomStartCutScenes"], "_roomId", "_reusedBy", runs)
    save(cutscenes, 2, "events", "room", "start_cutscenes.json")


def weekly(name):
    config = load("config", "defaults", name)
    groups = config["_conditionDatas"]
    window = lambda g: [datetime.datetime.strptime(c["String"], FORMAT) for c in g if c["Condition"] == 8]
    step = window(groups[-1])[0] - window(groups[-2])[0]
    while True:
        start, finish = (d + step for d in window(groups[-1]))
        if start >= END:
            break
        groups.append(dates(start, finish) + others(groups[-1]))
    save(config, 1, "config", "defaults", name)


if __name__ == "__main__":
    battle_pass()
    room_event()
    for event in ("EventCompetition.json", "EventDoubleCoins.json", "EventStoryProgress.json"):
        weekly(event)
