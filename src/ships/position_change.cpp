/*
 * Copies the marker's position once, in start(), so a marker that moves later is not followed.
 */
#include "ships/position_change.h"

#include "platform/core/log.h"

namespace game {

void PositionChange::start() {
    if (sw::SceneObject* marker = ObjFinalPos.get())
        transform().setPosition(marker->transform().position());
    else
        sw::Log::line("PositionChange on \"" + object().path() + "\": no marker; it stays");
}

}  // namespace game
