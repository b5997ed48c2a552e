// A seeded random source with the same sequence on every platform, so that a headless run with a
// given seed is reproducible bit for bit.
#pragma once

#include <cstdint>

namespace sw {

class Random {
public:
    explicit Random(uint64_t seed = 0) { setSeed(seed); }
    void setSeed(uint64_t seed);
    // The whole state of the sequence, to carry a run's place in it elsewhere.
    uint64_t state() const { return state_; }
    void setState(uint64_t state) { state_ = state; }

    uint32_t next();
    float value();                         // 0 … 1, both ends included
    float range(float min, float max);     // min … max, both ends included
    int range(int min, int maxExclusive);  // min … max − 1; min when the range is empty

private:
    uint64_t state_ = 0;
};

}  // namespace sw
