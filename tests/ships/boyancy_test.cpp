// Buoyancy on boxes built in code over a sea made in code: the sample grid, the force at each
// point, smoothing and averaging, sinking, the speed factor of the sideways pushes, the slide,
// the off-screen savings and the snap onto the surface.
//
// Most cases hold the box still: before every frame it is put back at its pose with its velocity,
// so that the change of velocity over the one physics step of the frame measures the forces of
// that step (F = Δv · m / dt; no gravity, no drag).
#include <cmath>
#include <vector>

#include "buoy_fleet.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "ship_world.h"

namespace game {
namespace {

constexpr float kMass = 2.0f;
const sw::Vec3 kSize(2.0f, 1.0f, 4.0f);

class Floating : public ShipWorld {
protected:
    // A box of 2 kg with buoyancy on the physics step, no averaging, already in view (so that
    // its first step does not snap it onto the surface).
    Boyancy& floater(sw::Vec3 position = sw::Vec3(0.0f)) {
        sw::SceneObject& o = body("Box", position, kSize, kMass);
        o.getComponent<sw::RigidBody>()->setDrag(0.0f);
        Boyancy& b = o.addComponent<Boyancy>();
        b.useFixedUpdate = true;
        b.interpolation = 0;
        b.lastvisible = true;
        return b;
    }
    sw::RigidBody& rigidBody(Boyancy& b) { return *b.object().getComponent<sw::RigidBody>(); }

    // One frame with the box put back at `position`, turned by `rotation` and moving at
    // `velocity`; returns the force of the step.
    sw::Vec3 heldStep(Boyancy& b, sw::Vec3 position, sw::Vec3 velocity = sw::Vec3(0.0f),
                      sw::Quat rotation = sw::kIdentity) {
        sw::RigidBody& body = rigidBody(b);
        b.transform().setPositionAndRotation(position, rotation);
        body.setVelocity(velocity);
        body.setAngularVelocity(sw::Vec3(0.0f));
        frames(1);
        return (body.velocity() - velocity) * kMass / kStep;
    }
};

TEST_F(Floating, SamplePointsSpanTheBoxAcrossTheBeamFirst) {
    struct Case {
        int slicesX, slicesZ;
        float ypos;
        std::vector<sw::Vec3> points;
    };
    const Case cases[] = {
        {1, 0, -0.5f, {{-1, -0.5f, -2}, {-1, -0.5f, 2}, {1, -0.5f, -2}, {1, -0.5f, 2}}},
        {2, 2, 0.0f, {{-1, 0, -2}, {-1, 0, 2}, {1, 0, -2}, {1, 0, 2}}},
        {3, 2, 0.0f, {{-1, 0, -2}, {-1, 0, 2}, {0, 0, -2}, {0, 0, 2}, {1, 0, -2}, {1, 0, 2}}},
        {2,
         3,
         0.25f,
         {{-1, 0.25f, -2},
          {-1, 0.25f, 0},
          {-1, 0.25f, 2},
          {1, 0.25f, -2},
          {1, 0.25f, 0},
          {1, 0.25f, 2}}},
    };
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sea();
        Boyancy& b = floater(sw::Vec3(5.0f, 0.0f, 5.0f));
        b.SlicesX = c.slicesX;
        b.SlicesZ = c.slicesZ;
        b.ypos = c.ypos;
        b.object().getComponent<sw::BoxCollider>()->setCenter(sw::Vec3(0.3f, 0.2f, 0.1f));
        frames(1);
        ASSERT_EQ(b.blobs.size(), c.points.size()) << c.slicesX << "x" << c.slicesZ;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_FLOAT_EQ(b.blobs[i].x, c.points[i].x) << i;
            EXPECT_FLOAT_EQ(b.blobs[i].y, c.points[i].y) << i;
            EXPECT_FLOAT_EQ(b.blobs[i].z, c.points[i].z) << i;
        }
        EXPECT_GE(b.SlicesX, 2);
        EXPECT_GE(b.SlicesZ, 2);
        EXPECT_EQ(b.sinkForces.size(), c.points.size());
    }
}

