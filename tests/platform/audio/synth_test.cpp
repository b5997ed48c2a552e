// Checks the synthesised clips the way a listener would: every sound cue of the game has a file,
// each is audible, nothing clips, one-shots start and end in silence, loops join without a jump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/wav.h"
#include "synth/clips.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* name;
    bool loop;
};

// Every sound cue the game asks for by name, and the engine loop of each of the six ships.
const Expected kClips[] = {
    {"Button_Click", false},
    {"AirPlane", false},
    {"Horn", false},
    {"WarningSiren", false},
    {"HurryUp", false},
    {"Helicopter", false},
    {"RockEffect", false},
    {"Blast", false},
    {"Medal_FX", false},
    {"Coine_Box_Effect", false},
    {"levelComplete", false},
    {"Music1", true},
    {"Sea", true},
    {"Engine0", true},
    {"Engine1", true},
    {"Engine2", true},
    {"Engine3", true},
    {"Engine4", true},
    {"Engine5", true},
};

double peak(const std::vector<std::int16_t>& s) {
    int loudest = 0;
    for (std::int16_t x : s)
        loudest = std::max(loudest, std::abs(int(x)));
    return loudest / 32768.0;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count)) / 32768.0;
}

// Across the join, both the step between samples and the change of slope, against the largest
// of each among the samples either side: a loop cut in the wrong place shows a jump, or at least
// a kink, far beyond its neighbours'. The small allowance is for rounding to 16 bits.
bool joinsSmoothly(const std::vector<std::int16_t>& s, std::string& why) {
    const std::size_t n = s.size(), span = 64;
    if (n < 4 * span) {
        why = "too short to loop";
        return false;
    }
    auto at = [&](std::size_t i) { return int(s[i % n]); };
    auto step = [&](std::size_t i) { return std::abs(at(i + 1) - at(i)); };
    auto bend = [&](std::size_t i) { return std::abs(at(i + 1) - 2 * at(i) + at(i + n - 1)); };
    int nearStep = 0, nearBend = 0;
    for (std::size_t k = 1; k <= span; ++k) {
        nearStep = std::max({nearStep, step(k), step(n - 1 - k)});
        nearBend = std::max({nearBend, bend(k), bend(n - 1 - k)});
    }
    int seamStep = step(n - 1), seamBend = std::max(bend(n - 1), bend(n));
    why = "across the join: step " + std::to_string(seamStep) + " (nearby at most " +
          std::to_string(nearStep) + "), bend " + std::to_string(seamBend) + " (nearby at most " +
          std::to_string(nearBend) + ")";
    return seamStep <= nearStep * 3 / 2 + 2 && seamBend <= nearBend * 3 / 2 + 2;
}

class SynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("seaward_synth_" + std::to_string(::getpid()));
        std::string error;
        ok = synth::writeClips(dir.string(), error);
        ASSERT_TRUE(ok) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static inline fs::path dir;
    static inline bool ok = false;
};

TEST_F(SynthTest, EveryCueHasAClipAListenerWouldAccept) {
    ASSERT_TRUE(ok);
    std::uintmax_t total = 0;
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        fs::path path = dir / (std::string(e.name) + ".wav");
        sw::WavResult read = sw::readWavFile(path.string());
        ASSERT_TRUE(read.ok()) << read.error;
        total += fs::file_size(path);
        const auto& s = read.wav.samples;
        EXPECT_EQ(read.wav.channels, 1);
        EXPECT_TRUE(read.wav.sampleRate == 22050 || read.wav.sampleRate == 44100);
        EXPECT_GE(read.wav.seconds(), 0.03);
        EXPECT_LE(read.wav.seconds(), 20.0);

        EXPECT_GT(peak(s), 0.2) << "too quiet";
        EXPECT_LT(peak(s), 0.95) << "no headroom";
        int run = 0, longest = 0;
        for (std::int16_t x : s) {
            run = std::abs(int(x)) >= 32000 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 2) << "clipped";

        const std::size_t edge = std::min<std::size_t>(s.size() / 4, read.wav.sampleRate / 20);
        if (e.loop) {
            std::string why;
            EXPECT_TRUE(joinsSmoothly(s, why)) << why;
            // A loop must not fade at its ends: the level either side of the join matches.
            double head = rms(s, 0, edge), tail = rms(s, s.size() - edge, edge);
            EXPECT_GT(std::min(head, tail) / std::max(head, tail), 0.3) << head << " vs " << tail;
        } else {
            EXPECT_LE(std::abs(int(s.front())), 32) << "starts with a click";
            EXPECT_LE(std::abs(int(s.back())), 32) << "ends with a click";
            EXPECT_GT(rms(s, 0, s.size()), 0.01) << "mostly silence";
        }
    }
    EXPECT_LT(total, 4u * 1024 * 1024);
}

TEST_F(SynthTest, WritesNothingElse) {
    ASSERT_TRUE(ok);
    std::set<std::string> expected, found;
    for (const Expected& e : kClips)
        expected.insert(std::string(e.name) + ".wav");
    for (const auto& entry : fs::directory_iterator(dir))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(Synth, SameBytesEveryRunAndNoTwoClipsAlike) {
    auto first = synth::synthesiseAll();
    auto second = synth::synthesiseAll();
    ASSERT_EQ(first.size(), second.size());
    std::set<std::vector<std::int16_t>> distinct;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(sw::encodeWav(first[i].wav), sw::encodeWav(second[i].wav)) << first[i].name;
        distinct.insert(first[i].wav.samples);
    }
    EXPECT_EQ(distinct.size(), first.size());
}

// The join check itself must catch a badly cut loop, or the test above proves nothing.
TEST(Synth, JoinCheckCatchesACutMidPeriod) {
    auto sine = [](double periods) {
        std::vector<std::int16_t> s(22050);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<std::int16_t>(20000 *
                                             std::sin(6.283185307179586 * periods * i / 22050));
        return s;
    };
    std::string why;
    EXPECT_TRUE(joinsSmoothly(sine(50), why)) << why;
    EXPECT_FALSE(joinsSmoothly(sine(50.5), why)) << why;
    EXPECT_FALSE(joinsSmoothly(sine(50.25), why)) << why;
}

TEST(Synth, ReportsAFolderItCannotMake) {
    fs::path file =
        fs::temp_directory_path() / ("seaward_synth_file_" + std::to_string(::getpid()));
    { std::ofstream(file) << "x"; }
    std::string error;
    EXPECT_FALSE(synth::writeClips((file / "sounds").string(), error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    fs::remove(file);
}

}  // namespace
