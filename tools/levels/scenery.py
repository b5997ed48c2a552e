"""Places a level's scenery: the coast, quays, sheds, cranes and moored ships of a harbour, the
islands and lighthouse of an archipelago, the offshore platform of open water.

Everything stands well clear of the course: of the bot's way from checkpoint to medal to the
parking, of the checkpoints, medals, parking point, bridges and hazards, of the lanes of the
traffic and the loops of the patrols. The course is read back from the level's own objects, so
the hand-made first level gets its place by the same rules as the generated ones. Land that a ship
can reach carries colliders tagged as rock (the templates in assets/prefabs say how); the clear
water is reckoned with each piece's whole footprint, as the driving bot sees it.
"""

import json
import math
from pathlib import Path

from layout import Rng, bot_route, dist, direction, heading_of, local_to_world, r1, seg_distance

PREFABS = Path(__file__).resolve().parents[2] / "assets" / "prefabs"

# Scenery stands at least this far beyond the half of the course's clear water ("gap" / 2) that
# the hazards keep to; rocks and mines lie up to 30 m into it.
LAND_CLEAR = 55.0
# Clear water kept round the pieces of the course, as radii.
KEEP_POINT = 60.0    # checkpoints, medals, the parking point
KEEP_START = 90.0    # the spawn point, with the camera's places round it
KEEP_BRIDGE = 110.0  # a bridge, its approaches and its closing zone
KEEP_HAZARD = 15.0   # rocks, mines, buoys, tanks and boxes beside the course
KEEP_LANE = 40.0     # either side of a traffic lane or a patrol's loop
AI_SPEED = 7.0       # a little more than an AI ship makes at full way, m/s
LANE_IN_SIGHT = 120.0  # how far past the course a crossing ship is still in the way

# The coast strips (Coast1, Coast2, Quay): 96 m of shore each, set 88 m apart so that they overlap,
# reaching 120 m inland from the water's edge at their origin. Their colliders cover them whole,
# from 3.5 m out in the water; as a circle, their footprint is centred 58.25 m inland and 78.3 m
# round.
STRIP_SPACING = 88.0
STRIP_CENTRE = 58.25
STRIP_RADIUS = 78.3
# The steepest a coastline turns away from the course's general line, as a slope.
COAST_SLOPE = 0.45
QUAY_TOP = 2.2
# Ships alongside a harbour's quays, at the most: each is a model of a couple of thousand
# triangles, and a software rasteriser draws the game too.
MOST_MOORED = 4
# The player's ships are small craft; the ones that work the quays and the platform are bigger.
MOORED_SCALE = 1.5
# Round each island or other piece, the circle that holds it at the water (at its scale 1), in
# metres; the platform's booms reach further, high above any ship.
RADIUS = {"Island1": 35.0, "Island2": 92.0, "Island3": 132.0, "Island4": 76.0,
          "Lighthouse": 25.0, "Platform": 45.0}
ISLANDS = ["Island1", "Island1", "Island2", "Island2", "Island3", "Island4", "Island4"]

# The templates this module places: the level tool tells scenery from the course by them.
TEMPLATES = {"Coast1", "Coast2", "Quay", "Warehouse1", "Warehouse2", "Warehouse3", "Crane",
             "MooredShip", "Island1", "Island2", "Island3", "Island4", "Lighthouse", "Platform"}


def ship_box(name):
    """The BoxCollider size [width, height, length] of a ship template."""
    doc = json.loads((PREFABS / (name + ".json")).read_text())
    for c in doc["object"]["components"]:
        if c["type"] == "BoxCollider":
            return c["size"]
    raise SystemExit("%s has no BoxCollider" % name)


