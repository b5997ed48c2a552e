#include "platform/core/random.h"

namespace sw {

// splitmix64: small, fast and fully specified, unlike the standard library's distributions.
void Random::setSeed(uint64_t seed) {
    state_ = seed;
}

uint32_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::value() {
    // 24 bits keep every step exact in a float; dividing by 2^24 − 1 reaches 1 itself.
    return static_cast<float>(next() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

}  // namespace sw
