/*
 * Exercises the sound backend that plays without a device: clips are loaded or added by id, voices
 * play them, and update() moves the voices forward by the frame time it is given. Since time
 * passes only through update(), lengths and positions can be checked exactly. Two views of the
 * same requests are compared throughout: the optional record, which keeps values as they were
 * asked for, and the voice state, which keeps them clamped. The fixture supplies a backend with
 * recording on, a captured log and a temporary directory for WAV files.
 */
#include "platform/audio/null_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace sw {
namespace {

using Kind = NullSoundBackend::CallKind;

// A mono clip of the given length at 1000 Hz, so lengths are exact in samples.
WavData clipOf(double seconds) {
    return WavData{1000, 1,
                   std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100)};
}

class NullBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("seaward_null_backend_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Recording is off by default, and the tests on plays() and calls() need it.
        sound.recordCalls(true);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        auto path = (dir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone gets the path to load.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path dir;
    NullSoundBackend sound;
    LogCapture log;
};

TEST_F(NullBackendTest, LoadsAClipOnceAndKnowsItsLength) {
    std::string path = (dir / "second.wav").string();
    std::string error;
    // Samples are counted over both channels: 2 * 22050 of them at 22050 Hz in stereo last one
    // second, not two.
    ASSERT_TRUE(writeWavFile(path, WavData{22050, 2, std::vector<std::int16_t>(2 * 22050)}, error));
    ClipId clip = sound.loadClip(path);
    ASSERT_NE(clip, kNoClip);
    EXPECT_FLOAT_EQ(sound.clipLength(clip), 1.0f);
    EXPECT_EQ(sound.clipName(clip), path);
    // The path identifies the clip, so a second load gives back the same id.
    EXPECT_EQ(sound.loadClip(path), clip);
    EXPECT_TRUE(log.lines().empty());
}

// Each kind of unusable file gives kNoClip and exactly one log line with the path and the cause.
// Asking for the length of kNoClip afterwards is allowed and gives 0.
TEST_F(NullBackendTest, BadClipsGiveOneLogLineAndNoClip) {
    struct Case {
        const char* name;
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {"missing", (dir / "absent.wav").string(), "cannot open file"},
        {"not a wav", writeFile("text.wav", "hello, this is not sound"), "not a RIFF file"},
        {"truncated", writeFile("short.wav", "RIFF"), "too short"},
        {"no samples",
         [&] {
             // Writes a WAV file that has a header but no samples, to reach the check that comes
             // after the format has been accepted.
             auto path = (dir / "empty.wav").string();
             std::string error;
             writeWavFile(path, WavData{22050, 1, {}}, error);
             return path;
         }(),
         "no samples"},
    };
    for (const Case& c : cases) {
        // The capture lasts for the whole test, so it is emptied to count the lines of this case
        // alone.
        log.clear();
        EXPECT_EQ(sound.loadClip(c.path), kNoClip) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(c.path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.error), std::string::npos) << log.lines()[0];
    }
    EXPECT_FALSE(sound.hasClip(kNoClip));
    EXPECT_EQ(sound.clipLength(kNoClip), 0.0f);
}

// The record must show what the caller asked for, such as a gain of -0.4 or 3, so that tests can
// detect odd requests. The voice itself holds the clamped value that would be heard.
TEST_F(NullBackendTest, RecordsRequestsAsAskedAndPlaysThemClamped) {
    ClipId horn = sound.addClip("Horn", clipOf(1.0));
    VoiceId a = sound.createVoice();
    VoiceId b = sound.createVoice();
    sound.play(a, horn, 0.5f, 1.2f, true);
    sound.play(b, horn, -0.4f, 0.0f, false);
    sound.setGain(a, 3.0f);
    sound.setPitch(a, 0.4f);
    sound.stop(b);

    auto plays = sound.plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].voice, a);
    EXPECT_EQ(plays[0].clip, horn);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[1].gain, -0.4f);  // as asked

    const auto& calls = sound.calls();
    // Two plays, a gain, a pitch and a stop; adding clips and creating voices leaves no entry.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].kind, Kind::SetGain);
    EXPECT_FLOAT_EQ(calls[2].gain, 3.0f);
    EXPECT_EQ(calls[3].kind, Kind::SetPitch);
    EXPECT_EQ(calls[4].kind, Kind::Stop);
    EXPECT_EQ(calls[4].voice, b);

    EXPECT_FLOAT_EQ(sound.voiceGain(a), 1.0f);
    EXPECT_FLOAT_EQ(sound.voicePitch(a), 0.4f);
    EXPECT_TRUE(sound.isPlaying(a));
    EXPECT_FALSE(sound.isPlaying(b));
    // What the voice was given, as it would be heard.
    sound.play(b, horn, -0.4f, 0.0f, false);
    EXPECT_FLOAT_EQ(sound.voiceGain(b), 0.0f);
    // A pitch of 0 is raised to the lower limit, so a voice that is playing keeps moving and a
    // one-shot comes to its end.
    EXPECT_FLOAT_EQ(sound.voicePitch(b), SoundBackend::kMinPitch);
}

