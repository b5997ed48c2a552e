#include "ships/path_handler.h"

#include "platform/core/log.h"
#include "platform/tween/tween_service.h"

namespace game {

void PathHandler::start() {
    setUpPath();
}

// The traveller starts on the first point. The tweening facility refuses (with a log line) a path
// of fewer than two usable points or a pass time that is not above 0, and the object then stays.
void PathHandler::setUpPath() {
    sw::SceneObject* traveller = transformObject.get();
    if (!traveller) {
        sw::Log::line("PathHandler on \"" + object().path() + "\": nothing to move");
        return;
    }
    if (!path.empty() && path.front())
        traveller->transform().setPosition(path.front()->transform().position());
    sw::moveAlongPath(*traveller, {{"path", path},
                                   {"time", mSpeed},
                                   {"orienttopath", true},
                                   {"looktime", 0.6f},
                                   {"easetype", "linear"},
                                   {"looptype", "loop"}});
}

}  // namespace game
