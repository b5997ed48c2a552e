/*
 * Runs the OpenAL backend against a real library instance whose driver produces no output,
 * checking that voices start, loop, stop and end by themselves. The fixture opens the device
 * before each test and skips the test when none can be opened. Unlike a backend stepped by frame
 * time, this one advances with the clock, so a test of a sound's end has to wait for it.
 */
#include "platform/audio/openal_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/core/log.h"

namespace sw {
namespace {

// A quiet 440 Hz tone.
WavData tone(double seconds) {
    WavData wav{22050, 1, {}};
    auto n = static_cast<std::size_t>(seconds * wav.sampleRate);
    for (std::size_t i = 0; i < n; ++i)
        wav.samples.push_back(
            static_cast<std::int16_t>(3000 * std::sin(6.2831853 * 440 * i / 22050.0)));
    return wav;
}

class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library's output-less driver, so the test needs no sound card.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The library reads the variable while it starts up, so it has to be set before this call.
        sound = OpenAlSoundBackend::open();
        if (!sound) {
            std::string reason = "no OpenAL device even with the null driver";
            for (const auto& line : log.lines())
                reason += "; " + line;
            // Skipping in SetUp also keeps the test body from running, so the bodies may use the
            // pointer unchecked.
            GTEST_SKIP() << reason;
        }
    }

    // Declared before the backend so that it is destroyed after it.
    LogCapture log;
    std::unique_ptr<OpenAlSoundBackend> sound;
};

TEST_F(OpenAlBackendTest, PlaysLoopsAndStops) {
    ClipId clip = sound->addClip("tone", tone(0.5));
    ASSERT_NE(clip, kNoClip);
    EXPECT_FLOAT_EQ(sound->clipLength(clip), 0.5f);
    VoiceId voice = sound->createVoice();
    ASSERT_NE(voice, kNoVoice);

    EXPECT_FALSE(sound->isPlaying(voice));
    sound->play(voice, clip, 0.8f, 1.2f, true);
    EXPECT_TRUE(sound->isPlaying(voice));
    sound->setGain(voice, -1.0f);  // clamped, not an error
    sound->setPitch(voice, 0.4f);
    sound->setMasterGain(0.5f);
    EXPECT_FLOAT_EQ(sound->masterGain(), 0.5f);
    sound->stop(voice);
    EXPECT_FALSE(sound->isPlaying(voice));

    sound->play(voice, kNoClip, 1.0f, 1.0f, true);
    EXPECT_FALSE(sound->isPlaying(voice));
    sound->destroyVoice(voice);
    EXPECT_FALSE(sound->isPlaying(voice));
    // The streamed part is evaluated only when the check fails, so the index is used only on a log
    // that has a line.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

// The device mixes in real time, so this waits (with a generous limit) for a short clip to end.
TEST_F(OpenAlBackendTest, OneShotStopsByItself) {
    // At pitch 2 the 20 ms tone lasts about 10 ms.
    ClipId clip = sound->addClip("blip", tone(0.02));
    VoiceId voice = sound->createVoice();
    sound->play(voice, clip, 1.0f, 2.0f, false);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound->isPlaying(voice) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(sound->isPlaying(voice));
}

}  // namespace
}  // namespace sw