// Every headless run plays through this backend for as long as it lasts, so by default it keeps
// the voices' state and nothing of the requests that set it.
TEST(NullBackendRecord, KeptOnlyWhileAskedFor) {
    NullSoundBackend quiet;
    EXPECT_FALSE(quiet.recordsCalls());
    ClipId sea = quiet.addClip("Sea", clipOf(1.0));
    VoiceId voice = quiet.createVoice();
    quiet.play(voice, sea, 0.5f, 1.0f, true);
    // The last pass sets 1 + 999 * 0.001 = 1.999, the pitch expected below.
    for (int frame = 0; frame < 1000; ++frame)
        quiet.setPitch(voice, 1.0f + frame * 0.001f);
    quiet.setMasterGain(0.5f);
    EXPECT_TRUE(quiet.calls().empty());
    // An empty record could also be one that was filled and cleared; zero capacity shows that
    // nothing was ever stored.
    EXPECT_EQ(quiet.calls().capacity(), 0u);
    EXPECT_TRUE(quiet.isPlaying(voice));
    EXPECT_FLOAT_EQ(quiet.voicePitch(voice), 1.999f);
    EXPECT_FLOAT_EQ(quiet.masterGain(), 0.5f);

    quiet.recordCalls(true);
    quiet.stop(voice);
    ASSERT_EQ(quiet.calls().size(), 1u);
    EXPECT_EQ(quiet.calls()[0].kind, Kind::Stop);

    quiet.recordCalls(false);
    EXPECT_TRUE(quiet.calls().empty()) << "switching off drops the record";
    quiet.play(voice, sea, 1.0f, 1.0f, false);
    EXPECT_TRUE(quiet.calls().empty());
}

// NaN needs its own rule, because comparisons with it are false and an ordinary clamp can let it
// through. It becomes silence for gain and normal speed for pitch.
TEST(SoundBackendClamp, GainAndPitchLimits) {
    struct Case {
        float in, gain, pitch;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, SoundBackend::kMinPitch},
        {0.0f, 0.0f, SoundBackend::kMinPitch},
        {0.25f, 0.25f, 0.25f},
        {1.0f, 1.0f, 1.0f},
        {1.5f, 1.0f, 1.5f},
        {100.0f, 1.0f, SoundBackend::kMaxPitch},
        {NAN, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SoundBackend::clampGain(c.in), c.gain) << c.in;
        EXPECT_FLOAT_EQ(SoundBackend::clampPitch(c.in), c.pitch) << c.in;
    }
}

// A one-second clip played once lasts length / pitch of frame time.
TEST_F(NullBackendTest, OneShotEndsAfterLengthOverPitch) {
    ClipId clip = sound.addClip("Blast", clipOf(1.0));
    for (float pitch : {1.0f, 2.0f, 0.5f, 0.4f, 1.2f}) {
        SCOPED_TRACE(pitch);
        VoiceId voice = sound.createVoice();
        sound.play(voice, clip, 1.0f, pitch, false);
        double expected = 1.0 / pitch;
        const float dt = 1.0f / 60.0f;
        double t = 0.0;
        // The limit on t keeps a voice that does not end from hanging the test. It is well above
        // the longest case, 1 / 0.4 = 2.5 s.
        while (sound.isPlaying(voice) && t < 10.0) {
            sound.update(dt);
            t += dt;
        }
        // The voice may end up to one frame late, since its state changes only in update(), but
        // not early. The small margins absorb rounding in the summed frame times.
        EXPECT_GE(t, expected - 1e-6);
        EXPECT_LT(t, expected + dt + 1e-6);
    }
}

