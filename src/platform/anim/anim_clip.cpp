/*
 * Turns a clip's timed keys into a pose at any moment. The time of a looping clip is first wrapped
 * into its length, then position and rotation go through the same search separately, so each
 * channel interpolates between its own keys.
 */
#include "platform/anim/anim_clip.h"

namespace sw {

namespace {

// The value of one channel at `time`: held before its first key and after its last.
std::optional<Vec3> sampleChannel(const std::vector<AnimKey>& keys, float time,
                                  std::optional<Vec3> AnimKey::*channel) {
    const AnimKey* before = nullptr;
    for (const AnimKey& key : keys) {
        if (!(key.*channel))
            continue;
        if (key.time >= time) {
            if (!before || key.time <= before->time)
                return key.*channel;
            // Here before->time < time <= key.time, so the divisor is positive: keys at 1 and 3
            // sampled at 1.5 give t = 0.25.
            const float t = (time - before->time) / (key.time - before->time);
            return lerp(*(before->*channel), *(key.*channel), t);
        }
        before = &key;
    }
    return before ? before->*channel : std::nullopt;
}

}  // namespace

float AnimClip::length() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

AnimPose AnimClip::sample(float time) const {
    const float len = length();
    if (loop && len > 0.0f)
        time = repeat(time, len);
    return {sampleChannel(keys, time, &AnimKey::position),
            sampleChannel(keys, time, &AnimKey::rotation)};
}

}  // namespace sw