// Four points at the same depth, held still on a flat sea (or no sea at all).
TEST_F(Floating, EachPointIsPushedTowardTheSurfaceAndDamped) {
    struct Case {
        const char* name;
        bool moreAccurate;
        float y, vy;
        float lift;  // the sum over the four points
    };
    const Case cases[] = {
        // 0.5 below, magnitude 2: b = −1, an upward force of 1 at each point.
        {"below, accurate", true, -0.5f, 0.0f, 4.0f},
        // 0.5 above moving up at 2, damping 0.1: −(0.2 + 1) at each point.
        {"above and rising, accurate", true, 0.5f, 2.0f, -4.8f},
        // Basic queries blend each point with the one before: −1 × (1/2 + 3/4 + 7/8 + 15/16).
        {"below, basic", false, -0.5f, 0.0f, 3.0625f},
        {"at the surface, falling", true, 0.0f, -3.0f, 1.2f},
    };
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sea();
        Boyancy& b = floater();
        b.moreAccurate = c.moreAccurate;
        sw::Vec3 f = heldStep(b, sw::Vec3(0.0f, c.y, 0.0f), sw::Vec3(0.0f, c.vy, 0.0f));
        EXPECT_NEAR(f.y, c.lift, 1e-3f) << c.name;
        EXPECT_NEAR(f.x, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(f.z, 0.0f, 1e-4f) << c.name;
    }
}

TEST_F(Floating, BasicSmoothingCarriesOverFromTheLastPoint) {
    sea();
    Boyancy& b = floater();
    heldStep(b, sw::Vec3(0.0f, -0.5f, 0.0f));
    EXPECT_FLOAT_EQ(b.prevBuoyancy, -15.0f / 16.0f);
    sw::Vec3 f = heldStep(b, sw::Vec3(0.0f, -0.5f, 0.0f));
    EXPECT_NEAR(f.y, 31.0f / 32 + 63.0f / 64 + 127.0f / 128 + 255.0f / 256, 1e-3f);
}

// On a real sea each point samples the water at its position less the sea's choppiness there.
TEST_F(Floating, PointsSampleTheWavesAtTheDisplacedPosition) {
    for (bool accurate : {true, false}) {
        engine->scene().destroyEverything();
        sw::OceanComponent& ocean = sea(1.0f, 1.0f);
        frames(30);
        Boyancy& b = floater();
        b.moreAccurate = accurate;
        b.SlicesX = 3;
        b.SlicesZ = 3;
        frames(1);  // starts
        const sw::Vec3 at(13.0f, 0.2f, -21.0f);
        sw::OceanSimulation& water = ocean.simulation();
        float expected = 0.0f, running = b.prevBuoyancy;
        for (const sw::Vec3& local : b.blobs) {
            sw::Vec3 p = at + local;
            float c = water.choppiness(p.x, p.z);
            float h =
                accurate ? water.interpolatedHeight(p.x - c, p.z) : water.cellHeight(p.x - c, p.z);
            float value = 2.0f * (p.y - h);
            if (!accurate)
                value = running = running + (value - running) * 0.5f;
            expected -= value;
        }
        sw::Vec3 f = heldStep(b, at);
        EXPECT_NEAR(f.y, expected, 1e-3f) << accurate;
    }
}

TEST_F(Floating, SwitchedOffSeaIsStillWaterAndALoweredFlagReusesTheLastValue) {
    sw::OceanComponent& ocean = sea(1.0f, 1.0f);
    Boyancy& b = floater();
    b.moreAccurate = true;

    ocean.setEnabled(false);  // still water at 0, whatever the waves were
    EXPECT_NEAR(heldStep(b, sw::Vec3(0.0f, -0.5f, 0.0f)).y, 4.0f, 1e-3f);
    ocean.setEnabled(true);

    engine->scene().destroyEverything();
    sw::OceanComponent& flat = sea();
    Boyancy& c = floater();
    c.moreAccurate = true;
    heldStep(c, sw::Vec3(0.0f, -0.5f, 0.0f));  // samples b = −1
    flat.simulation().setSamplingEnabled(false);
    // Every point takes the last sampled value, wherever it is now; the damping still applies.
    EXPECT_NEAR(heldStep(c, sw::Vec3(0.0f, 3.0f, 0.0f), sw::Vec3(0.0f, 1.0f, 0.0f)).y,
                4.0f * (1.0f - 0.1f), 1e-3f);
}

