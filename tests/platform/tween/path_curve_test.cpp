// The curve of a path movement: through every point, mirrored phantom ends, smooth closed loops.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/path_curve.h"

namespace sw {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The direction of travel at `t`, per segment of parameter: a second-order one-sided difference,
// looking forward for h > 0 and back for h < 0.
Vec3 tangent(const PathCurve& c, float t, float h) {
    const float segments = static_cast<float>(c.segmentCount());
    return (-3.0f * c.at(t) + 4.0f * c.at(t + h) - c.at(t + 2.0f * h)) / (2.0f * h * segments);
}

const std::vector<std::vector<Vec3>> kPaths = {
    {{0, 0, 0}, {5, 0, 0}},
    {{0, 0, 0}, {1, 0, 0}, {1, 2, 30}, {-40, 0, 30}},             // very unequal spacing
    {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}},  // closed
};

TEST(PathCurve, PassesThroughEveryPointAtItsShareOfThePass) {
    for (const auto& points : kPaths) {
        PathCurve c(points);
        const int n = c.segmentCount();
        ASSERT_EQ(n, static_cast<int>(points.size()) - 1);
        for (int i = 0; i <= n; ++i) {
            SCOPED_TRACE(testing::Message() << points.size() << " points, point " << i);
            expectNear(c.at(static_cast<float>(i) / static_cast<float>(n)), points[i], 1e-4f);
        }
        EXPECT_EQ(c.at(-1.0f), points.front());  // clamped
        expectNear(c.at(2.0f), points.back(), 1e-4f);
    }
}

TEST(PathCurve, TwoPointsMakeAStraightEvenRun) {
    // Mirrored phantoms keep the pace even; phantoms that repeat the end points would ease in
    // and out instead.
    PathCurve c({{0, 0, 0}, {10, 0, 4}});
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
        expectNear(c.at(t), lerp(Vec3(0, 0, 0), Vec3(10, 0, 4), t), 1e-4f);
}

TEST(PathCurve, OpenEndsHeadAlongTheirFirstAndLastSegments) {
    const std::vector<Vec3> p = {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}, {9, 3, 6}};
    PathCurve c(p);
    EXPECT_FALSE(c.closed());
    expectNear(tangent(c, 0.0f, 1e-3f), p[1] - p[0], 1e-2f);
    expectNear(tangent(c, 1.0f, -1e-3f), p[3] - p[2], 1e-2f);
}

TEST(PathCurve, AClosedPathIsSmoothAtTheJoin) {
    const std::vector<Vec3> p = kPaths[2];
    PathCurve c(p);
    ASSERT_TRUE(c.closed());
    const Vec3 leaving = tangent(c, 0.0f, 1e-3f);
    const Vec3 arriving = tangent(c, 1.0f, -1e-3f);
    // Through the join the curve heads from the last real point before it to the first after.
    expectNear(leaving, (p[1] - p[3]) * 0.5f, 1e-2f);
    expectNear(arriving, leaving, 1e-2f);
}

TEST(PathCurve, EndsThatOnlyNearlyMeetStayOpen) {
    PathCurve c({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0.01f}});
    EXPECT_FALSE(c.closed());
}

}  // namespace
}  // namespace sw
