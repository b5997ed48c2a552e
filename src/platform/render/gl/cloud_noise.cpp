#include "platform/render/gl/cloud_noise.h"

#include <algorithm>
#include <cmath>

namespace sw::gl {

namespace {

// Coarsest lattice cells across the picture, and how many octaves, each twice as fine and half
// as strong as the one before.
constexpr int kBaseCells = 4;
constexpr int kOctaves = 5;

// A value in 0 … 1 for each lattice point, the same on every machine.
float latticeValue(int x, int y, int octave) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(octave) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Value noise over a lattice of `cells` × `cells` that wraps around, at (u, v) in 0 … 1.
float wrappedNoise(float u, float v, int cells, int octave) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) { return latticeValue(i % cells, j % cells, octave); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

}  // namespace

std::vector<uint8_t> cloudNoise(int size) {
    size = std::max(size, 16);
    std::vector<float> sum(static_cast<size_t>(size) * size, 0.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            float value = 0.0f, strength = 1.0f;
            for (int o = 0, cells = kBaseCells; o < kOctaves; ++o, cells *= 2, strength *= 0.5f)
                value += strength * wrappedNoise(u, v, cells, o);
            sum[static_cast<size_t>(y) * size + x] = value;
        }
    // Spread evenly over the range by rank, so that a cover of c leaves about c of the picture
    // above the threshold 1 − c.
    std::vector<uint32_t> order(sum.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return sum[a] < sum[b]; });
    std::vector<uint8_t> out(sum.size());
    const float last = static_cast<float>(order.size() - 1);
    for (size_t rank = 0; rank < order.size(); ++rank)
        out[order[rank]] =
            static_cast<uint8_t>(std::lround(static_cast<float>(rank) / last * 255.0f));
    return out;
}

}  // namespace sw::gl
