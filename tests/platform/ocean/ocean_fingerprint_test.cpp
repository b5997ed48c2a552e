// The sea's exact bits, as fingerprints. Recordings replay and traces compare only while every
// height and displacement stays the same bit for bit, so a faster way of computing the sea must
// give these same numbers; a change that moves them also has to raise the recordings' simulation
// revision, and then these fingerprints are taken again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace sw {
namespace {

// FNV-1a over the bytes of the three fields.
std::uint64_t fingerprint(const OceanSimulation& ocean) {
    std::uint64_t hash = 14695981039346656037ull;
    const size_t count = static_cast<size_t>(ocean.gridSize()) * ocean.gridSize();
    for (const float* field : {ocean.heights(), ocean.displacementsX(), ocean.displacementsZ()}) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(field);
        for (size_t b = 0; b < count * sizeof(float); ++b) {
            hash ^= bytes[b];
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

enum class Sea { Moderate, CrossWindSmooth, Still };

struct FingerprintCase {
    Sea sea;
    int gridSize;
    float time;
    std::uint64_t expected;
};

void PrintTo(const FingerprintCase& c, std::ostream* out) {
    const char* names[] = {"moderate", "cross-wind smooth", "still"};
    *out << names[static_cast<int>(c.sea)] << " sea, grid " << c.gridSize << ", time " << c.time;
}

OceanSettings settingsFor(const FingerprintCase& c) {
    OceanSettings s = test::moderateSea(c.gridSize);
    if (c.sea == Sea::CrossWindSmooth) {
        // A wind along neither axis, and no horizontal displacement.
        s.windDirection = Vec2{-0.6f, 0.8f};
        s.windSpeed = 11.0f;
        s.choppyScale = 0.0f;
        s.seed = 3;
    } else if (c.sea == Sea::Still) {
        s.windSpeed = 0.0f;  // every value zero, with the signs of its zeros
    }
    return s;
}

class OceanFingerprint : public testing::TestWithParam<FingerprintCase> {};

TEST_P(OceanFingerprint, TheSeaKeepsItsBits) {
    const FingerprintCase& c = GetParam();
    OceanSimulation ocean(settingsFor(c));
    ocean.update(c.time);
    EXPECT_EQ(fingerprint(ocean), c.expected) << std::hex << "0x" << fingerprint(ocean);
}

INSTANTIATE_TEST_SUITE_P(
    Seas, OceanFingerprint,
    testing::Values(FingerprintCase{Sea::Moderate, 8, 3.25f, 0x4f686e634c85ff02ull},
                    FingerprintCase{Sea::Moderate, 16, 3.25f, 0x9cd4a1f2b88561f0ull},
                    FingerprintCase{Sea::Moderate, 32, 3.25f, 0xe815cefe440f7db3ull},
                    FingerprintCase{Sea::Moderate, 64, 3.25f, 0x4b3b0606ac55935ull},
                    FingerprintCase{Sea::Moderate, 64, 1234.5f, 0x997b3612261c0de2ull},
                    FingerprintCase{Sea::Moderate, 128, 3.25f, 0x2aae80ba62cf6f8full},
                    FingerprintCase{Sea::Moderate, 256, 3.25f, 0x33179d42ed89a354ull},
                    FingerprintCase{Sea::Moderate, 512, 3.25f, 0x77e65e9c17e5fbc3ull},
                    FingerprintCase{Sea::CrossWindSmooth, 16, 7.5f, 0xa3be4240efc3243full},
                    FingerprintCase{Sea::CrossWindSmooth, 64, 7.5f, 0x4801a48702e43b9bull},
                    FingerprintCase{Sea::CrossWindSmooth, 128, 7.5f, 0x3358d38eeedafe8ull},
                    FingerprintCase{Sea::CrossWindSmooth, 256, 7.5f, 0xaef5293ea2a7edfcull},
                    FingerprintCase{Sea::Still, 64, 2.0f, 0xbd8f011143fbeca5ull},
                    FingerprintCase{Sea::Still, 256, 2.0f, 0xa91a594dbe9a2325ull}));

}  // namespace
}  // namespace sw
