// The scene's effect components as the renderer's effects: each one playing, at its object's
// place and size, at its age.
#include "platform/core/scene_object.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/particle_effect.h"

namespace sw {

static_assert(static_cast<int>(EffectInstance::Kind::Splash) ==
              static_cast<int>(ParticleEffect::Kind::Splash));

std::vector<EffectInstance> sceneEffects(Engine& engine) {
    std::vector<EffectInstance> out;
    for (const ParticleEffect* effect : ParticleEffect::enabledEffects()) {
        if (effect->object().engine() != &engine)
            continue;
        const float age = effect->age();
        if (age < 0.0f)
            continue;
        EffectInstance e;
        e.kind = static_cast<EffectInstance::Kind>(effect->kind);
        e.origin = effect->transform().position();
        e.scale = effect->worldSize();
        e.tint = effect->tint;
        e.age = age;
        e.seed = effect->seed();
        out.push_back(e);
    }
    return out;
}

}  // namespace sw
