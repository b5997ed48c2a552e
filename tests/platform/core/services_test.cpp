// Engine services: one of each type per engine, made on first use, found again by every later
// lookup of that engine and never by another engine.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace sw {
namespace {

class Counter : public EngineService {
public:
    explicit Counter(Engine&) {}
    void frameStart() override { ++frames; }
    int frames = 0;
};

class Other : public EngineService {
public:
    explicit Other(Engine&) {}
};

TEST(Services, OnePerTypeAndEngineMadeOnFirstUse) {
    Engine first;
    Engine second;
    EXPECT_EQ(first.findService<Counter>(), nullptr);
    Counter& counter = first.service<Counter>();
    EXPECT_EQ(&first.service<Counter>(), &counter);
    EXPECT_EQ(first.findService<Counter>(), &counter);
    // Another engine, and another type of the same engine, have none until they ask.
    EXPECT_EQ(second.findService<Counter>(), nullptr);
    EXPECT_EQ(first.findService<Other>(), nullptr);
    Other& other = second.service<Other>();
    EXPECT_EQ(second.findService<Other>(), &other);
    EXPECT_EQ(first.findService<Other>(), nullptr);
    Counter& secondCounter = second.service<Counter>();
    EXPECT_NE(&secondCounter, &counter);

    first.frame(0.02f);
    first.frame(0.02f);
    second.frame(0.02f);
    EXPECT_EQ(counter.frames, 2);
    EXPECT_EQ(secondCounter.frames, 1);
}

}  // namespace
}  // namespace sw
