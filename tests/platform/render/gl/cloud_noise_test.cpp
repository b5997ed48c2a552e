// The clouds' noise picture: seamless where it repeats, every value about equally often, and the
// same every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/render/gl/cloud_noise.h"

namespace sw::gl {
namespace {

constexpr int kSize = 64;

int at(const std::vector<uint8_t>& n, int x, int y) {
    return n[static_cast<size_t>((y + kSize) % kSize) * kSize + (x + kSize) % kSize];
}

TEST(CloudNoise, RepeatsWithoutASeam) {
    const std::vector<uint8_t> n = cloudNoise(kSize);
    ASSERT_EQ(n.size(), static_cast<size_t>(kSize * kSize));
    // Across the edges the values step no more than between any other neighbours.
    long inside = 0, seam = 0;
    for (int i = 0; i < kSize; ++i) {
        seam += std::abs(at(n, kSize - 1, i) - at(n, 0, i)) +
                std::abs(at(n, i, kSize - 1) - at(n, i, 0));
        inside += std::abs(at(n, kSize / 2 - 1, i) - at(n, kSize / 2, i)) +
                  std::abs(at(n, i, kSize / 2 - 1) - at(n, i, kSize / 2));
    }
    EXPECT_LT(seam, 2 * inside + kSize) << "seam " << seam << ", inside " << inside;
}

TEST(CloudNoise, SpreadsItsValuesEvenlyAndIsAlwaysTheSame) {
    const std::vector<uint8_t> n = cloudNoise(kSize);
    // Each quarter of the range holds about a quarter of the picture, so that a cover is a share.
    int quarters[4] = {0, 0, 0, 0};
    for (uint8_t v : n)
        ++quarters[v / 64];
    for (int q : quarters)
        EXPECT_NEAR(q, kSize * kSize / 4, kSize * kSize / 50);
    EXPECT_EQ(cloudNoise(kSize), n);
}

}  // namespace
}  // namespace sw::gl
