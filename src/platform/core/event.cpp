#include "platform/core/event.h"

namespace sw {

void Event::fire(float value) const {
    // Copies: a handler may change this event (or the component owning it).
    auto bindings = bindings_;
    auto listeners = listeners_;
    auto valueListeners = valueListeners_;
    for (auto& b : bindings) {
        Component* c = b.target.get();
        if (!c || !b.op)
            continue;
        OpArg arg = b.arg;
        if (b.passValue) {
            arg.kind = OpArg::Kind::Float;
            arg.f = value;
        }
        b.op->call(*c, arg);
    }
    for (auto& l : listeners)
        l();
    for (auto& l : valueListeners)
        l(value);
}

}  // namespace sw