class Course:
    """What the scenery keeps clear of, read from a level's objects."""

    def __init__(self, objects, gap):
        self.gap = gap
        self.route = []
        self.keep = []   # (point, radius)
        self.lanes = []  # (from, to, radius)
        time_left = 150
        checkpoints, medals, parking = {}, [], None
        traffic = []
        for o in objects:
            t = o.get("template")
            name = o.get("name", "")
            if t == "HUD":
                for ov in o.get("overrides", []):
                    time_left = ov.get("timeLeft", time_left)
            if "position" not in o or t in TEMPLATES:
                continue
            p = (o["position"][0], o["position"][2])
            heading = o.get("rotation", [0, 0, 0])[1]
            if t == "Checkpoint":
                checkpoints[int(name[len("Radar"):])] = p
                self.keep.append((p, KEEP_POINT))
            elif t == "Medal":
                medals.append(p)
                self.keep.append((p, KEEP_POINT))
            elif t == "ParkingPoint":
                parking = p
                self.keep.append((p, KEEP_POINT))
            elif t in ("Bridge", "DoubleBridge"):
                self.keep.append((p, KEEP_BRIDGE))
            elif t == "AIShip":
                traffic.append((p, direction(heading)))
            elif t == "AIShipOnPath":
                loop = [local_to_world(p, heading, ov["position"][0], ov["position"][2])
                        for ov in o.get("overrides", []) if ov.get("path", "").startswith("P")]
                loop = [p] + loop if len(loop) < 4 else loop
                for i in range(len(loop)):
                    self.lanes.append((loop[i], loop[(i + 1) % len(loop)], KEEP_LANE))
            elif name == "SpawnPoint":
                self.keep.append((p, KEEP_START))
            elif t is not None:
                self.keep.append((p, KEEP_HAZARD))
        start = (0.0, 0.0)
        ordered = [checkpoints[k] for k in sorted(checkpoints)]
        self.route = bot_route(start, ordered, medals, parking)
        self.start, self.end = start, parking
        # A ship under way keeps its lane clear as long as it stays in sight of the course; past
        # that it may find the land, out of anyone's way.
        for p, f in traffic:
            end = 0.0
            for k in range(int(AI_SPEED * time_left / 20.0) + 1):
                at = (p[0] + f[0] * 20.0 * k, p[1] + f[1] * 20.0 * k)
                if self.route_distance(at) <= LANE_IN_SIGHT:
                    end = 20.0 * k
            end += 2 * KEEP_LANE
            self.lanes.append((p, (p[0] + f[0] * end, p[1] + f[1] * end), KEEP_LANE))

    def route_distance(self, p):
        return min(seg_distance(p, self.route[i], self.route[i + 1])
                   for i in range(len(self.route) - 1))

    def clear(self, p, radius):
        if self.route_distance(p) < self.gap / 2 + LAND_CLEAR + radius:
            return False
        for q, r in self.keep:
            if dist(p, q) < r + radius:
                return False
        for a, b, r in self.lanes:
            if seg_distance(p, a, b) < r + radius:
                return False
        return True


def place(template, name, pos, heading, y=0.0, **extra):
    o = {"template": template, "name": name, "position": [r1(pos[0]), r1(y), r1(pos[1])]}
    if r1(heading % 360.0) not in (0, 360):
        o["rotation"] = [0, r1(heading % 360.0), 0]
    o.update(extra)
    return o


