#include "platform/input/input.h"

namespace sw {

void Input::keyEvent(const std::string& name, bool down) {
    queued_.push_back({name, down});
}

void Input::frameStart() {
    pressed_.clear();
    released_.clear();
    for (auto& e : queued_) {
        if (e.down) {
            if (held_.insert(e.name).second)
                pressed_.insert(e.name);
        } else if (held_.erase(e.name) > 0) {
            released_.insert(e.name);
        }
    }
    queued_.clear();
}

}  // namespace sw
