#include "platform/render/gl/wake_spray.h"

#include <algorithm>
#include <cmath>

#include "platform/render/wake.h"

namespace sw::gl {

namespace {

// Drops fly in bursts, a few together from one place, as a hull slams into a wave.
constexpr int kBursts = 14;
constexpr int kDropsPerBurst = 5;
constexpr float kLife = 0.75f;  // seconds a drop flies
constexpr float kFall = 9.81f;
// Turning faster than this (radians a second) starts the turn's spray; it is full this much
// faster again.
constexpr float kTurnStart = 0.15f;
constexpr float kTurnRange = 0.35f;

// A repeatable number in 0 … 1 for drop `drop` in its `round`-th flight.
float scatter(int drop, int round, int salt) {
    uint32_t x = static_cast<uint32_t>(drop) * 0x9E3779B1u ^
                 static_cast<uint32_t>(round) * 0x85EBCA77u ^
                 static_cast<uint32_t>(salt) * 0xC2B2AE3Du;
    x = (x ^ (x >> 16)) * 0x7FEB352Du;
    x = (x ^ (x >> 15)) * 0x846CA68Bu;
    return static_cast<float>((x ^ (x >> 16)) & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

}  // namespace

void appendWakeSpray(const Wake& wake, std::vector<Particle>& out) {
    const WakeTrail& trail = wake.trail();
    if (!trail.started() || wake.fullSpeed <= 0.0f)
        return;
    const float ahead = std::clamp(trail.forwardSpeed() / wake.fullSpeed, 0.0f, 1.0f);
    const float bow = std::clamp((ahead - 0.5f) / 0.4f, 0.0f, 1.0f);
    const float turn =
        std::clamp((std::fabs(trail.turnRate()) - kTurnStart) / kTurnRange, 0.0f, 1.0f) *
        std::clamp(ahead / 0.4f, 0.0f, 1.0f);
    const float amount = std::min(1.0f, wake.intensity * std::max(bow, turn));
    if (amount <= 0.0f)
        return;

    const Vec2 heading = trail.heading();
    const Vec2 right{heading.y, -heading.x};
    // Turning to starboard the hull skids to port, which is where it throws its spray.
    const float outer = trail.turnRate() > 0.0f ? -1.0f : 1.0f;
    const float halfBeam = 0.5f * wake.width;
    const float length = wake.length();
    const float grain = std::clamp(wake.width / 3.0f, 0.7f, 1.5f);
    const double clock = trail.time() / kLife;
    for (int i = 0; i < kBursts; ++i) {
        const double flight = clock + static_cast<double>(scatter(i, 0, 1));
        const auto round = static_cast<int>(std::floor(flight));
        const float age = static_cast<float>(flight - std::floor(flight)) * kLife;
        if (scatter(i, round, 2) > amount)
            continue;
        const bool fromTurn = turn > bow && scatter(i, round, 3) < 0.8f;
        const float side = fromTurn ? outer : (scatter(i, round, 4) < 0.5f ? -1.0f : 1.0f);
        // From the stem and the flare just behind it; a turn's spray comes off the side further
        // aft.
        const float back = scatter(i, round, 5) * (fromTurn ? 0.6f : 0.2f) * length;
        const float flare = std::sqrt(std::clamp(back / (0.3f * length), 0.0f, 1.0f));
        // Where the hull was when the burst left it.
        const Vec2 start = trail.position() + heading * (wake.bowOffset - back) +
                           right * (side * halfBeam * flare) - trail.velocity() * age;
        const float t = age / kLife;
        for (int k = 0; k < kDropsPerBurst; ++k) {
            const int drop = i * kDropsPerBurst + k;
            const float outward = 1.2f + 2.0f * scatter(drop, round, 6);
            const float upward = (2.0f + 3.0f * scatter(drop, round, 7)) * (0.6f + 0.4f * amount);
            const float height = 0.3f + upward * age - 0.5f * kFall * age * age;
            if (height < 0.0f)
                continue;
            const float aft = (scatter(drop, round, 8) - 0.5f) * 1.5f * age;
            const Vec2 place = start + right * (side * outward * age) + heading * aft;
            Particle p;
            p.position = Vec3(place.x, height, place.y);
            p.size = grain * (0.25f + 0.4f * t);
            p.color = Vec4(1.0f, 1.0f, 1.0f, 0.9f * (1.0f - t * t) * amount);
            out.push_back(p);
        }
    }
}

}  // namespace sw::gl
