// Headless runs are reproducible: the same seed and frame times give the same transforms, bit
// for bit; and the store keeps what a frame wrote even when the process is killed right after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/engine.h"

namespace sw {
namespace {

// Drifts and turns by random amounts every frame and every physics step.
class Wanderer : public Component {
public:
    void update() override {
        float dt = engine().time().deltaTime();
        transform().translate(Vec3(engine().random().range(-1.0f, 1.0f), 0.0f, 1.0f) * dt);
        transform().rotate({0.0f, engine().random().range(-30.0f, 30.0f) * dt, 0.0f});
    }
    void fixedUpdate() override {
        transform().translate({0.0f, engine().random().range(-0.1f, 0.1f), 0.0f}, false);
    }
};

uint64_t run(uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    Engine engine(std::move(o));
    for (int i = 0; i < 20; ++i) {
        SceneObject& obj = engine.scene().create("W" + std::to_string(i));
        obj.addComponent<Wanderer>();
        if (i % 4 == 1)
            obj.setParent(engine.scene().findPath("W" + std::to_string(i - 1)));
    }
    for (int f = 0; f < 300; ++f)
        engine.frame(1.0f / 60.0f);
    return transformHash(engine.scene());
}

TEST(Determinism, SameSeedSameTransforms) {
    uint64_t a = run(42), b = run(42);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(43));
}

TEST(Determinism, RandomRangesHoldTheirBounds) {
    Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        float f = r.range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        int n = r.range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawMin |= n == 0;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.range(5, 5), 5);
}

// Writes one key in its frame update.
class Writer : public Component {
public:
    void update() override { engine().store().setInt("TotalCoins", 1500); }
};

TEST(Durability, AFrameThatEndedKeepsItsWritesThroughAKill) {
    auto path = std::filesystem::temp_directory_path() /
                ("seaward-durability-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EngineOptions o;
        o.store = SettingsStore::openFile(path);
        Engine engine(std::move(o));
        engine.scene().create("W").addComponent<Writer>();
        engine.frame(0.02f);
        raise(SIGKILL);  // no clean shutdown, no destructor
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = SettingsStore::openFile(path);
    EXPECT_EQ(store->getInt("TotalCoins"), 1500);
    store.reset();
    for (auto& suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace sw
