#!/usr/bin/env python3
"""Writes the campaign's level scenes from their compact descriptions in campaign.json.

Each description gives the course as legs (a turn and a length), the time factor and how dense
the hazards are; this script lays the course out on the water and places the pieces from the
shared templates in assets/prefabs, so that a level file holds only what is its own. Each level's
chapter gives it its place and its light and air: scenery.py sets the place's scenery round the
course, for the first, hand-made level too. The layout is deterministic: the same descriptions
always give the same files, byte for byte.

usage: make_levels.py [--check]   (--check: report files that differ instead of writing them)
"""

import json
import math
import sys
from pathlib import Path

from layout import Rng, bot_route, direction, dist, r1, seg_distance
from scenery import TEMPLATES as SCENERY_TEMPLATES, scenery

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"
SHIPS = ["Ship0", "Ship1", "Ship2", "Ship3", "Ship4", "Ship5"]
# The direction arrow in front of the camera, pointing at the parking point's "Target": a
# chevron that the chase camera sees above the bow.
ARROW = {"name": "Arrow", "position": [0, 1.4, 5], "scale": [0.5, 0.5, 0.5],
         "components": [{"type": "ArrowLookAt"}],
         "children": [{"name": "Tip",
                       "components": [{"type": "MeshRenderer", "mesh": "GuideArrow"}]}]}

# Half the width of the water the course keeps clear of hazards is the level's "gap" / 2; rocks
# and mines stand outside it. Nothing is placed this near a checkpoint, medal or the parking,
# where ships turn and swing wide.
KEEP_CLEAR = 45.0
# The speed the time limits are reckoned at (a middling ship at full way), m/s.
REFERENCE_SPEED = 15.0
# The scenery has a generator of its own, so that placing it never moves the course's pieces.
SCENERY_SEED = 1000
# The clear water that the hand-made first level keeps round its course, as the generated ones'
# "gap".
FIRST_LEVEL_GAP = 70.0
# Whether the levels carry their chapter's Environment (light, sky and fog) object.
WRITE_ENVIRONMENT = True


def place(template, pos, heading=None, **extra):
    o = {"template": template}
    if "name" in extra:
        o["name"] = extra.pop("name")
    o["position"] = [r1(pos[0]), 0, r1(pos[1])]
    if heading is not None and r1(heading) != 0:
        o["rotation"] = [0, r1(heading), 0]
    o.update(extra)
    return o


