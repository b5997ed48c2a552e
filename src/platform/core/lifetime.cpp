/*
 * Hands the object to the engine's delayed destroy when the component starts; a time of 0 or less
 * schedules nothing.
 */
#include "platform/core/lifetime.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_builder.h"

namespace sw {

void Lifetime::start() {
    if (seconds > 0.0f)
        engine().destroy(object(), seconds);
}

void registerLifetimeType() {
    registerType<Lifetime>("Lifetime").field("seconds", &Lifetime::seconds);
}

}  // namespace sw