TEST_F(Floating, SinkingCapsTheLiftAndAddsEachPointsShare) {
    sea();
    Boyancy& b = floater();
    b.moreAccurate = true;
    b.sink = true;
    b.sinkForce = 3.0f;
    b.SlicesX = 3;
    b.SlicesZ = 3;
    // 2.5 below: b = −5 at every point, capped at −3, plus its share; the shares add up to 3.
    sw::Vec3 f = heldStep(b, sw::Vec3(0.0f, -2.5f, 0.0f));
    float total = 0.0f;
    for (float share : b.sinkForces) {
        EXPECT_GE(share, 0.0f);
        total += share;
    }
    EXPECT_NEAR(total, 3.0f, 1e-5f);
    EXPECT_NEAR(f.y, 9.0f * 3.0f - 3.0f, 1e-3f);

    b.Sink(false);
    EXPECT_NEAR(heldStep(b, sw::Vec3(0.0f, -2.5f, 0.0f)).y, 9.0f * 5.0f, 1e-3f);
}

// A point's force is the mean of its last `interpolation` values, zeros at first; only while the
// box is in view.
TEST_F(Floating, AveragingUsesTheLastValuesWhileInView) {
    struct Case {
        int interpolation;
        bool inView;
        std::vector<float> lifts;  // per step
    };
    const Case cases[] = {
        {0, true, {4.0f, 4.0f, 4.0f}},
        {1, true, {4.0f, 4.0f}},
        {3, true, {4.0f / 3.0f, 8.0f / 3.0f, 4.0f, 4.0f}},
        {2, true, {2.0f, 4.0f, 4.0f}},
        {3, false, {4.0f, 4.0f, 4.0f}},  // off screen: no averaging
    };
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sea();
        Boyancy& b = floater();
        b.moreAccurate = true;
        b.interpolation = c.interpolation;
        if (!c.inView) {
            b.object().addComponent<sw::MeshRenderer>();  // and no camera
            b.lastvisible = false;
        }
        for (size_t i = 0; i < c.lifts.size(); ++i)
            EXPECT_NEAR(heldStep(b, sw::Vec3(0.0f, -0.5f, 0.0f)).y, c.lifts[i], 1e-3f)
                << c.interpolation << " step " << i;
    }
}

// The sideways pushes weaken with speed: full at rest, half at 25, none from 50 on.
TEST_F(Floating, WindPushFadesWithSpeed) {
    struct Case {
        float speed, share;
    };
    const Case cases[] = {{0.0f, 1.0f}, {25.0f, 0.5f}, {40.0f, 0.2f}, {50.0f, 0.0f}, {70.0f, 0.0f}};
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sea();  // wind 8 m/s along x
        Boyancy& b = floater();
        b.magnitude = 0.0f;
        b.dampCoeff = 0.0f;
        b.WindAffectsPosition = true;
        b.WindFactor = 0.1f;
        sw::Vec3 f = heldStep(b, sw::Vec3(0.0f), sw::Vec3(0.0f, 0.0f, c.speed));
        EXPECT_NEAR(f.x, 0.8f * c.share, 1e-3f) << c.speed;
        EXPECT_NEAR(f.z, 0.0f, 1e-3f) << c.speed;
    }
}

