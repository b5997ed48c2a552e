// The recording file: what is written reads back exactly, and a file that could be replayed
// wrongly (cut short, damaged, of another format version or build) is refused with one line.
#include "replay/recording_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

namespace replay {
namespace {

using Kind = sw::TapeEvent::Kind;

// These tests encode a recording to bytes and decode it again, once untouched and once for each
// way of spoiling it. sample() fills the recording with distinct, awkward values, so that a
// swapped, narrowed or rounded field shows up when the first test compares them one by one. The
// second test starts from the same bytes, alters or cuts them, and checks that decoding returns no
// recording and a one-line error naming the file.
Recording sample() {
    Recording r;
    r.ship = 3;
    // The value needs more than 53 bits, so passing it through a double or a 32-bit integer would
    // change it.
    r.seed = 0x1234567890ABCDEFull;
    r.adsMode = 2;
    sw::InputTape& t = r.tape;
    t.scene = "Level4";
    // This has more digits than a float can hold, so storing the time in single precision would
    // fail the bit comparison.
    t.start.time = 12.345678901234;
    t.start.unscaledTime = 13.5;
    t.start.fixedSteps = 617;
    t.start.frameCount = 740;
    t.start.timeScale = 0.0f;
    t.start.random = 0xFEEDFACECAFEBEEFull;
    t.screenWidth = 1280;
    t.screenHeight = 720;
    // The entries cover both value types and a negative integer, which would come back wrong if
    // the sign were lost.
    t.store = {{"BestTimeLevel4", true, 0, 61.25f},
               {"CarIndex", false, 3, 0.0f},
               {"TotalCoins", false, -7, 0.0f}};
    // The last frame time is the smallest positive float, which is lost if anything on the way
    // flushes tiny values to zero.
    t.frameTimes = {0.0f,         1.0f / 60.0f, 1.0f / 60.0f,
                    1.0f / 60.0f, 0.01733f,     std::numeric_limits<float>::denorm_min()};
    // Several events share a frame, so their order in the list matters too: with the two "w"
    // events of frame 0 swapped, the key would end up held. Pointer -1 checks that a negative id
    // survives.
    t.events = {
        {.frame = 0, .kind = Kind::Key, .name = "w", .down = true},
        {.frame = 0, .kind = Kind::Key, .name = "w", .down = false},
        {.frame = 1, .kind = Kind::Axis, .name = "Horizontal", .value = -0.5f},
        {.frame = 1, .kind = Kind::Scroll, .value = 2.0f},
        {.frame = 2, .kind = Kind::PointerDown, .pointer = 4, .position = {10.5f, 700.25f}},
        {.frame = 2, .kind = Kind::PointerMove, .pointer = 4, .position = {11.5f, 690.0f}},
        {.frame = 3, .kind = Kind::PointerUp, .pointer = 4, .position = {12.0f, 680.0f}},
        {.frame = 3, .kind = Kind::PointerCancel, .pointer = -1},
        {.frame = 4, .kind = Kind::Press, .name = "HUD/MissionPanel/Box/StartButton"},
        {.frame = 5, .kind = Kind::Slider, .name = "HUD/Lever", .value = 0.75f},
        {.frame = 5, .kind = Kind::Screen, .position = {1024.0f, 768.0f}},
    };
    r.track.add({0.0f, {1.0f, 2.0f, 3.0f}, sw::kIdentity});
    // The squares 0.81, 0.01, 0.09 and 0.09 add up to 1, so this is a unit rotation with no two
    // neighbouring fields of the track alike in meaning.
    r.track.add({0.1f, {1.5f, 2.0f, 3.5f}, sw::Quat(0.9f, 0.1f, 0.3f, 0.3f)});
    r.track.addSplit(0.05f);
    r.checked = true;
    // The two end values differ so that reading them back in the wrong order is noticed.
    r.bodies = 111;
    r.store = 222;
    return r;
}

TEST(RecordingFile, ReadsBackEveryValueBitForBit) {
    const Recording original = sample();
    ReadResult read = decodeRecording(encodeRecording(original), "r.swr");
    ASSERT_TRUE(read.recording) << read.error;
    const Recording& r = *read.recording;
    // sample() never sets the stamp, so this is the one a recording made by this build carries.
    EXPECT_EQ(r.stamp, compatibilityStamp());
    EXPECT_EQ(r.ship, 3);
    EXPECT_EQ(r.seed, original.seed);
    EXPECT_EQ(r.adsMode, 2);
    EXPECT_EQ(r.tape.scene, "Level4");
    const sw::ClockState& a = r.tape.start;
    const sw::ClockState& b = original.tape.start;
    // Comparing bits is stricter than comparing numbers, since 0.0 and -0.0 are equal as numbers.
    EXPECT_EQ(std::bit_cast<uint64_t>(a.time), std::bit_cast<uint64_t>(b.time));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.unscaledTime), std::bit_cast<uint64_t>(b.unscaledTime));
    EXPECT_EQ(a.fixedSteps, b.fixedSteps);
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.timeScale, b.timeScale);
    EXPECT_EQ(a.fixedDeltaTime, b.fixedDeltaTime);
    EXPECT_EQ(a.maximumDeltaTime, b.maximumDeltaTime);
    EXPECT_EQ(a.random, b.random);
    EXPECT_EQ(r.tape.screenWidth, 1280);
    EXPECT_EQ(r.tape.screenHeight, 720);
    ASSERT_EQ(r.tape.store.size(), original.tape.store.size());
    for (size_t i = 0; i < r.tape.store.size(); ++i) {
        EXPECT_EQ(r.tape.store[i].key, original.tape.store[i].key);
        EXPECT_EQ(r.tape.store[i].isFloat, original.tape.store[i].isFloat);
        EXPECT_EQ(r.tape.store[i].intValue, original.tape.store[i].intValue);
        EXPECT_EQ(r.tape.store[i].floatValue, original.tape.store[i].floatValue);
    }
    ASSERT_EQ(r.tape.frameTimes.size(), original.tape.frameTimes.size());
    for (size_t i = 0; i < r.tape.frameTimes.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(r.tape.frameTimes[i]),
                  std::bit_cast<uint32_t>(original.tape.frameTimes[i]));
    EXPECT_EQ(r.tape.events, original.tape.events);
    ASSERT_EQ(r.track.samples().size(), 2u);
    EXPECT_EQ(r.track.samples()[1].position, original.track.samples()[1].position);
    EXPECT_EQ(r.track.samples()[1].rotation, original.track.samples()[1].rotation);
    EXPECT_EQ(r.track.splits(), original.track.splits());
    // Only the recording's ship was set in sample(); decoding has to hand it to the track as well.
    EXPECT_EQ(r.track.ship, 3);
    EXPECT_TRUE(r.checked);
    EXPECT_EQ(r.bodies, 111u);
    EXPECT_EQ(r.store, 222u);
}

