// A ship's path through one run, sampled in time: what a ghost sails along, and the times at
// which it passed each checkpoint, which a later run is compared against.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace replay {

struct PoseSample {
    float time = 0.0f;  // seconds of level time since the attempt started
    sw::Vec3 position{0.0f};
    sw::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PoseTrack {
public:
    // Samples must come in time order; one earlier than the last is dropped.
    void add(const PoseSample& sample);
    // The level time at which the next checkpoint was passed.
    void addSplit(float time) { splits_.push_back(time); }

    // The pose at `time`, interpolated between the samples around it and held at either end.
    // An empty track gives the identity pose at the origin.
    PoseSample at(float time) const;

    bool empty() const { return samples_.empty(); }
    float duration() const { return samples_.empty() ? 0.0f : samples_.back().time; }
    const std::vector<PoseSample>& samples() const { return samples_; }
    const std::vector<float>& splits() const { return splits_; }

    // The ship index the run sailed, for its ghost; -1 when not known.
    int ship = -1;

private:
    std::vector<PoseSample> samples_;
    std::vector<float> splits_;
};

}  // namespace replay
