// A component that writes every moment it is called at into a shared journal, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace sw::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public Component {
public:
    std::string label;
    explicit Recorder(std::string l = "") : label(std::move(l)) {}
    void note(const char* what) { journal().push_back(label + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
};

}  // namespace sw::test