// The choppiness push is the cheap query of the last point's sample (the choppiness of its cell
// in basic mode, its water height in accurate mode) × the factor × a random 0.5 … 1.3.
TEST_F(Floating, ChoppinessPushFollowsTheLastSample) {
    for (bool accurate : {false, true}) {
        engine->scene().destroyEverything();
        sw::OceanComponent& ocean = sea(1.0f, 1.0f);
        frames(20);
        Boyancy& b = floater();
        b.magnitude = 0.0f;
        b.dampCoeff = 0.0f;
        b.moreAccurate = accurate;
        b.ChoppynessAffectsPosition = true;
        b.ChoppynessFactor = 0.2f;
        frames(1);
        const sw::Vec3 at(7.0f, 0.0f, 3.0f);
        std::vector<float> shares;
        for (int i = 0; i < 12; ++i) {
            sw::OceanSimulation& water = ocean.simulation();
            sw::Vec3 last = at + b.blobs.back();
            float c = water.choppiness(last.x, last.z);
            float q = accurate ? water.interpolatedHeight(last.x - c, last.z)
                               : water.choppiness(last.x - c, last.z);
            ASSERT_GT(std::fabs(q), 1e-3f);
            shares.push_back(heldStep(b, at).x / (q * 0.2f));
        }
        float low = 2.0f, high = 0.0f;
        for (float s : shares) {
            EXPECT_GE(s, 0.5f - 1e-3f) << accurate;
            EXPECT_LE(s, 1.3f + 1e-3f) << accurate;
            low = std::fmin(low, s);
            high = std::fmax(high, s);
        }
        EXPECT_GT(high - low, 0.01f);  // drawn afresh each step
        EXPECT_NEAR(heldStep(b, at, sw::Vec3(50.0f, 0.0f, 0.0f)).x, 0.0f, 1e-4f);
    }
}

// The slide grows only when the whole-degree pitch changes (10 % of the pitch × the factor, bow
// down forward, bow up back), stays within ±20, pushes along the bow while at least 1, and
// decays by 0.05 every step.
TEST_F(Floating, SlideAlongTheBowFollowsThePitch) {
    struct Case {
        int previous;
        float pitch, start;
        float pushed;  // the acceleration applied this step
        float after;   // once decayed
    };
    const Case cases[] = {
        {9, 10.5f, 0.0f, 0.0f, 0.105f - 0.05f},      // bow down, a new whole degree
        {349, 350.5f, 0.0f, 0.0f, -0.095f + 0.05f},  // bow up by 9.5
        {10, 10.5f, 0.0f, 0.0f, 0.0f},               // the same whole degree: no growth
        {358, 357.5f, 0.0f, 0.0f, 0.0f},             // within 5 degrees of level
        {2, 3.5f, 0.0f, 0.0f, 0.0f},
        {3, 4.5f, 0.0f, 0.0f, 0.0f},
        {356, 355.5f, 0.0f, 0.0f, 0.0f},
        {9, 10.5f, 19.99f, 20.0f, 19.95f},        // held at 20
        {300, 280.5f, -19.99f, -20.0f, -19.95f},  // held at −20
        {0, 0.0f, 5.0f, 5.0f, 4.95f},
        {0, 0.0f, -1.0f, -1.0f, -0.95f},
        {0, 0.0f, 0.9f, 0.0f, 0.85f},  // below 1: no push
        {0, 0.0f, 0.03f, 0.0f, 0.0f},  // decays to 0, not past it
    };
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sea();
        Boyancy& b = floater();
        b.magnitude = 0.0f;
        b.dampCoeff = 0.0f;
        b.xAngleAddsSliding = true;
        b.slideFactor = 0.1f;
        frames(1);
        b.prevAngleX = c.previous;
        b.accel = c.start;
        sw::Quat pose = sw::euler(c.pitch, 0.0f, 0.0f);
        sw::Vec3 f = heldStep(b, sw::Vec3(0.0f), sw::Vec3(0.0f), pose);
        EXPECT_NEAR(b.accel, c.after, 1e-5f) << c.pitch << " from " << c.start;
        EXPECT_EQ(b.prevAngleX, static_cast<int>(c.pitch)) << c.pitch;
        sw::Vec3 along = sw::inverse(pose) * f / kMass;  // mass-independent
        EXPECT_NEAR(along.z, c.pushed, 1e-3f) << c.pitch << " from " << c.start;
    }
}

