// An authored animation clip: keyframes of an object's local position and local rotation (as
// euler angles) over time, played linearly between keys.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace sw {

struct AnimKey {
    float time = 0.0f;
    std::optional<Vec3> position;  // local position; a key without one leaves that channel alone
    std::optional<Vec3> rotation;  // local euler angles in degrees, interpolated per angle
};

// What a clip sets at one moment; a channel that no key drives is left unset.
struct AnimPose {
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // euler angles
};

struct AnimClip {
    std::vector<AnimKey> keys;  // in ascending time
    // After its last key a clip holds the last pose, or starts over when it loops.
    bool loop = false;

    // The time of the last key.
    float length() const;
    // The pose at `time` seconds into the clip. Euler angles are interpolated one by one as
    // authored, so that a key at 0° followed by one at 270° turns three quarters, not back by one.
    AnimPose sample(float time) const;
};

}  // namespace sw
