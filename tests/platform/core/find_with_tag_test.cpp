// Finding an object by tag keeps its answers between changes of the scene: every change that can
// alter the answer (a new tag, activation, destruction, a move in the hierarchy) is seen by the
// very next lookup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace sw {
namespace {

// Zero (untagged) comes first in the scene order, then First and Second, both tagged "T".
struct Tagged {
    Tagged() {
        first.setTag("T");
        second.setTag("T");
    }
    Engine engine;
    SceneObject& zero = engine.scene().create("Zero");
    SceneObject& first = engine.scene().create("First");
    SceneObject& second = engine.scene().create("Second");
};

TEST(FindWithTag, SeesEveryChangeThatAltersTheAnswer) {
    struct Change {
        std::string what;
        std::function<void(Tagged&)> change;
        std::string expected;  // the name found afterwards, empty for none
    };
    const std::vector<Change> changes = {
        {"the first one is given another tag", [](Tagged& t) { t.first.setTag("U"); }, "Second"},
        {"the first one is deactivated", [](Tagged& t) { t.first.setActive(false); }, "Second"},
        {"its parent is deactivated",
         [](Tagged& t) {
             t.first.setParent(&t.zero);
             t.zero.setActive(false);
         },
         "Second"},
        {"the first one is destroyed",
         [](Tagged& t) {
             t.engine.destroy(t.first);
             t.engine.frame(0.02f);
         },
         "Second"},
        {"the second one moves under an object before the first",
         [](Tagged& t) { t.second.setParent(&t.zero); }, "Second"},
        {"an object before them takes the tag", [](Tagged& t) { t.zero.setTag("T"); }, "Zero"},
        {"neither keeps the tag",
         [](Tagged& t) {
             t.first.setTag("Untagged");
             t.second.setTag("Untagged");
         },
         ""},
        {"a new object with the tag, the others without",
         [](Tagged& t) {
             t.first.setTag("Untagged");
             t.second.setTag("Untagged");
             t.engine.scene().create("Third").setTag("T");
         },
         "Third"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Tagged t;
        ASSERT_EQ(t.engine.scene().findWithTag("T"), &t.first);
        c.change(t);
        SceneObject* found = t.engine.scene().findWithTag("T");
        EXPECT_EQ(found ? found->name() : std::string(), c.expected);
    }
}

TEST(FindWithTag, ATagNotFoundIsFoundOnceAnObjectHasIt) {
    Tagged t;
    EXPECT_EQ(t.engine.scene().findWithTag("Later"), nullptr);
    t.second.setTag("Later");
    EXPECT_EQ(t.engine.scene().findWithTag("Later"), &t.second);
}

TEST(FindWithTag, KeepsAnsweringRightForMoreTagsThanItKeeps) {
    Engine engine;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 20; ++i) {
        objects.push_back(&engine.scene().create("O" + std::to_string(i)));
        objects.back()->setTag("T" + std::to_string(i));
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(engine.scene().findWithTag("T" + std::to_string(i)), objects[i]);
}

}  // namespace
}  // namespace sw
