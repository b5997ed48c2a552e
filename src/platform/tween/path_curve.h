// The smooth curve a path movement follows: a Catmull-Rom spline through every point of the path,
// parameterised so that each segment between two points takes an equal share of 0 … 1.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace sw {

class PathCurve {
public:
    // Points closer than this count as the same point when deciding whether a path is closed.
    static constexpr float kCloseTolerance = 1e-4f;

    // At least two points make a curve; with fewer, every point of the curve is the first point
    // (or the origin for none).
    explicit PathCurve(std::vector<Vec3> points);

    // A path whose first and last points coincide runs on smoothly through the join; any other
    // path ends with a mirrored phantom point at each end, so that it leaves its first point
    // heading for the second and arrives at the last from the one before.
    bool closed() const { return closed_; }
    int segmentCount() const;
    const std::vector<Vec3>& points() const { return points_; }

    // The point at `t` of the whole pass, t clamped to 0 … 1; t = i / segmentCount() is point i.
    Vec3 at(float t) const;

private:
    // Point i of the path, with the phantom points (or the wrap of a closed path) at i = -1 and
    // i = size.
    Vec3 control(int i) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
};

}  // namespace sw
