// The camera shake's engine service: puts the offset of every running shake on at the end of a
// frame, before drawing, and takes it off at the start of the next (see camera_shake.h).
#pragma once

#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

namespace sw {

class CameraShake;
class Engine;

class ShakeService : public EngineService {
public:
    explicit ShakeService(Engine&) {}

    void add(CameraShake& shake);
    void remove(CameraShake& shake);

    void frameStart() override;
    void frameEnd() override;

private:
    std::vector<Ref<CameraShake>> shakes_;
};

}  // namespace sw
