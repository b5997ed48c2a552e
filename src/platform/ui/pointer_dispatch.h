// Internal to the UI layer: finding the pointer handlers of an object and calling them.
#pragma once

#include "platform/ui/pointer_handler.h"

namespace sw {

class SceneObject;

// Some active and enabled component of the object handles the pointer.
bool handlesPointer(const SceneObject& object);

// Calls `call` on every active and enabled pointer handler of the object, in component order.
// Handlers that a previous one destroyed or disabled are skipped.
void sendPointer(SceneObject& object, void (PointerHandler::*call)(const PointerEvent&),
                 const PointerEvent& event);

}  // namespace sw