TEST_F(Floating, OffScreenWithEveryFlagDoesNothingAndTurnsGravityOff) {
    sea(1.0f, 1.0f);
    Boyancy& b = floater(sw::Vec3(0.0f, -1.0f, 0.0f));
    b.object().addComponent<sw::MeshRenderer>();
    b.lastvisible = false;
    rigidBody(b).setUseGravity(true);
    b.cvisible = b.wvisible = b.svisible = true;
    b.WindAffectsPosition = b.xAngleAddsSliding = b.ChoppynessAffectsPosition = true;
    b.interpolation = 3;
    frames(10);
    EXPECT_FALSE(rigidBody(b).useGravity());
    EXPECT_EQ(rigidBody(b).velocity(), sw::Vec3(0.0f));
    EXPECT_EQ(b.tick, 0);
    EXPECT_EQ(b.tack, 0);

    // In view again (a camera behind it, looking at it): gravity and the counters come back.
    sw::SceneObject& eye = engine->scene().create("Eye");
    eye.transform().setPosition(sw::Vec3(0.0f, 0.0f, -30.0f));
    eye.addComponent<sw::Camera>();
    frames(1);
    EXPECT_TRUE(rigidBody(b).useGravity());
    EXPECT_EQ(b.tick, 1);
}

// Off screen with the slide's flag clear the step goes on past the skipped points and wind:
// the slide still pushes and the counters move.
TEST_F(Floating, OffScreenWithoutTheSlideFlagStillSlides) {
    sea();
    Boyancy& b = floater();
    b.object().addComponent<sw::MeshRenderer>();
    b.lastvisible = false;
    b.cvisible = b.wvisible = true;
    b.WindAffectsPosition = b.xAngleAddsSliding = true;
    b.interpolation = 3;
    frames(1);
    b.accel = 5.0f;
    sw::Vec3 f = heldStep(b, sw::Vec3(0.0f, -0.5f, 0.0f));
    EXPECT_NEAR(f.x, 0.0f, 1e-4f);          // no wind
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);          // no point forces
    EXPECT_NEAR(f.z, 5.0f * kMass, 1e-3f);  // the slide, as an acceleration
    EXPECT_EQ(b.tick, 2);
}

TEST_F(Floating, MissingRendererClearsTheOffScreenFlagsWithALineEach) {
    sea();
    Boyancy& b = floater();
    b.cvisible = true;
    b.svisible = true;
    frames(1);
    EXPECT_FALSE(b.cvisible);
    EXPECT_FALSE(b.wvisible);
    EXPECT_FALSE(b.svisible);
    EXPECT_EQ(log.count(sw::EventKind::Log, "Renderer to check visibility not assigned."), 2);
}

// Coming into view snaps the box onto the water at its position, at most once every 16 frames.
TEST_F(Floating, ComingIntoViewSnapsOntoTheSurface) {
    struct Case {
        int framesSinceSnap;
        bool snaps;
    };
    const Case cases[] = {{10, false}, {15, false}, {16, true}, {40, true}};
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        sw::OceanComponent& ocean = sea(1.0f, 1.0f);
        sw::SceneObject& eye = engine->scene().create("Eye");
        eye.transform().setPosition(sw::Vec3(3.0f, 5.0f, -30.0f));
        sw::Camera& camera = eye.addComponent<sw::Camera>();
        camera.setEnabled(false);
        const sw::Vec3 at(3.0f, 5.0f, 7.0f);
        Boyancy& b = floater(at);
        b.magnitude = 0.0f;
        b.dampCoeff = 0.0f;
        b.object().addComponent<sw::MeshRenderer>();
        b.lastvisible = false;
        frames(2);
        camera.setEnabled(true);
        frames(1);  // the first view: snapped
        ASSERT_EQ(b.lastFrame, static_cast<int>(engine->time().frameCount()) - 1);
        EXPECT_NE(b.transform().position().y, at.y);

        b.transform().setPosition(at);
        camera.setEnabled(false);
        frames(c.framesSinceSnap - 1);
        camera.setEnabled(true);
        sw::OceanSimulation& water = ocean.simulation();
        float h = water.interpolatedHeight(at.x - water.choppiness(at.x, at.z), at.z);
        frames(1);
        sw::Vec3 p = b.transform().position();
        EXPECT_FLOAT_EQ(p.y, c.snaps ? h : at.y) << c.framesSinceSnap;
        EXPECT_FLOAT_EQ(p.x, at.x);
        EXPECT_FLOAT_EQ(p.z, at.z);
    }
}