TEST_F(NullBackendTest, LoopPlaysUntilStoppedAndLoopOffFinishesThePass) {
    ClipId clip = sound.addClip("Sea", clipOf(1.0));
    VoiceId voice = sound.createVoice();
    sound.play(voice, clip, 1.0f, 1.0f, true);
    for (int i = 0; i < 1000; ++i)
        sound.update(0.0125f);  // 12.5 s
    EXPECT_TRUE(sound.isPlaying(voice));
    // After twelve full passes of the one-second clip, half a second remains.
    EXPECT_NEAR(sound.voicePosition(voice), 0.5, 1e-6);

    // Turning the loop off does not cut the sound. From 0.5 the first update reaches 0.9, still
    // inside the pass, and the second goes past the end at 1.0.
    sound.setLoop(voice, false);
    sound.update(0.4f);
    EXPECT_TRUE(sound.isPlaying(voice));
    sound.update(0.2f);
    EXPECT_FALSE(sound.isPlaying(voice));

    sound.play(voice, clip, 1.0f, 1.0f, true);
    sound.stop(voice);
    sound.update(0.1f);
    EXPECT_FALSE(sound.isPlaying(voice));
}

TEST_F(NullBackendTest, PitchChangesAndRestartsMoveThePosition) {
    ClipId clip = sound.addClip("Engine", clipOf(2.0));
    VoiceId voice = sound.createVoice();
    sound.play(voice, clip, 1.0f, 1.0f, false);
    sound.update(0.5f);
    sound.setPitch(voice, 2.0f);
    sound.update(0.5f);
    // The new pitch applies from the change onward: 0.5 s at pitch 1 plus 0.5 s at pitch 2 gives
    // 1.5.
    EXPECT_NEAR(sound.voicePosition(voice), 1.5, 1e-6);
    sound.play(voice, clip, 1.0f, 1.0f, false);  // starts again from the beginning
    EXPECT_EQ(sound.voicePosition(voice), 0.0);
    // Play also replaced the pitch of 2 set earlier. At pitch 1 this stops just short of the
    // two-second end; at pitch 2 it would have run past it.
    sound.update(1.9f);
    EXPECT_TRUE(sound.isPlaying(voice));
    sound.update(-5.0f);  // a bad frame time changes nothing
    EXPECT_NEAR(sound.voicePosition(voice), 1.9, 1e-6);
}

// Bad ids are harmless: a request with an unknown clip or a destroyed voice starts nothing.
// Because ids are not reused, an old id held by a caller cannot reach the voice created after it.
TEST_F(NullBackendTest, UnknownClipsAndStaleVoicesPlayNothing) {
    ClipId clip = sound.addClip("Click", clipOf(0.1));
    VoiceId voice = sound.createVoice();
    sound.play(voice, kNoClip, 1.0f, 1.0f, false);
    EXPECT_FALSE(sound.isPlaying(voice));
    sound.play(voice, clip + 100, 1.0f, 1.0f, true);
    EXPECT_FALSE(sound.isPlaying(voice));

    sound.destroyVoice(voice);
    VoiceId next = sound.createVoice();
    EXPECT_NE(next, voice);  // ids are not reused
    sound.play(voice, clip, 1.0f, 1.0f, true);
    sound.setGain(voice, 0.3f);
    EXPECT_FALSE(sound.isPlaying(voice));
    EXPECT_FALSE(sound.isPlaying(next));
    EXPECT_FALSE(sound.hasVoice(voice));
    // The three are the play with kNoClip, the one with an id that was not handed out, and the one
    // on the destroyed voice.
    EXPECT_EQ(sound.plays().size(), 3u);  // still recorded as asked
}

// As with voices, the stored master gain is clamped to 0 while the record keeps the -2 that was
// asked for.
TEST_F(NullBackendTest, MasterGainIsClampedAndRecorded) {
    EXPECT_FLOAT_EQ(sound.masterGain(), 1.0f);
    sound.setMasterGain(0.3f);
    EXPECT_FLOAT_EQ(sound.masterGain(), 0.3f);
    sound.setMasterGain(-2.0f);
    EXPECT_FLOAT_EQ(sound.masterGain(), 0.0f);
    ASSERT_EQ(sound.calls().size(), 2u);
    EXPECT_EQ(sound.calls()[1].kind, Kind::SetMasterGain);
    EXPECT_FLOAT_EQ(sound.calls()[1].gain, -2.0f);
}

}  // namespace
}  // namespace sw
