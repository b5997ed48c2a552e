// A component with one authored field of every kind the loader reads, for loader tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/template.h"
#include "platform/core/type_builder.h"

namespace sw::test {

// Gives loader tests a component whose fields and operations can be reached by name. registerOnce
// ties each string name to a member, so it has to run before a file naming Probe is loaded. The
// operations leave a line in heard, which is how a test sees which one ran and with what argument.
enum class Mode { Idle = 0, Busy = 1 };

class Probe : public Component {
public:
    // These starting values are what a test reads when a file does not set the field, so changing
    // one changes expected results.
    float speed = 7.5f;  // a default the files leave alone in some tests
    int count = 0;
    bool flag = false;
    std::string label = "none";
    Vec3 offset{0.0f};
    Vec4 colour{1.0f};
    Quat turn = kIdentity;
    Mode mode = Mode::Idle;
    std::vector<float> numbers;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> targets;
    TemplateRef spawn;
    Event onPoke;

    // Lines stay in call order, and the prefix tells which kind of argument arrived.
    std::vector<std::string> heard;
    void Hello() { heard.push_back("hello"); }
    void Take(int n) { heard.push_back("int " + std::to_string(n)); }
    void Named(const std::string& s) { heard.push_back("str " + s); }
    // The value is written as whole hundredths, cut toward zero, so 0.25 gives "float 25".
    void Level(float v) { heard.push_back("float " + std::to_string(static_cast<int>(v * 100))); }

    static void registerOnce() {
        registerType<Probe>("Probe")
            .field("speed", &Probe::speed)
            .field("count", &Probe::count)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("colour", &Probe::colour)
            .field("turn", &Probe::turn)
            .field("mode", &Probe::mode)
            .field("numbers", &Probe::numbers)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("targets", &Probe::targets)
            .field("spawn", &Probe::spawn)
            .field("onPoke", &Probe::onPoke)
            .op("Hello", &Probe::Hello)
            .op("Take", &Probe::Take)
            .op("Named", &Probe::Named)
            .op("Level", &Probe::Level);
    }
};

}  // namespace sw::test