def build(desc, chapter):
    n = desc["level"]
    rng = Rng(n)
    gap = desc["gap"]

    # The course: checkpoints at the end of each leg, the parking point after the last.
    pos = (0.0, 0.0)
    heading = 0.0
    legs = []  # (start, end, heading)
    for turn, length in desc["legs"]:
        heading += turn
        d = direction(heading)
        end = (pos[0] + d[0] * length, pos[1] + d[1] * length)
        legs.append((pos, end, heading))
        pos = end
    checkpoints = [leg[1] for leg in legs[:-1]]
    parking, parking_heading = legs[-1][1], legs[-1][2]
    # Full throttle straight ahead from the spawn point must not find the parking point.
    if abs(parking[0]) < 60:
        raise SystemExit("Level %d: the parking point lies %.0f m from the line straight ahead"
                         % (n, abs(parking[0])))

    def along(leg, u, lateral):
        (sx, sz), _, h = legs[leg]
        d = direction(h)
        return (sx + d[0] * u + d[1] * lateral, sz + d[1] * u - d[0] * lateral)

    def leg_length(leg):
        return dist(legs[leg][0], legs[leg][1])

    # Three medals, on legs spread over the course, off the line by the level's medal offset.
    count = len(legs)
    medal_legs = [max(0, count * k // 4 - (1 if k == 3 else 0)) for k in (1, 2, 3)]
    medal_legs = sorted(set(min(count - 1, max(0, i)) for i in medal_legs))
    while len(medal_legs) < 3:
        medal_legs.append(medal_legs[-1])
    medals = []
    for k, leg in enumerate(medal_legs[:3]):
        side = 1 if k % 2 == 0 else -1
        frac = 0.5 if medal_legs.count(leg) == 1 else 0.3 + 0.35 * medal_legs[:k].count(leg)
        medals.append(along(leg, leg_length(leg) * frac, side * desc["medalOffset"]))

    route = bot_route((0.0, 0.0), checkpoints, medals, parking)

    def clear_of_route(p, need):
        return all(seg_distance(p, route[i], route[i + 1]) >= need for i in range(len(route) - 1))

    keep = checkpoints + medals + [parking, (0.0, 0.0)]
    placed = []

    def free(p, spacing):
        return all(dist(p, q) >= KEEP_CLEAR for q in keep) and all(
            dist(p, q) >= spacing for q in placed)

    bridges = {}
    for key in ("bridges", "doubleBridges"):
        for leg in desc.get(key, []):
            bridges[leg] = key

    def near_bridge(p):
        for leg in bridges:
            b = along(leg, leg_length(leg) * 0.5, 0)
            if dist(p, b) < 60:
                return True
        return False

    objects = []
    hazards = []

    # Channels: rocks lining both sides of a leg.
    for leg in desc.get("channels", []):
        length = leg_length(leg)
        u = 60.0
        while u < length - 60.0:
            for side in (-1, 1):
                p = along(leg, u, side * desc["channelWidth"] / 2)
                if free(p, 8) and clear_of_route(p, desc["channelWidth"] / 2 - 1) and not near_bridge(p):
                    placed.append(p)
                    hazards.append(("Rock", p, rng.uniform(0, 360)))
            u += 16.0

    # Rocks and mines scattered beside the course, never inside the clear water.
    def scatter(template, per100, spread):
        for leg in range(count):
            length = leg_length(leg)
            want = int(round(per100 * length / 100.0))
            tries = 0
            while want > 0 and tries < 60:
                tries += 1
                u = rng.uniform(25, length - 25)
                lateral = rng.sign() * (gap / 2 + rng.uniform(0, spread))
                p = along(leg, u, lateral)
                if free(p, 12) and clear_of_route(p, gap / 2) and not near_bridge(p):
                    placed.append(p)
                    hazards.append((template, p, rng.uniform(0, 360)))
                    want -= 1

    scatter("Rock", desc["rocks"], 30)
    scatter("SeaMine", desc["seaMines"], 20)
    scatter("FuelMine", desc["fuelMines"], 20)

    # Blockers: a rock on the line itself, which the ship must steer round.
    for leg in desc.get("blockers", []):
        if leg in desc.get("channels", []):
            continue  # a rock in mid-channel leaves two gaps narrower than a fair one
        p = along(leg, leg_length(leg) * 0.55, 0)
        if all(dist(p, q) >= KEEP_CLEAR for q in keep) and not near_bridge(p):
            placed.append(p)
            hazards.append(("Rock", p, 0))

    # Harmless pieces: buoys at the checkpoints' ends, fuel tanks moored off the course.
    extras = []
    for i, cp in enumerate(checkpoints):
        if i % 2 == 0:
            h = legs[i][2]
            d = direction(h)
            extras.append(place("NavigationalBuoy", (cp[0] + d[1] * 24, cp[1] - d[0] * 24),
                                name="Buoy%d" % i))
    for leg in range(0, count, 3):
        p = along(leg, leg_length(leg) * 0.6, -(gap / 2 + 18))
        if free(p, 10) and clear_of_route(p, gap / 2):
            placed.append(p)
            extras.append(place("FuelTank", p, legs[leg][2], name="FuelTank%d" % leg))

    for k, (template, p, rot) in enumerate(hazards):
        objects.append(place(template, p, rot, name="%s%d" % (template, k)))

    # Traffic under thrust, crossing the course from the side.
    for k, (leg, frac, side) in enumerate(desc.get("traffic", [])):
        mid = along(leg, leg_length(leg) * frac, side * 90)
        h = legs[leg][2] - 90 * side
        objects.append(place("AIShip", mid, h, name="Traffic%d" % k))
    # Patrols on a loop across the course.
    for k, (leg, frac, width) in enumerate(desc.get("patrols", [])):
        mid = along(leg, leg_length(leg) * frac, 0)
        h = legs[leg][2]
        pts = [(-70, -width / 2), (70, -width / 2), (70, width / 2), (-70, width / 2)]
        # The ship starts on the first point, beside the course, not in the middle of it.
        objects.append(place("AIShipOnPath", mid, h, name="Patrol%d" % k, overrides=[
            {"path": "AIShip", "position": [r1(pts[0][0]), 0.2, r1(pts[0][1])]}] + [
            {"path": "P%d" % i, "position": [r1(x), 0, r1(z)]} for i, (x, z) in enumerate(pts)]))

    for leg, key in sorted(bridges.items()):
        template = "Bridge" if key == "bridges" else "DoubleBridge"
        objects.append(place(template, along(leg, leg_length(leg) * 0.5, 0), legs[leg][2],
                             name="%s%d" % (template, leg)))

    # Save points just after the checkpoints they follow, and the clearing sphere over each.
    for i in desc.get("savePoints", []):
        h = legs[i + 1][2]
        p = along(i + 1, 15, 0)
        objects.append(place("SavePoint", p, h, name="SavePoint%d" % i))
        objects.append(place("ClearingSphere", p, name="ClearingSphere%d" % i))

    for k, leg in enumerate(desc.get("coins", [])):
        objects.append(place("CoinBox", along(leg, leg_length(leg) * 0.7, 0), name="CoinBox%d" % k))
    for k, m in enumerate(medals):
        objects.append(place("Medal", m, name="Medal%d" % (k + 1)))
    for i, cp in enumerate(checkpoints):
        objects.append(place("Checkpoint", cp, legs[i][2], name="Radar%d" % i))
    objects.append(place("ParkingPoint", parking, parking_heading))
    objects += extras

    length = sum(dist(route[i], route[i + 1]) for i in range(len(route) - 1))
    time_left = int(math.ceil(desc["timeFactor"] * length / REFERENCE_SPEED / 5.0) * 5 + 10)

    scene = {
        "//": "Level %d, made by tools/levels/make_levels.py from its description in "
              "tools/levels/campaign.json; edit that and run the tool again. %s"
              % (n, desc.get("about", "")),
        "objects": [
            {"template": "AudioManager"},
            {"template": "AdsManager"},
            {"template": "Sea", "overrides": [ocean(chapter, desc["wind"], n)]},
            {"name": "SpawnPoint", "position": [0, 0, 0]},
            # The fixed camera places the camera button cycles through, around the start.
            {"name": "Pos1", "position": [30, 12, -30], "rotation": [15, -45, 0]},
            {"name": "Pos2", "position": [-30, 12, 40], "rotation": [15, 143, 0]},
            {"name": "Pos3", "position": [0, 20, -40], "rotation": [25, 0, 0]},
            {"template": "CameraRig", "position": [0, 8, -18], "rotation": [10, 0, 0],
             "children": [ARROW]},
            {"template": "HUD", "overrides": [
                {"type": "InGameController", "ShipPrefab": SHIPS, "ShipInstantiatePos": "SpawnPoint"},
                {"type": "IngameHandler", "timeLeft": time_left, "FuelMineEffect1": "FuelMineEffect",
                 "MedalEffect": "MedalEffect", "CoinBoxEffect": "CoinBoxEffect"}]},
            {"template": "RadarCanvas"},
            {"name": "SavePoints", "components": [{"type": "SavePointHandler"}]},
        ] + objects,
    }
    scene["objects"][3:3] = environment(chapter)
    scene["objects"] += scenery(chapter["place"], scene["objects"], gap, SCENERY_SEED + n)
    return scene


def ocean(chapter, wind, seed):
    """The sea's override: the level's wind, stronger where its chapter says so."""
    o = {"type": "Ocean", "windSpeed": round(wind * chapter.get("windGain", 1.0), 1)}
    if "windDirection" in chapter:
        o["windDirection"] = chapter["windDirection"]
    o["seed"] = seed
    return o


def environment(chapter):
    """The chapter's light and air, as the scene's Environment object."""
    if not WRITE_ENVIRONMENT:
        return []
    return [{"name": "Environment", "components": [dict(type="Environment", **chapter["environment"])]}]


def chapter_of(campaign, level):
    for chapter in campaign["chapters"]:
        if chapter["levels"][0] <= level <= chapter["levels"][1]:
            return chapter
    raise SystemExit("Level %d is in no chapter of campaign.json" % level)


def first_level(campaign, text):
    """Level 1's file with its scenery and Environment written anew from its chapter and its own
    course, the hand-made rest kept as it is. The generated objects are the last of the file's
    list, one a line."""
    lines = text.split("\n")

    def generated(line):
        if line.startswith('    {"name": "Environment"'):
            return True
        if not line.startswith('    {"template": "'):
            return False
        return json.loads(line.rstrip(",")).get("template") in SCENERY_TEMPLATES

    lines = [line for line in lines if not generated(line)]
    end = max(i for i, line in enumerate(lines) if line == "  ]")
    lines[end - 1] = lines[end - 1].rstrip(",")
    course = json.loads("\n".join(lines))["objects"]
    chapter = chapter_of(campaign, 1)
    added = environment(chapter) + scenery(chapter["place"], course, FIRST_LEVEL_GAP,
                                           SCENERY_SEED + 1)
    if added:
        lines[end - 1] += ","
        lines[end:end] = ["    " + json.dumps(o, separators=(", ", ": ")) + ","
                          for o in added]
        lines[end + len(added) - 1] = lines[end + len(added) - 1].rstrip(",")
    return "\n".join(lines)


def dump(scene):
    """One object per line: readable in a diff, and the same bytes every run."""
    lines = ["{", '  "//": %s,' % json.dumps(scene["//"]), '  "objects": [']
    objs = scene["objects"]
    for i, o in enumerate(objs):
        lines.append("    " + json.dumps(o, separators=(", ", ": ")) + ("," if i + 1 < len(objs) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    campaign = json.loads((Path(__file__).parent / "campaign.json").read_text())
    differ = 0
    # Every level is built before any is written, so that a bad description changes nothing.
    texts = [(desc["level"], dump(build(desc, chapter_of(campaign, desc["level"]))))
             for desc in campaign["levels"]]
    first = SCENES / "Level1.json"
    texts.insert(0, (1, first_level(campaign, first.read_text())))
    for level, text in texts:
        path = SCENES / ("Level%d.json" % level)
        if check:
            if not path.exists() or path.read_text() != text:
                print("differs: %s" % path.relative_to(ROOT))
                differ += 1
        else:
            path.write_text(text)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