class Scenery:
    def __init__(self, course, seed):
        self.course = course
        self.rng = Rng(seed)
        self.objects = []
        self.taken = []  # (point, radius) of what is placed, for the pieces that must not overlap
        self.shore = []  # the coast strips' water edges and the way out to sea from each
        self.count = {}
        axis = (course.end[0] - course.start[0], course.end[1] - course.start[1])
        length = math.hypot(*axis)
        self.length = length
        self.axis = (axis[0] / length, axis[1] / length)

    def name(self, stem):
        self.count[stem] = self.count.get(stem, 0) + 1
        return "%s%d" % (stem, self.count[stem])

    def at(self, u, v):
        """The point u along the course's general line from the spawn point, v to its right."""
        a = self.axis
        return (a[0] * u + a[1] * v, a[1] * u - a[0] * v)

    def free(self, p, radius, spacing=15.0):
        return self.course.clear(p, radius) and all(
            dist(p, q) >= radius + r + spacing for q, r in self.taken)

    # --- coasts ---

    def coast(self, side, extra, quays=None):
        """A row of coast strips on one side of the course (+1 right, −1 left), as near as the
        clear water allows and `extra` further, turning gently with the course's bends, from
        behind the spawn point to past the parking point. Strips whose place along the line
        falls within `quays` (a (from, to) pair) are quays."""
        u0, u1 = -350.0, self.length + 300.0
        stations = [u0 + k * STRIP_SPACING for k in range(int((u1 - u0) / STRIP_SPACING) + 1)]

        def strip_clear(u, v, inland):
            p = self.at(u, v)
            c = (p[0] + inland[0] * STRIP_CENTRE, p[1] + inland[1] * STRIP_CENTRE)
            return self.course.clear(c, STRIP_RADIUS)

        out = (self.axis[1] * side, -self.axis[0] * side)
        nearest = []
        for u in stations:
            v = 0.0
            while not strip_clear(u, v * side, out):
                v += 4.0
            nearest.append(v + extra)
        # A coastline that never comes nearer than allowed and bends no more than its slope; a
        # strip that its bend brings too near pushes the line out there, and the line is drawn
        # again.
        while True:
            line = [max(n - COAST_SLOPE * abs(u - w) for n, w in zip(nearest, stations))
                    for u in stations]
            strips = []
            for k, u in enumerate(stations):
                k0, k1 = max(0, k - 1), min(len(stations) - 1, k + 1)
                along = self.at(stations[k1] - stations[k0], (line[k1] - line[k0]) * side)
                n = math.hypot(*along)
                inland = (along[1] / n * side, -along[0] / n * side)
                if inland[0] * out[0] + inland[1] * out[1] < 0:
                    inland = (-inland[0], -inland[1])
                strips.append((u, line[k], inland))
            pushed = [k for k, (u, v, inland) in enumerate(strips)
                      if not strip_clear(u, v * side, inland)]
            if not pushed:
                break
            for k in pushed:
                nearest[k] = line[k] + 4.0
        for u, v, inland in strips:
            p = self.at(u, v * side)
            self.shore.append((p, (-inland[0], -inland[1])))
            self.taken.append(((p[0] + inland[0] * STRIP_CENTRE, p[1] + inland[1] * STRIP_CENTRE),
                               STRIP_RADIUS))
            if quays and quays[0] <= u <= quays[1]:
                self.quay(p, heading_of(inland))
            else:
                self.objects.append(place(self.rng.pick(["Coast1", "Coast2"]), self.name("Shore"),
                                          p, heading_of(inland)))

    def quay(self, p, heading):
        """A quay strip with a shed on some, a crane on others and ships alongside."""
        rng = self.rng
        self.objects.append(place("Quay", self.name("Quay"), p, heading))
        for x in (-25, 25):
            if rng.next() < 0.7:
                shed = rng.pick(["Warehouse1", "Warehouse2", "Warehouse3"])
                at = local_to_world(p, heading, x + rng.uniform(-1.5, 1.5), 46)
                self.objects.append(place(shed, self.name("Shed"), at, heading, QUAY_TOP))
        if rng.next() < 0.6:
            at = local_to_world(p, heading, rng.uniform(-30, 30), 11)
            self.objects.append(place("Crane", self.name("Crane"), at, heading, QUAY_TOP))
        if rng.next() < 0.5 and self.count.get("Moored", 0) < MOST_MOORED:
            self.moored(p, heading, rng.uniform(-30, 30))

    def moored(self, p, heading, x):
        """A ship alongside the quay at `p`, `x` along it."""
        ship = self.rng.pick(["Ship0", "Ship1", "Ship2", "Ship3", "Ship4", "Ship5"])
        width = ship_box(ship)[0] * MOORED_SCALE
        self.ship(ship, local_to_world(p, heading, x, -(width / 2 + 1.0)),
                  heading + 90 * self.rng.sign())

    def ship(self, ship, at, heading):
        width, height, length = ship_box(ship)
        if not self.course.clear(at, length * MOORED_SCALE / 2 + 2):
            return
        # Its waterline where the ship template floats: 40 % of its box under water.
        self.objects.append(place(
            "MooredShip", self.name("Moored"), at, heading, 0.1 * height * MOORED_SCALE,
            scale=[MOORED_SCALE] * 3,
            overrides=[{"type": "BoxCollider", "size": [width, height, length]},
                       {"path": "Model", "type": "MeshRenderer", "mesh": ship}]))

    # --- islands, the lighthouse, the platform ---

    def piece(self, template, p, heading, scale=1.0, stem=None):
        o = place(template, self.name(stem or template), p, heading)
        if scale != 1.0:
            o["scale"] = [r1(scale * 100) / 100.0] * 3
        self.objects.append(o)
        self.taken.append((p, RADIUS[template] * scale))

    def islands(self, count, reach):
        rng = self.rng
        placed, tries = 0, 0
        while placed < count and tries < count * 60:
            tries += 1
            template = rng.pick(ISLANDS)
            scale = round(rng.uniform(0.8, 1.25), 2)
            radius = RADIUS[template] * scale
            u = rng.uniform(-300, self.length + 400)
            v = rng.sign() * reach * rng.next() ** 1.5
            p = self.at(u, v)
            if self.free(p, radius):
                self.piece(template, p, rng.uniform(0, 360), scale, "Island")
                placed += 1

    def island_chain(self, spacing, sides=(-1.0, 1.0)):
        """Islands lining the course, one every `spacing` metres along it, each on a side drawn
        from `sides` and as near as the clear water allows."""
        rng = self.rng
        u = -150.0
        while u < self.length + 250.0:
            template = rng.pick(ISLANDS)
            scale = round(rng.uniform(0.8, 1.25), 2)
            radius = RADIUS[template] * scale
            side = rng.pick(list(sides))
            for v in range(0, 600, 10):
                p = self.at(u + rng.uniform(-30, 30), side * v)
                if self.free(p, radius):
                    self.piece(template, p, rng.uniform(0, 360), scale, "Island")
                    break
            u += spacing * rng.uniform(0.8, 1.2)

    def lighthouse(self):
        """On its islet off the parking point, where the way in ends; off the coast's point
        nearest to it where the level has a coast."""
        end = self.course.end
        if self.shore:
            for p, out in sorted(self.shore, key=lambda s: dist(s[0], end)):
                for d in range(0, 80, 5):
                    at = (p[0] + out[0] * d, p[1] + out[1] * d)
                    if self.course.clear(at, RADIUS["Lighthouse"]):
                        self.piece("Lighthouse", at, self.rng.uniform(0, 360))
                        return
        for r in range(80, 600, 10):
            for k in range(24):
                a = 15.0 * k
                p = (end[0] + math.sin(math.radians(a)) * r, end[1] + math.cos(math.radians(a)) * r)
                if self.free(p, RADIUS["Lighthouse"]):
                    self.piece("Lighthouse", p, self.rng.uniform(0, 360))
                    return

    def platform(self, u, side, extra):
        v = 0.0
        while not self.free(self.at(u, v * side), RADIUS["Platform"]):
            v += 10.0
        v += extra
        p = self.at(u, v * side)
        heading = self.rng.uniform(0, 360)
        self.piece("Platform", p, heading)
        # A supply ship lying off the platform's side.
        self.ship("Ship4", local_to_world(p, heading, 0, -22), heading + 90)


def scenery(place_name, objects, gap, seed):
    """The scenery objects of `place_name` for a level whose course is `objects`."""
    s = Scenery(Course(objects, gap), seed)
    if place_name == "harbour":
        s.coast(-1, 0.0, quays=(-250.0, min(s.length, 800.0)))
        s.coast(1, 60.0)
    elif place_name == "archipelago":
        s.lighthouse()
        s.island_chain(150.0)
        s.islands(int(4 + s.length / 250), 700.0)
    elif place_name == "coast":
        s.coast(-1, 20.0)
        s.lighthouse()
        s.island_chain(220.0, sides=(1.0,))
        s.islands(int(3 + s.length / 250), 600.0)
    elif place_name == "open":
        s.platform(s.length * 0.45, s.rng.sign(), 60.0)
    else:
        raise SystemExit("unknown place %r" % place_name)
    return s.objects
