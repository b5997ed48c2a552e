/*
 * Evaluates a Catmull-Rom spline on demand from its stored points. The constructor settles once
 * whether the path is closed; at() then picks a segment and blends four neighbouring points. It
 * fetches them through control(), which supplies the ones past either end.
 */
#include "platform/tween/path_curve.h"

#include <cmath>

namespace sw {

PathCurve::PathCurve(std::vector<Vec3> points) : points_(std::move(points)) {
    closed_ = points_.size() >= 3 && distance(points_.front(), points_.back()) <= kCloseTolerance;
}

int PathCurve::segmentCount() const {
    return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1;
}

Vec3 PathCurve::control(int i) const {
    const int n = static_cast<int>(points_.size());
    if (i >= 0 && i < n)
        return points_[i];
    if (closed_)
        // The first and last points are the same place: step over the duplicate.
        return i < 0 ? points_[n - 2] : points_[1];
    if (i < 0)
        return points_[0] + (points_[0] - points_[1]);
    return points_[n - 1] + (points_[n - 1] - points_[n - 2]);
}

Vec3 PathCurve::at(float t) const {
    if (points_.empty())
        return Vec3(0.0f);
    const int segments = segmentCount();
    if (segments == 0)
        return points_.front();
    const float u = clamp01(t) * static_cast<float>(segments);
    // At t = 1 with three points, u is 2, so the index is held at segment 1 and s becomes 1, which
    // lands on the last point.
    const int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
    const float s = u - static_cast<float>(i);
    const Vec3 p0 = control(i - 1), p1 = control(i), p2 = control(i + 1), p3 = control(i + 2);
    const float s2 = s * s, s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

}  // namespace sw
