// An empty component that other code can find through its shared instance.
#pragma once

#include "platform/core/component.h"
#include "platform/core/shared_instance.h"

namespace game {

class CameraChanger : public sw::Component {
public:
    static CameraChanger* Instance() { return _instance.get(); }
    static void SetInstance(CameraChanger* changer) { _instance.set(changer); }

private:
    inline static sw::SharedInstance<CameraChanger> _instance;
};

}  // namespace game