TEST_F(Floating, StartSetsUpTheBodyAndTheRenderer) {
    sea();
    sw::SceneObject& o = body("Hull", sw::Vec3(0.0f), kSize, kMass);
    sw::SceneObject& deck = engine->scene().create("Deck");
    deck.setParent(&o);
    sw::MeshRenderer& drawn = deck.addComponent<sw::MeshRenderer>();
    Boyancy& b = o.addComponent<Boyancy>();
    b.renderQueue = 3100;
    b.dampCoeff = -0.3f;
    b.CenterOfMassOffset = -0.8f;
    frames(1);
    EXPECT_EQ(b._renderer.get(), &drawn);  // found among the children
    EXPECT_EQ(drawn.material().renderQueue, 3100);
    EXPECT_FLOAT_EQ(b.dampCoeff, 0.3f);
    EXPECT_EQ(o.getComponent<sw::RigidBody>()->centerOfMass(), sw::Vec3(0.0f, -0.8f, 0.0f));
    EXPECT_TRUE(b.interpolate);
    EXPECT_EQ(b.intplt, 3);
    EXPECT_FLOAT_EQ(b.iF, 1.0f / 3.0f);
    EXPECT_EQ(b.prevBoya.size(), 4u);
    EXPECT_EQ(b.prevBoya[0].size(), 3u);
}

TEST_F(Floating, WithoutASeaTheBodyMovesUnderItsOwnPhysics) {
    Boyancy& b = floater(sw::Vec3(0.0f, -3.0f, 0.0f));
    rigidBody(b).setUseGravity(true);
    frames(1);
    EXPECT_NEAR(rigidBody(b).velocity().y, -9.81f * kStep, 1e-5f);
}

TEST_F(Floating, WithoutABoxItSaysSoAndDoesNothing) {
    sea();
    sw::SceneObject& o = engine->scene().create("Loose");
    o.addComponent<sw::RigidBody>().setUseGravity(false);
    Boyancy& b = o.addComponent<Boyancy>();
    frames(3);
    EXPECT_TRUE(b.blobs.empty());
    EXPECT_EQ(o.getComponent<sw::RigidBody>()->velocity(), sw::Vec3(0.0f));
    EXPECT_TRUE(
        log.hasLine("Boyancy on \"Loose\" needs a rigid body and a box collider on its "
                    "object; it does nothing."));
}

// Under gravity on flat water every box settles where its 16 points carry its weight: 16 × 2 × d
// = 2 × 9.81, the point plane d = 0.613 under the surface, level.
TEST_F(Floating, FleetSettlesAtTheDepthThatCarriesItsWeight) {
    test::FleetOptions options;
    options.count = 10;
    options.waves = false;
    std::vector<Boyancy*> fleet = test::buildFleet(*engine, options);
    frames(500);
    const float depth = test::kBoxMass * 9.81f / (16.0f * test::kBoxMagnitude);
    for (Boyancy* b : fleet) {
        EXPECT_NEAR(b->transform().position().y, 0.5f - depth, 0.01f) << b->name();
        EXPECT_NEAR(glm::dot(b->transform().up(), sw::kUp), 1.0f, 1e-4f) << b->name();
    }
}

}  // namespace
}  // namespace game