TEST(RecordingFile, RefusesWhatCannotBeReplayedExactly) {
    const std::string good = encodeRecording(sample());
    Recording older = sample();
    // The encoder writes the stamp it finds in the recording, which lets this build produce a file
    // that looks like another's.
    older.stamp = "seaward 0.0.1 simulation 0";
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::string otherVersion = good;
    // The format version begins at byte 4. The expected message names the version, so that check
    // must come before the one for damage, which this changed byte would also fail.
    otherVersion[4] = 2;
    std::string flipped = good;
    // Exclusive-or flips one bit, so the byte is sure to change whatever it held.
    flipped[good.size() / 2] ^= 0x10;
    // Where the cut falls decides the message: seven bytes end inside the header and are "cut
    // short", while losing the last 20 bytes leaves the header whole and is found as damage. One
    // extra byte at the end is refused as well.
    const std::vector<Case> cases = {
        {"empty", "", "not a seaward recording"},
        {"another file", "PK\x03\x04 a zip", "not a seaward recording"},
        {"another format version", otherVersion, "recording format 2, and this build reads 1"},
        {"an incompatible build", encodeRecording(older),
         "recorded by \"seaward 0.0.1 simulation 0\", which this build"},
        {"cut in its header", good.substr(0, 7), "cut short"},
        {"cut short", good.substr(0, good.size() - 20), "damaged or cut short"},
        {"a byte changed", flipped, "damaged or cut short"},
        {"a byte more", good + "x", "damaged or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult read = decodeRecording(c.bytes, "\"r.swr\"");
        EXPECT_FALSE(read.recording);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the error begins with the name passed in.
        EXPECT_EQ(read.error.rfind("\"r.swr\": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace replay
