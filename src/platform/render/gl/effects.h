// Internal to the GL renderer: the simple particle effects of the game (fires on a burning ship,
// fireworks over the finish, the blast of a crash, the sparkle of a pick-up, the spray of a hull
// striking rock) as pure functions of the effect's age, so that an effect needs no state of its
// own and looks the same every time it plays. The particle pass draws what these give as glowing
// billboards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sw::gl {

// In the order of ParticleEffect::Kind.
enum class EffectKind { Fire, Firework, Blast, Sparkle, Splash };

struct Particle {
    Vec3 position{0.0f};
    float size = 1.0f;  // world units across
    Vec4 color{1.0f};   // alpha scales the glow
};

struct EffectDescription {
    EffectKind kind = EffectKind::Fire;
    Vec3 origin{0.0f};
    // World size of the effect: about how far it reaches from its origin (the height of a fire,
    // the radius of a firework's burst or of a blast's fireball).
    float scale = 1.0f;
    Vec4 tint{1.0f};    // multiplies the effect's own colours
    uint32_t seed = 0;  // different seeds scatter the particles differently
};

// How long a one-shot effect shows (the blast, the sparkle, the splash); 0 for the ones that
// loop. The effect component's own lengths, so that the two agree.
float effectDuration(EffectKind kind);

// The particles of the effect `age` seconds after it started; none before it starts or after a
// one-shot effect has ended.
std::vector<Particle> effectParticles(const EffectDescription& effect, float age);

}  // namespace sw::gl
