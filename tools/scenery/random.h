// The modeller's own seeded generator, so that a model's rocks, trees and coastline come out the
// same on every machine and with every standard library.
#pragma once

#include <cstdint>

namespace scenery {

class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}

    // 0 … 1, never 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float uniform(float a, float b) { return a + (b - a) * next(); }

private:
    uint32_t state_;
};

}  // namespace scenery
