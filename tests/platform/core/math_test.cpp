// Checks of the engine's maths conventions: axes and euler order, euler read-back, look rotation,
// the scalar rules, interpolation of rotations and pose transforms.
#include "platform/core/math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sw {
namespace {

// Feeds small tables of inputs through the maths functions and compares each result with a value
// worked out by hand or with a property it must keep. Vector results go through expectNear, which
// measures the distance to the wanted point and uses str to name the failing case. Rotations are
// compared by the angle between them or by what they do to an axis, since a quaternion and its
// negative are the same rotation; exact comparison is kept for results that must match component
// for component. The tests share no state, so a row or a test can be added without regard to
// order.
std::string str(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// The tolerance bounds the length of the difference, not each axis. Because the check is
// less-or-equal, a tolerance of 0 demands an exact match, which several callers use. A NaN in the
// result fails, as it compares false with everything.
void expectNear(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
    EXPECT_LE(glm::length(got - want), tolerance)
        << what << ": got " << str(got) << ", want " << str(want);
}

bool finite(Quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// Each row turns one axis and checks where it lands, and the rows with two angles pin the order.
// For {90, 90, 0}, pitch first sends forward to (0, -1, 0) and yaw about world up leaves it there;
// yaw first would have ended at (1, 0, 0).
TEST(MathTest, EulerFollowsTheAxisConventions) {
    const struct {
        Vec3 angles;
        Vec3 axis;
        Vec3 want;
    } cases[] = {
        {{0, 90, 0}, kForward, {1, 0, 0}},   // positive yaw turns right
        {{90, 0, 0}, kForward, {0, -1, 0}},  // positive pitch dips the nose
        {{0, 0, 90}, kRight, {0, 1, 0}},
        {{90, 90, 0}, kForward, {0, -1, 0}},  // yaw after pitch: fixed axes
        {{0, 90, 90}, kRight, {0, 1, 0}},     // roll first, then yaw about world up
        {{90, 0, 90}, kRight, {0, 0, 1}},     // roll, then pitch
        {{0, -90, 0}, kRight, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        expectNear(euler(c.angles) * c.axis, c.want, 1e-5f, "euler" + str(c.angles));
    }
}

// Many angle triples describe one rotation, so the wanted column fixes which one is read back.
// Pitch 120 sends forward down and behind, which reads as pitch 60 with yaw and roll 180. The two
// rows at -0.0001 must read 0, not 359.9999, so values just under a full turn snap to zero.
TEST(MathTest, EulerAnglesReadBackInTheEngineRange) {
    const struct {
        Vec3 angles;
        Vec3 want;
    } cases[] = {
        {{120, 0, 0}, {60, 180, 180}},
        {{0, 370, 0}, {0, 10, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{-0.0001f, 0, 0}, {0, 0, 0}},
        {{0, -0.0001f, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-45, -100, -170}, {315, 260, 190}},
        // In the lock only yaw − roll (pitch 90) or yaw + roll (pitch −90) is defined; roll reads
        // 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 got = eulerAngles(euler(c.angles));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], c.want[i], 2e-3f)
                << "euler" << str(c.angles) << " read " << str(got);
        }
    }
}

TEST(MathTest, EulerRoundTripGivesTheSameRotation) {
    // The 25 pitches in steps of 15 hit the lock exactly at 90 and -90, and the list below adds
    // values on both sides of it. Each pitch is tried with 13 yaws and 13 rolls.
    std::vector<float> pitches;
    for (int x = -180; x <= 180; x += 15) {
        pitches.push_back(static_cast<float>(x));
    }
    // Just around the lock, where a naive decomposition loses its digits.
    for (float x : {89.9f, 89.99f, 89.999f, 90.001f, -89.99f, -90.001f, 269.999f}) {
        pitches.push_back(x);
    }
    for (float x : pitches) {
        for (int y = -180; y <= 180; y += 30) {
            for (int z = -180; z <= 180; z += 30) {
                const Quat q = euler(x, static_cast<float>(y), static_cast<float>(z));
                // The angles read back may differ from x, y and z, so the test rebuilds a rotation
                // from them and compares the rotations, not the numbers.
                const Vec3 read = eulerAngles(q);
                // Only the snap of components within 0.00573° of 360 to 0 may cost accuracy.
                ASSERT_LT(angleBetween(euler(read), q), 0.006f)
                    << "euler(" << x << ", " << y << ", " << z << ") read " << str(read);
                for (int i = 0; i < 3; ++i) {
                    // The upper bound is open: a component may be 0 but not 360, so each direction
                    // has a single reading.
                    EXPECT_TRUE(read[i] >= 0.0f && read[i] < 360.0f) << str(read);
                }
                // Pitch is chosen in −90 … 90 before wrapping.
                EXPECT_TRUE(read.x <= 90.0f || read.x >= 270.0f) << str(read);
            }
        }
    }
}

TEST(MathTest, LookRotationFacesForwardWithUpInItsPlane) {
    // No forward here may be parallel to its up: the check below normalizes their cross product,
    // which would be zero and give NaN. The last row comes close, with a cross product only 0.001
    // long. Parallel and zero inputs belong in the degenerate test.
    const struct {
        Vec3 forward;
        Vec3 up;
    } cases[] = {
        {{0, 0, 1}, kUp},       {{1, 0, 0}, kUp},
        {{0, 0, -5}, kUp},      {{1, 2, 3}, kUp},
        {{0, -1, 0.01f}, kUp},  {{3, -1, 2}, {1, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 0.001f, 1}},
    };
    for (const auto& c : cases) {
        const Quat q = lookRotation(c.forward, c.up);
        const std::string what = "look " + str(c.forward) + " up " + str(c.up);
        expectNear(q * kForward, glm::normalize(c.forward), 1e-4f, what);
        const Vec3 up = q * kUp;
        // Up lies in the plane of forward and the wanted up, on the wanted side.
        EXPECT_NEAR(glm::dot(up, glm::normalize(glm::cross(c.forward, c.up))), 0.0f, 1e-4f) << what;
        // The zero dot product above would also hold for an upside-down result, so this settles
        // the sign.
        EXPECT_GT(glm::dot(up, c.up), 0.0f) << what;
    }
}

TEST(MathTest, LookRotationDegenerateCasesStayFinite) {
    // In these rows up is parallel or opposite to forward, or zero, so it cannot fix the roll. The
    // result must still be a unit rotation that faces forward; which roll it picks is left open
    // here.
    const struct {
        Vec3 forward;
        Vec3 up;
    } cases[] = {
        {{0, 1, 0}, kUp},        {{0, -3, 0}, kUp},      {{0, 0, 1}, {0, 0, -1}},
        {{0, 0, -1}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Quat q = lookRotation(c.forward, c.up);
        const std::string what = "look " + str(c.forward) + " up " + str(c.up);
        ASSERT_TRUE(finite(q)) << what;
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << what;
        expectNear(q * kForward, glm::normalize(c.forward), 1e-5f, what);
    }
    // Looking straight up pitches back, as a nose would: up tips toward −z.
    expectNear(lookRotation(kUp) * kUp, {0, 0, -1}, 1e-5f, "look up");
    // A zero forward has no direction to face, so the answer is exactly the identity.
    const Quat none = lookRotation(Vec3{0.0f});
    EXPECT_EQ(none, kIdentity);
}

TEST(MathTest, ScalarRules) {
    // The calls run while the table is built, so the loop only compares, and the text in front is
    // what identifies a failing row. lerpAngle adds the short difference to its start and does not
    // wrap the sum: from 350 to 10 is +20, so t = 1 gives 370, not 10. A half turn counts as
    // positive: deltaAngle(0, 540) is 180.
    const struct {
        const char* what;
        float got;
        float want;
    } cases[] = {
        {"clamp01(-1)", clamp01(-1.0f), 0.0f},
        {"lerp(0,10,2)", lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"lerp(0,10,-1)", lerp(0.0f, 10.0f, -1.0f), 0.0f},
        {"lerpUnclamped(0,10,2)", lerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {"inverseLerp(0,10,2.5)", inverseLerp(0.0f, 10.0f, 2.5f), 0.25f},
        {"inverseLerp(10,0,2.5)", inverseLerp(10.0f, 0.0f, 2.5f), 0.75f},
        {"inverseLerp(0,10,15)", inverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"inverseLerp(5,5,7)", inverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"repeat(370,360)", repeat(370.0f, 360.0f), 10.0f},
        {"repeat(-10,360)", repeat(-10.0f, 360.0f), 350.0f},
        {"repeat(720,360)", repeat(720.0f, 360.0f), 0.0f},
        {"repeat(-2.5,1)", repeat(-2.5f, 1.0f), 0.5f},
        {"repeat(3,0)", repeat(3.0f, 0.0f), 0.0f},
        {"deltaAngle(350,10)", deltaAngle(350.0f, 10.0f), 20.0f},
        {"deltaAngle(10,350)", deltaAngle(10.0f, 350.0f), -20.0f},
        {"deltaAngle(0,540)", deltaAngle(0.0f, 540.0f), 180.0f},
        {"deltaAngle(0,-190)", deltaAngle(0.0f, -190.0f), 170.0f},
        {"lerpAngle(350,10,1)", lerpAngle(350.0f, 10.0f, 1.0f), 370.0f},
        {"lerpAngle(350,10,3)", lerpAngle(350.0f, 10.0f, 3.0f), 370.0f},
        {"lerpAngle(10,350,0.5)", lerpAngle(10.0f, 350.0f, 0.5f), 0.0f},
        {"lerpAngle(0,270,0.5)", lerpAngle(0.0f, 270.0f, 0.5f), -45.0f},
        {"moveTowards(0,10,3)", moveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"moveTowards(10,0,3)", moveTowards(10.0f, 0.0f, 3.0f), 7.0f},
        {"moveTowards(0,2,30)", moveTowards(0.0f, 2.0f, 30.0f), 2.0f},
        {"sign(0)", sign(0.0f), 1.0f},
        {"sign(-0)", sign(-0.0f), 1.0f},
        {"sign(-3)", sign(-3.0f), -1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
    }

    // Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Floor goes down, not
    // toward zero: -0.5 gives -1. A float too large for an int stops at the largest int and NaN
    // becomes 0, cases a plain cast leaves undefined.
    const struct {
        float v;
        int floor;
        int round;
    } ints[] = {
        {-0.5f, -1, 0},
        {2.5f, 2, 2},
        {3.5f, 3, 4},
        {-2.5f, -3, -2},
        {-3.5f, -4, -4},
        {0.5f, 0, 0},
        {1.4f, 1, 1},
        {1.6f, 1, 2},
        {-1.6f, -2, -2},
        {1.99f, 1, 2},
        {1e20f, 2147483647, 2147483647},
        {NAN, 0, 0},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(floorToInt(c.v), c.floor) << "floorToInt(" << c.v << ")";
        EXPECT_EQ(roundToInt(c.v), c.round) << "roundToInt(" << c.v << ")";
    }
}

TEST(MathTest, VectorRules) {
    // A length of exactly 1e-5 still counts as zero and 2e-5 does not, so the two rows bracket the
    // threshold.
    expectNear(normalized(Vec3{1e-5f, 0, 0}), Vec3{0.0f}, 0.0f, "normalized at 1e-5");
    expectNear(normalized(Vec3{2e-5f, 0, 0}), kRight, 1e-6f, "normalized above 1e-5");
    expectNear(normalized(Vec3{3, 4, 0}), {0.6f, 0.8f, 0}, 1e-6f, "normalized");
    expectNear(lerp(Vec3{0.0f}, Vec3{2, 4, 6}, 1.5f), {2, 4, 6}, 0.0f, "lerp clamps");
    // The target is 5 away, so a step of 2.5 covers half of it. The step of 9 below must land on
    // the target exactly, hence its tolerance of 0.
    expectNear(moveTowards(Vec3{0.0f}, Vec3{3, 4, 0}, 2.5f), {1.5f, 2, 0}, 1e-6f, "move part");
    expectNear(moveTowards(Vec3{0.0f}, Vec3{3, 4, 0}, 9.0f), {3, 4, 0}, 0.0f, "no overshoot");

    // A zero vector has no direction and gives an angle of 0. In the last row the cosine differs
    // from 1 by about 5e-9, less than a float can hold next to 1, so an angle taken from the
    // cosine alone would come out as 0 and fail.
    const struct {
        Vec3 a;
        Vec3 b;
        float want;
    } angles[] = {
        {kRight, kUp, 90.0f},    {kRight, -kRight, 180.0f},           {kRight, {2, 2, 0}, 45.0f},
        {Vec3{0.0f}, kUp, 0.0f}, {kRight, {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const auto& c : angles) {
        EXPECT_NEAR(angleBetween(c.a, c.b), c.want, 1e-5f) << str(c.a) << " " << str(c.b);
    }
}

TEST(MathTest, InterpolationClampsAndTakesTheShortWay) {
    using Interpolation = Quat (*)(Quat, Quat, float);
    const struct {
        const char* name;
        Interpolation f;
    } functions[] = {{"slerp", &slerp}, {"nlerp", &nlerp}};
    const Quat a = euler(0, 10, 0);
    // The negation makes the dot product with a negative. An interpolation that did not flip one
    // end would go the long way round and reach yaw -130 at the halfway point instead of 50.
    const Quat b = -euler(0, 90, 0);  // the same rotation from the other hemisphere
    for (const auto& fn : functions) {
        // Both functions can share this table because they agree at the ends and, by symmetry, in
        // the middle. Values of t outside 0 to 1 give the nearer end.
        const struct {
            float t;
            float yaw;
        } cases[] = {{-1.0f, 10.0f}, {0.0f, 10.0f}, {0.5f, 50.0f}, {1.0f, 90.0f}, {2.0f, 90.0f}};
        for (const auto& c : cases) {
            const Quat q = fn.f(a, b, c.t);
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << fn.name;
            EXPECT_LT(angleBetween(q, euler(0, c.yaw, 0)), 1e-2f) << fn.name << " t=" << c.t;
        }
    }
    // nlerp is not uniform in angle: off the ends it lags slerp on this 80° arc.
    EXPECT_GT(angleBetween(nlerp(a, b, 0.25f), euler(0, 30, 0)), 0.5f);
}

TEST(MathTest, RotationHelpers) {
    // A yaw of 270 is also a turn of 90 the other way, and the smaller angle is the one reported.
    EXPECT_NEAR(angleBetween(kIdentity, euler(0, 270, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(euler(0, 90, 0), -euler(0, 90, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(angleBetween(kIdentity, euler(0.01f, 0, 0)), 0.01f, 1e-5f);

    EXPECT_LT(angleBetween(rotateTowards(kIdentity, euler(0, 90, 0), 30.0f), euler(0, 30, 0)),
              1e-3f);
    // The allowed 120 degrees exceed the 90 that remain, so the target itself comes back and exact
    // equality is fair.
    EXPECT_EQ(rotateTowards(kIdentity, euler(0, 90, 0), 120.0f), euler(0, 90, 0));

    EXPECT_EQ(normalized(Quat{0.0f, 1e-7f, 0.0f, 0.0f}), kIdentity);
    EXPECT_LT(angleBetween(normalized(euler(10, 20, 30) * 3.0f), euler(10, 20, 30)), 1e-4f);
    EXPECT_LT(angleBetween(angleAxis(90.0f, Vec3{0, 2, 0}), euler(0, 90, 0)), 1e-4f);
    EXPECT_EQ(inverse(Quat{0.0f, 0.0f, 0.0f, 0.0f}), kIdentity);

    // Opposite pairs are the hard rows: their cross product is zero, so it gives no axis and one
    // has to be chosen. The lengths vary because only direction may matter.
    const struct {
        Vec3 from;
        Vec3 to;
    } turns[] = {
        {kForward, kRight}, {{1, 2, 3}, {-2, 0.5f, 1}}, {kForward, -kForward},
        {kUp, -kUp},        {{1, 1, 0}, {-2, -2, 0}},   {kRight, {3, 0, 0}},
    };
    for (const auto& c : turns) {
        const Quat q = fromToRotation(c.from, c.to);
        ASSERT_TRUE(finite(q)) << str(c.from) << " " << str(c.to);
        expectNear(q * glm::normalize(c.from), glm::normalize(c.to), 1e-5f,
                   "fromTo " + str(c.from) + " " + str(c.to));
    }
    // Turning forward to back is a yaw: up stays up.
    expectNear(fromToRotation(kForward, -kForward) * kUp, kUp, 1e-6f, "fromTo keeps up");
}

TEST(MathTest, PoseTransformsRoundTripWithNonUniformScale) {
    const Pose frame{{1, 2, 3}, euler(30, 45, 60), {2.0f, 0.5f, 3.0f}};
    const Vec3 samples[] = {{0, 0, 0}, {1, 0, 0}, {0, -2, 5}, {-3, 4, 0.25f}};
    for (const Vec3 v : samples) {
        // Points take scale, rotation and position, vectors drop the position, and directions keep
        // the rotation alone. That is why the length check below holds for directions even though
        // the scale is uneven.
        expectNear(inverseTransformPoint(frame, transformPoint(frame, v)), v, 1e-5f, "point");
        expectNear(inverseTransformVector(frame, transformVector(frame, v)), v, 1e-5f, "vector");
        expectNear(inverseTransformDirection(frame, transformDirection(frame, v)), v, 1e-5f,
                   "direction");
        EXPECT_NEAR(glm::length(transformDirection(frame, v)), glm::length(v), 1e-5f);
        expectNear(transformPoint(frame, v) - transformPoint(frame, Vec3{0.0f}),
                   transformVector(frame, v), 1e-5f, "vector is a point difference");
    }

    // Scale applies in the frame's own axes, before the rotation.
    const Pose turned{{1, 2, 3}, euler(0, 90, 0), {2, 1, 1}};
    // Right scales to (2, 0, 0), yaw 90 turns it to (0, 0, -2), and adding the position gives (1,
    // 2, 1). Scaling after the turn would give (1, 2, 2).
    expectNear(transformPoint(turned, kRight), {1, 2, 1}, 1e-5f, "scaled then turned");

    const Pose flat{{0, 0, 0}, kIdentity, {0, 1, 2}};
    // An axis scaled by 0 cannot be undone, so it reads 0 and not infinity; the others divide as
    // usual, 6 / 1 and 8 / 2.
    expectNear(inverseTransformPoint(flat, {5, 6, 8}), {0, 6, 4}, 0.0f, "zero scale");
    expectNear(inverseTransformVector(flat, {5, 6, 8}), {0, 6, 4}, 0.0f, "zero scale vector");
}

// Many points at once are each what one point at a time gives, to the bit; only as many as both
// lists hold are written.
TEST(MathTest, PointsOfOneFrameAtOnceMatchOneAtATime) {
    const Pose frame{{1, 2, 3}, euler(30, 45, 60), {2.0f, 0.5f, 3.0f}};
    const std::vector<Vec3> local = {{0, 0, 0}, {1, 0, 0}, {0, -2, 5}, {-3, 4, 0.25f}, {7, -1, 2}};
    // The two extra slots hold a marker value, so a write past the five input points would show.
    std::vector<Vec3> world(local.size() + 2, Vec3{9.0f});
    transformPoints(frame, local, world);
    for (size_t i = 0; i < local.size(); ++i) {
        const Vec3 one = transformPoint(frame, local[i]);
        // Comparing the bits is stricter than ==, which would take 0 and -0 as equal.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(std::bit_cast<uint32_t>(world[i][k]), std::bit_cast<uint32_t>(one[k]))
                << "point " << i << ", axis " << k;
    }
    EXPECT_EQ(world[local.size()], Vec3{9.0f});

    // Here the output is the shorter list, so only two of the five points have room.
    std::vector<Vec3> fewer(2, Vec3{9.0f});
    transformPoints(frame, local, fewer);
    EXPECT_EQ(fewer[1], transformPoint(frame, local[1]));
}

}  // namespace
}  // namespace sw
