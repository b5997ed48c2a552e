/*
 * Computes the particles of an effect afresh from its description and age, keeping nothing between
 * calls. The entry point turns away ages outside the effect's life, then hands over to one
 * function per kind, which appends to the output list. Scatter comes from hashing the seed, a
 * particle or burst number and a salt, so a particle keeps its own path from one frame to the
 * next.
 */
#include "platform/render/gl/effects.h"

#include <cmath>

#include "platform/render/particle_effect.h"

namespace sw::gl {

namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kGravity{0.0f, -4.0f, 0.0f};

// A repeatable number in 0 … 1 for a particle.
float hash(uint32_t seed, uint32_t n, uint32_t salt) {
    // Unsigned arithmetic wraps, so overflow here is well defined. Each random quantity below uses
    // its own salt; two that shared one would rise and fall together.
    uint32_t x = seed * 0x9E3779B1u + n * 0x85EBCA77u + salt * 0xC2B2AE3Du;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // The low 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float fract(float v) {
    return v - std::floor(v);
}

// Evenly spread directions on a sphere.
Vec3 direction(int i, int count) {
    // The half step puts each point in the middle of its band of height: with 36 points, y runs
    // from 0.972 down to −0.972. Bands of equal height cover equal areas of a sphere, which keeps
    // the spread even.
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    float a = static_cast<float>(i) * 2.39996323f;  // the golden angle
    return {r * std::cos(a), y, r * std::sin(a)};
}

void fire(const EffectDescription& e, float age, std::vector<Particle>& out) {
    constexpr int count = 28;
    constexpr float life = 0.9f;
    for (int i = 0; i < count; ++i) {
        // The hash shifts each particle's phase, so the 28 are scattered through the 0.9 second
        // cycle. At the end of a cycle a particle jumps back to the base, unseen because its alpha
        // has reached 0.
        float t = fract(age / life + hash(e.seed, i, 1));
        Vec3 drift{hash(e.seed, i, 2) - 0.5f, 0.0f, hash(e.seed, i, 3) - 0.5f};
        Particle p;
        // The sideways drift shrinks as the particle rises, from at most 0.25 of the scale at the
        // base to nothing at a height of 1.6, which gives the flame its point.
        p.position =
            e.origin + (drift * (0.5f * (1.0f - t)) + Vec3(0.0f, 1.6f * t, 0.0f)) * e.scale;
        p.size = e.scale * (0.9f - 0.5f * t);
        Vec3 hot{1.0f, 0.85f, 0.3f}, cool{0.9f, 0.2f, 0.05f};
        p.color = Vec4(glm::mix(hot, cool, t), (1.0f - t) * 0.9f) * e.tint;
        out.push_back(p);
    }
}

void firework(const EffectDescription& e, float age, std::vector<Particle>& out) {
    constexpr float period = 1.7f;
    constexpr float life = 1.3f;
    constexpr int sparks = 72;
    constexpr int trail = 2;  // fainter sparks behind each one, where it was a moment ago
    constexpr float trailStep = 0.07f;
    static const Vec3 palette[] = {{1.0f, 0.2f, 0.15f},
                                   {0.2f, 1.0f, 0.3f},
                                   {0.3f, 0.55f, 1.0f},
                                   {1.0f, 0.85f, 0.1f},
                                   {1.0f, 0.25f, 1.0f}};
    // Two shells at a time, each bursting near the effect's place (where the scene puts the
    // burst, high over the water); sparks fly out about `scale` and slow down, then droop. They
    // burn near full strength until late in their life, so that a burst reads against a
    // daylight sky, and a white flash marks each burst.
    for (int shell = 0; shell < 2; ++shell) {
        // The second shell runs half a period, 0.85 seconds, behind the first and shows nothing
        // until then.
        float shifted = age - static_cast<float>(shell) * period * 0.5f;
        if (shifted < 0.0f)
            continue;
        // At age 4.0 the first shell is in round 2 with t = 0.6, while the second, at 3.15, is in
        // round 1 with t = 1.45, past its life and dark.
        auto round = static_cast<uint32_t>(std::floor(shifted / period));
        float t = shifted - static_cast<float>(round) * period;
        if (t > life)
            continue;
        // Unique to each round and shell, so every burst draws its own place and colour, and all
        // its sparks agree on them.
        uint32_t id = round * 2 + static_cast<uint32_t>(shell);
        Vec3 centre =
            e.origin + Vec3(hash(e.seed, id, 4) - 0.5f, (hash(e.seed, id, 5) - 0.5f) * 0.6f,
                            hash(e.seed, id, 6) - 0.5f) *
                           e.scale;
        Vec3 colour = palette[static_cast<int>(hash(e.seed, id, 7) * 5.0f) % 5];
        if (t < 0.15f) {
            Particle flash;
            flash.position = centre;
            flash.size = 1.0f * e.scale;
            flash.color = Vec4(1.0f, 0.95f, 0.85f, 1.0f - t / 0.15f) * e.tint;
            out.push_back(flash);
        }
        for (int k = 0; k <= trail; ++k) {
            // Just after the burst the trail has no past yet: at t = 0.1 the first copy stands at
            // 0.03 and the second would be negative.
            float tk = t - trailStep * static_cast<float>(k);
            if (tk < 0.0f)
                break;
            float burn = tk / life;
            // The cube holds the strength up: halfway through its life a spark still has 0.875 of
            // it. The trailing copies get a half and a third.
            float fade = (1.0f - burn * burn * burn) / static_cast<float>(k + 1);
            // The reach nears the scale without passing it: about 0.95 of it after one second.
            float reach = e.scale * (1.0f - std::exp(-3.0f * tk));
            float droop = 0.4f * e.scale * tk * tk;
            for (int i = 0; i < sparks; ++i) {
                Particle p;
                p.position = centre + direction(i, sparks) * reach - Vec3(0.0f, droop, 0.0f);
                p.size = (0.22f - 0.05f * static_cast<float>(k)) * e.scale;
                p.color = Vec4(colour, fade) * e.tint;
                out.push_back(p);
            }
        }
    }
}

void blast(const EffectDescription& e, float age, std::vector<Particle>& out) {
    // Ages at or past this length never get here, so t stays below 1 and the alphas stay positive.
    const float life = effectDuration(EffectKind::Blast);
    float t = age / life;
    // The flash: white, about twice the scale across, gone within a fifth of the blast.
    if (t < 0.2f) {
        Particle flash;
        flash.position = e.origin;
        flash.size = e.scale * (1.6f + 2.0f * t);
        flash.color = Vec4(1.0f, 0.95f, 0.8f, 1.0f - t / 0.2f) * e.tint;
        out.push_back(flash);
    }
    constexpr int count = 36;
    for (int i = 0; i < count; ++i) {
        float speed = (1.2f + 1.2f * hash(e.seed, i, 8)) * e.scale;
        Particle p;
        Vec3 d = direction(i, count);
        d.y = std::fabs(d.y);  // a blast on the water throws upward
        // The speed already contains the scale, so only the fall is multiplied by it here; the
        // fall comes to 0.4 · age² of the scale.
        p.position = e.origin + d * (speed * age) + kGravity * (0.1f * age * age) * e.scale;
        p.size = e.scale * (0.4f + 0.6f * t);
        Vec3 fireColour{1.0f, 0.55f, 0.15f}, smoke{0.3f, 0.3f, 0.3f};
        p.color = Vec4(glm::mix(fireColour, smoke, t), (1.0f - t) * 0.9f) * e.tint;
        out.push_back(p);
    }
}

void sparkle(const EffectDescription& e, float age, std::vector<Particle>& out) {
    const float life = effectDuration(EffectKind::Sparkle);
    float t = age / life;
    constexpr int count = 18;
    for (int i = 0; i < count; ++i) {
        // The 18 sparks form an even ring that turns by 4 radians over its life while it widens
        // from 0.4 to 1.2 of the scale.
        float a = 2.0f * kPi * static_cast<float>(i) / count + t * 4.0f;
        float r = (0.4f + 0.8f * t) * e.scale;
        Particle p;
        p.position = e.origin + Vec3(r * std::cos(a),
                                     (0.2f + 1.5f * t + 0.3f * hash(e.seed, i, 9)) * e.scale,
                                     r * std::sin(a));
        p.size = 0.35f * e.scale;
        p.color = Vec4(1.0f, 0.85f, 0.35f, 1.0f - t) * e.tint;
        out.push_back(p);
    }
}

// Spray thrown up and outward from where a hull meets rock, falling back to the water.
void splash(const EffectDescription& e, float age, std::vector<Particle>& out) {
    const float life = effectDuration(EffectKind::Splash);
    float t = age / life;
    constexpr int count = 40;
    const Vec3 fall{0.0f, -9.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        float a = 2.0f * kPi * hash(e.seed, i, 10);
        float reach = 1.0f + 2.0f * hash(e.seed, i, 11);
        float up = 4.0f + 3.0f * hash(e.seed, i, 12);
        Vec3 v{reach * std::cos(a), up, reach * std::sin(a)};
        Particle p;
        // Both terms grow with the scale, so the time of flight does not depend on it: a drop
        // thrown up at 4 is back at its starting height after 2 · 4 / 9 = 0.89 seconds.
        p.position = e.origin + (v * age + fall * (0.5f * age * age)) * e.scale;
        // Drops that have fallen back below where they started are in the sea again.
        if (p.position.y < e.origin.y)
            continue;
        p.size = e.scale * (0.5f + 0.6f * t);
        p.color = Vec4(0.85f, 0.93f, 1.0f, (1.0f - t) * 0.8f) * e.tint;
        out.push_back(p);
    }
}

}  // namespace

// The cast below carries the plain number across, so both enums must list the kinds in the same
// order. A kind inserted before the last in only one of them stops the build here.
static_assert(static_cast<int>(EffectKind::Splash) ==
              static_cast<int>(ParticleEffect::Kind::Splash));

float effectDuration(EffectKind kind) {
    return ParticleEffect::naturalDuration(static_cast<ParticleEffect::Kind>(kind));
}

std::vector<Particle> effectParticles(const EffectDescription& effect, float age) {
    std::vector<Particle> out;
    const float duration = effectDuration(effect.kind);
    // Written as a negation so that a NaN age is turned away too. A duration of 0 sets no upper
    // limit, which lets the looping kinds run on.
    if (!(age >= 0.0f) || (duration > 0.0f && age >= duration))
        return out;
    switch (effect.kind) {
        case EffectKind::Fire:
            fire(effect, age, out);
            break;
        case EffectKind::Firework:
            firework(effect, age, out);
            break;
        case EffectKind::Blast:
            blast(effect, age, out);
            break;
        case EffectKind::Sparkle:
            sparkle(effect, age, out);
            break;
        case EffectKind::Splash:
            splash(effect, age, out);
            break;
    }
    return out;
}

}  // namespace sw::gl
