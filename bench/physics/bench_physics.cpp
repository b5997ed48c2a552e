// One physics step of boxes floating under 16 point forces each: through our layer (an engine
// frame with one step: the floaters' physics-step updates, the step rule, Bullet, the write-back
// and the contact walk) against a bare Bullet world doing the same work. The argument of each
// benchmark is the number of boxes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/physics/floating_boxes.h"

namespace {

namespace floating = sw::test::floating;

constexpr float kStep = 0.02f;

// Settled boxes: the first second of bobbing is not what a running level pays for.
constexpr int kWarmUpSteps = 50;

// The body counts every benchmark runs at: from a few ships to a crowded harbour and beyond.
void bodyCounts(benchmark::internal::Benchmark* b) {
    for (int count : {50, 200, 800, 3200})
        b->Arg(count);
}

int boxCount(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void LayerStep(benchmark::State& state) {
    sw::Engine engine;
    floating::build(engine, boxCount(state));
    for (int i = 0; i < kWarmUpSteps; ++i)
        engine.frame(kStep);
    for (auto _ : state)
        engine.frame(kStep);
    state.SetItemsProcessed(state.iterations() * boxCount(state));
}
BENCHMARK(LayerStep)->Apply(bodyCounts)->Unit(benchmark::kMicrosecond);

// The same scene straight on Bullet: the same shapes, mass, damping-free bodies with Bullet's
// gravity, the angular drag as Bullet's damping, the same point forces.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape shape{btVector3(floating::kSize.x, floating::kSize.y, floating::kSize.z) * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    float time = 0.0f;

    explicit BareWorld(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btVector3 inertia;
        shape.calculateLocalInertia(floating::kMass, inertia);
        for (int i = 0; i < count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(floating::kMass, nullptr, &shape,
                                                          inertia);
            sw::Vec3 p = floating::startPosition(i);
            sw::Quat q = sw::euler(3.0f * static_cast<float>(i % 7), 0, 0);
            info.m_startWorldTransform =
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setFlags(0);
            body->setDamping(0.0f, 0.05f);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }

    void step() {
        time += kStep;
        std::array<sw::Vec3, floating::kPoints> points;
        for (auto& body : bodies) {
            const btTransform& t = body->getWorldTransform();
            const btQuaternion q = t.getRotation();
            sw::Pose pose;
            pose.position = sw::Vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
            pose.rotation = sw::Quat(q.w(), q.x(), q.y(), q.z());
            floating::worldPoints(pose, points);
            for (const sw::Vec3& p : points) {
                btVector3 r = btVector3(p.x, p.y, p.z) - t.getOrigin();
                float f = floating::pointForce(p.y, body->getVelocityInLocalPoint(r).y(),
                                               floating::waterHeight(p.x, p.z, time));
                body->applyForce(btVector3(0, f, 0), r);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BareBulletStep(benchmark::State& state) {
    BareWorld bare(boxCount(state));
    for (int i = 0; i < kWarmUpSteps; ++i)
        bare.step();
    for (auto _ : state)
        bare.step();
    state.SetItemsProcessed(state.iterations() * boxCount(state));
}
BENCHMARK(BareBulletStep)->Apply(bodyCounts)->Unit(benchmark::kMicrosecond);

// Both sides step by turns, so that a busy machine slows them alike; the counters give the mean
// step of each and their ratio (the goal: at most 1.2 at every body count).
void LayerOverBare(benchmark::State& state) {
    sw::Engine engine;
    floating::build(engine, boxCount(state));
    BareWorld bare(boxCount(state));
    for (int i = 0; i < kWarmUpSteps; ++i) {
        engine.frame(kStep);
        bare.step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{}, bareTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.frame(kStep);
        auto t1 = Clock::now();
        bare.step();
        auto t2 = Clock::now();
        layerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(layerTime).count() /
                              std::chrono::duration<double>(bareTime).count();
}
BENCHMARK(LayerOverBare)->Apply(bodyCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
