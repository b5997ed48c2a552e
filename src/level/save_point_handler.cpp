/*
 * Publishes the handler in awake(), so that SavePointSetter reaches it through Instance().
 */
#include "level/save_point_handler.h"

namespace game {

void SavePointHandler::awake() {
    _instance.set(this);
}

}  // namespace game
