// Interpolating a recorded ship path.
#include "replay/pose_track.h"

#include <algorithm>

namespace replay {

void PoseTrack::add(const PoseSample& sample) {
    // at() searches by halving and needs the samples sorted; equal times are let in.
    if (!samples_.empty() && sample.time < samples_.back().time)
        return;
    samples_.push_back(sample);
}

PoseSample PoseTrack::at(float time) const {
    if (samples_.empty())
        return PoseSample{time};
    if (time <= samples_.front().time)
        return samples_.front();
    if (time >= samples_.back().time)
        return samples_.back();
    // The first sample later than time. The returns above rule out both ends, so it exists and has
    // one before it: between samples at 1.0 and 2.0, time 1.25 gives k = 0.25.
    auto after = std::upper_bound(samples_.begin(), samples_.end(), time,
                                  [](float t, const PoseSample& s) { return t < s.time; });
    const PoseSample& b = *after;
    const PoseSample& a = *(after - 1);
    const float span = b.time - a.time;
    const float k = span > 0.0f ? (time - a.time) / span : 1.0f;
    return PoseSample{time, sw::lerp(a.position, b.position, k),
                      sw::slerp(a.rotation, b.rotation, k)};
}

}  // namespace replay
