#include "platform/ui/pointer_dispatch.h"

#include <vector>

#include "platform/core/scene_object.h"

namespace sw {

namespace {

PointerHandler* handlerOf(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

bool handlesPointer(const SceneObject& object) {
    for (auto& c : object.components())
        if (handlerOf(c.get()))
            return true;
    return false;
}

void sendPointer(SceneObject& object, void (PointerHandler::*call)(const PointerEvent&),
                 const PointerEvent& event) {
    // A handler may add or remove components; walk a list of handles taken first.
    std::vector<Ref<Component>> targets;
    for (auto& c : object.components())
        if (handlerOf(c.get()))
            targets.emplace_back(c.get());
    for (auto& target : targets)
        if (PointerHandler* h = handlerOf(target.get()))
            (h->*call)(event);
}

}  // namespace sw
