/*
 * Times the plays of particle effects in game time and keeps a process-wide list of the enabled
 * ones for drawing. Enabling puts an effect on the list and, if authored so, starts a play, which
 * stamps the start time and a seed. No state advances per frame: the age is worked out from the
 * stamp at each call, and whether the effect is playing follows from the age.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sw {

namespace {

std::vector<ParticleEffect*>& liveEffects() {
    static std::vector<ParticleEffect*> list;
    return list;
}

// FNV-1a: the same seed for the same object path in every run and on every machine.
uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    // Read as unsigned char, because a plain char may be signed and would mix bytes above 127
    // differently on some machines.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Non-numbers and negative values are bad content: the default stands instead.
void keepSane(float& value, float fallback, const char* field, const std::string& object) {
    // NaN compares false with everything, so it needs its own test. Zero passes, since a duration
    // of 0 means the kind's own length.
    if (std::isnan(value) || value < 0.0f) {
        Log::line("ParticleEffect \"" + object + "\": " + field + " " + std::to_string(value) +
                  " is not a length; using " + std::to_string(fallback));
        value = fallback;
    }
}

}  // namespace

float ParticleEffect::naturalDuration(Kind kind) {
    switch (kind) {
        case Kind::Blast:
            return 1.2f;
        case Kind::Sparkle:
            return 0.8f;
        case Kind::Splash:
            return 1.0f;
        case Kind::Fire:
        case Kind::Firework:
            return 0.0f;
    }
    return 0.0f;
}

const std::vector<ParticleEffect*>& ParticleEffect::enabledEffects() {
    return liveEffects();
}

void ParticleEffect::awake() {
    keepSane(scale, 1.0f, "scale", name());
    keepSane(duration, 0.0f, "duration", name());
}

void ParticleEffect::onEnable() {
    liveEffects().push_back(this);
    if (playOnEnable)
        play();
}

void ParticleEffect::onDisable() {
    // The list holds raw pointers, so an effect has to leave it before it goes away.
    std::erase(liveEffects(), this);
    played_ = false;
}

double ParticleEffect::now() const {
    Engine* e = object().engine();
    return e ? e->time().time() : 0.0;
}

void ParticleEffect::play() {
    played_ = true;
    startTime_ = now();
    seed_ = hashOf(object().path());
}

void ParticleEffect::stop() {
    played_ = false;
}

float ParticleEffect::playLength() const {
    return duration > 0.0f ? duration : naturalDuration(kind);
}

float ParticleEffect::age() const {
    if (!played_ || !isActiveAndEnabled())
        return -1.0f;
    const float t = static_cast<float>(now() - startTime_);
    const float length = playLength();
    // Tested before looping, so that fmod never divides by a length of 0.
    if (length <= 0.0f)
        return t;
    if (loop)
        return std::fmod(t, length);
    return t < length ? t : -1.0f;
}

bool ParticleEffect::isPlaying() const {
    return age() >= 0.0f;
}

float ParticleEffect::worldSize() const {
    const Vec3 s = transform().lossyScale();
    return scale * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
}

}  // namespace sw
