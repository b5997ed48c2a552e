// A particle effect on an object (a fire on a burning ship, fireworks over the finish, the blast
// of a crash, the sparkle of a pick-up, the splash of a hull on rocks), drawn by the renderer at
// the object's place. Game code shows an effect by activating its object or spawning its
// template: a play starts whenever the component becomes enabled on an active object, or when
// Play is called. Its look is a function of its age alone, measured in game time, so a paused
// game holds it still. The component only keeps time; it draws nothing itself and runs headless.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class ParticleEffect : public Component {
public:
    enum class Kind { Fire, Firework, Blast, Sparkle, Splash };

    // How long a kind's own animation lasts; 0 for the kinds that go on until stopped (fire,
    // fireworks).
    static float naturalDuration(Kind kind);

    // Authored. A negative or non-number scale or duration is put back to its default with a log
    // line when the component wakes.
    Kind kind = Kind::Fire;
    float scale = 1.0f;     // world size, times the largest of the object's world scale factors
    Vec4 tint{1.0f};        // multiplies the kind's own colours
    float duration = 0.0f;  // how long one play shows; 0: the kind's own length
    bool loop = false;      // starts over each time a play ends
    bool playOnEnable = true;

    // Starts a play now, from the beginning (also while one is showing).
    void play();
    void stop();
    // Played, not stopped, not ended, and enabled on an active object.
    bool isPlaying() const;
    // The game time the current play started.
    double startTime() const { return startTime_; }
    // How long one play lasts: the authored duration, else the kind's own; 0 for no end.
    float playLength() const;
    // Seconds into the current play (starting over when it loops); negative when not playing.
    float age() const;
    // The effect's size in the world: its scale times the object's largest world scale factor.
    float worldSize() const;
    // Scatters the particles of effects at different places differently, the same every run.
    uint32_t seed() const { return seed_; }

    // Every effect enabled on an active object, of every engine, in the order they were enabled;
    // kept up to date as effects come and go, so that drawing them never searches the scene.
    static const std::vector<ParticleEffect*>& enabledEffects();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    double now() const;

    bool played_ = false;
    double startTime_ = 0.0;
    uint32_t seed_ = 0;
};

}  // namespace sw
