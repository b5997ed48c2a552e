"""Plane geometry and the seeded generator that the level tool's layouts share.

Points are (x, z) pairs on the water, in metres; headings are degrees, 0 toward +z, 90 toward +x.
"""

import math


class Rng:
    """A small linear congruential generator, so that layouts never depend on a library's."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) % (1 << 32)

    def next(self):
        self.state = (1103515245 * self.state + 12345) % (1 << 31)
        return self.state / float(1 << 31)

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def sign(self):
        return 1.0 if self.next() < 0.5 else -1.0

    def pick(self, items):
        return items[min(len(items) - 1, int(self.next() * len(items)))]


def r1(v):
    """Positions to a tenth of a metre, written without a trailing .0 where whole."""
    v = round(v, 1)
    return int(v) if v == int(v) else v


def direction(heading):
    a = math.radians(heading)
    return (math.sin(a), math.cos(a))


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def seg_distance(p, a, b):
    ax, az = a
    bx, bz = b
    px, pz = p
    dx, dz = bx - ax, bz - az
    ll = dx * dx + dz * dz
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / ll))
    return math.hypot(px - ax - t * dx, pz - az - t * dz)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def local_to_world(origin, heading, x, z):
    """The point (x, z) of an object's own frame, for the object at `origin` turned by `heading`:
    its +z runs along the heading and its +x to the heading's right."""
    f = direction(heading)
    return (origin[0] + f[1] * x + f[0] * z, origin[1] - f[0] * x + f[1] * z)


def bot_route(start, checkpoints, medals, parking):
    """The way the driving bot takes: the checkpoints in order, each medal slipped in where it
    lengthens the way least, then the parking point."""
    route = list(checkpoints)
    for m in medals:
        best, best_cost = 0, None
        for i in range(len(route) + 1):
            a = start if i == 0 else route[i - 1]
            cost = dist(m, a)
            if i < len(route):
                cost += dist(route[i], m) - dist(route[i], a)
            if best_cost is None or cost < best_cost:
                best, best_cost = i, cost
        route.insert(best, m)
    return [start] + route + [parking]
