// Audio sources and the sound manager over the recording backend: one-shots, music that gives way
// within a scene and plays on across scenes, the two global volumes, authored sources, missing
// clips and the backend hook.
#include "platform/audio/sound_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class SoundTest : public ::testing::Test {
protected:
    // Twenty frames of this length make a third of a second and forty make two thirds, which puts
    // the half-second "Beep" on either side of its end.
    static constexpr float kDt = 1.0f / 60.0f;

    // Clips and scene files are on disk before the engine that takes the folder as its asset root
    // is made. The authored scene names its component by the string "AudioSource", so the platform
    // types are registered first.
    SoundTest() {
        registerPlatformTypes();
        dir = fs::temp_directory_path() / ("seaward-sound-" + std::to_string(getpid()));
        fs::create_directories(dir / "sounds");
        fs::create_directories(dir / "scenes");
        clip("Beep", 0.5);
        clip("Tune", 1.0);
        clip("Hum", 1.0);
        std::ofstream(dir / "scenes/Next.json") << R"({ "objects": [] })";
        std::ofstream(dir / "scenes/Authored.json") << R"({ "objects": [
            { "name": "Engine", "components": [{ "type": "AudioSource", "clip": "Hum",
              "volume": 0.5, "pitch": 1.5, "loop": true, "playOnAwake": true }] } ] })";
        engine = makeEngine();
    }
    ~SoundTest() override {
        // The engine goes first, so nothing that plays or loads from the folder is alive when the
        // folder is deleted.
        engine.reset();
        fs::remove_all(dir);
    }

    // With the silent backend's record kept from the start, since the tests read what it played.
    std::unique_ptr<Engine> makeEngine() {
        EngineOptions o;
        o.assets.addRoot(dir);
        auto made = std::make_unique<Engine>(std::move(o));
        // The cast to a reference throws std::bad_cast when the backend is of another type, so a
        // wrong default backend stops the test here and not at a later check.
        dynamic_cast<NullSoundBackend&>(made->service<SoundManager>().backend()).recordCalls(true);
        return made;
    }
    void clip(const std::string& name, double seconds) {
        // At 1000 samples a second in mono, the sample count equals the length in milliseconds:
        // 0.5 s gives 500 samples.
        WavData wav{1000, 1, std::vector<std::int16_t>(size_t(seconds * 1000), 500)};
        std::string error;
        // ASSERT_TRUE returns from a void function, which is why the constructor calls this
        // helper: a failed write is reported, then construction goes on.
        ASSERT_TRUE(writeWavFile((dir / "sounds" / (name + ".wav")).string(), wav, error));
    }
    // A source on an object of its own that survives scene loads.
    AudioSource& source(const std::string& clipName) {
        // The object takes the clip's name. Keeping it on load also keeps the returned reference
        // valid after changeScene, which the music test relies on.
        SceneObject& o = engine->scene().create(clipName);
        engine->scene().keepOnLoad(o);
        auto& s = o.addComponent<AudioSource>();
        s.setClip(clipName);
        return s;
    }
    void changeScene() {
        ASSERT_TRUE(engine->scenes().loadScene("Next"));
        engine->frame(kDt);
    }
    SoundManager& manager() { return engine->service<SoundManager>(); }
    NullSoundBackend& backend() { return dynamic_cast<NullSoundBackend&>(manager().backend()); }
    // Needs at least one recorded play, since back() on an empty list is undefined. It gives the
    // gain at the start of that play; later volume changes are read with voiceGain.
    float lastPlayGain() { return backend().plays().back().gain; }

    fs::path dir;
    // Declared before the engine, so it is built earlier and destroyed later, and covers the
    // engine's whole life.
    LogCapture log;
    std::unique_ptr<Engine> engine;
};

// A frame passes after every shot, so no two have the same age and "oldest" is unambiguous. The
// first shot must still be sounding after the loop, so the limit has to stay under 30: thirty
// frames last as long as the clip.
TEST_F(SoundTest, OneShotsOverlapUpToALimitAndTheNextRestartsTheOldest) {
    AudioSource& blast = source("Beep");
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        manager().playSound(blast);
        engine->frame(kDt);
    }
    EXPECT_EQ(blast.oneShotsPlaying(), AudioSource::kMaxOneShots);
    auto plays = backend().plays();
    VoiceId oldest = plays.front().voice;
    manager().playSound(blast);
    // The extra shot reuses the first shot's voice, so the number playing stays at the limit,
    // while the log still counts it as a cue of its own.
    EXPECT_EQ(backend().plays().back().voice, oldest);
    EXPECT_EQ(blast.oneShotsPlaying(), AudioSource::kMaxOneShots);
    EXPECT_FALSE(blast.isPlaying());  // one-shots leave the source's own clip alone
    EXPECT_EQ(log.count(EventKind::Sound, "Beep"), AudioSource::kMaxOneShots + 1);
}

TEST_F(SoundTest, SoundPlaysOnWhileTimeStandsStill) {
    AudioSource& click = source("Beep");
    // With a scale of zero game time does not advance, so a clip timed by it would still be
    // playing at the last check.
    engine->time().setTimeScale(0.0f);
    manager().playSound(click);
    for (int i = 0; i < 20; ++i)
        engine->frame(kDt);
    EXPECT_EQ(click.oneShotsPlaying(), 1);
    for (int i = 0; i < 20; ++i)
        engine->frame(kDt);
    EXPECT_EQ(click.oneShotsPlaying(), 0);  // the half-second clip ended in real time
}

TEST_F(SoundTest, MusicGivesWayWithinASceneAndPlaysOnAcrossScenes) {
    for (bool persistent : {false, true}) {
        // Destroys the old engine before the next is made. A direct assignment would build the new
        // one first and have both alive for a moment.
        engine = nullptr;
        engine = makeEngine();
        AudioSource& menu = source("Tune");
        AudioSource& sea = source("Hum");
        AudioSource& other = source("Beep");
        manager().playMusic(menu, 1.0f, persistent);
        manager().playMusic(other);
        // Within one scene the persistent flag makes no difference: new music stops the old either
        // way.
        EXPECT_FALSE(menu.isPlaying()) << "same scene, persistent " << persistent;
        // Puts the menu music back, as the scene change below needs it playing.
        manager().playMusic(menu, 1.0f, persistent);
        EXPECT_FALSE(other.isPlaying());
        EXPECT_TRUE(menu.isPlaying() && menu.loop());

        changeScene();
        EXPECT_TRUE(menu.isPlaying());
        // Both kinds play on through the load, but the manager keeps track of the persistent one
        // alone. When the next music starts, it therefore stops a persistent menu track and leaves
        // an untracked one playing beside it.
        EXPECT_EQ(manager().tracks(menu), persistent);
        manager().playMusic(sea);
        EXPECT_EQ(menu.isPlaying(), !persistent) << "next scene, persistent " << persistent;
        EXPECT_TRUE(sea.isPlaying());
        // 150 frames are 2.5 seconds, two and a half passes of the one-second clip.
        for (int i = 0; i < 150; ++i)  // well past the clip's length: it loops
            engine->frame(kDt);
        EXPECT_TRUE(sea.isPlaying());

        log.clear();
        manager().stopMusic(sea);
        // The second stop finds nothing to stop and must not log, so the list below holds a single
        // "Hum".
        manager().stopMusic(sea);
        EXPECT_FALSE(sea.isPlaying());
        EXPECT_EQ(log.details(EventKind::MusicStop), std::vector<std::string>{"Hum"});
    }
}

// A gain is the source's own volume times the global one for its kind: 0.5 * 0.5 = 0.25 for the
// effect, and 0.5 * 0.4 = 0.2 for the music once its volume is lowered.
TEST_F(SoundTest, VolumesScaleWhatThePlayerHears) {
    AudioSource& effect = source("Beep");
    AudioSource& music = source("Tune");
    effect.setVolume(0.5f);
    music.setVolume(0.5f);

    manager().setSoundVolume(0.5f);
    manager().playSound(effect);
    EXPECT_FLOAT_EQ(lastPlayGain(), 0.25f);
    manager().playMusic(music);
    EXPECT_FLOAT_EQ(lastPlayGain(), 0.5f);  // the effect volume leaves music alone
    manager().setMusicVolume(0.4f);         // and the music volume acts at once
    // Asks for the gain of the live voice, because the recorded play still holds the 0.5 it
    // started with.
    EXPECT_FLOAT_EQ(backend().voiceGain(backend().plays().back().voice), 0.2f);
    music.play();  // a source played directly answers to its own volume only
    EXPECT_FLOAT_EQ(lastPlayGain(), 0.5f);
}

TEST_F(SoundTest, VolumesHoldBetweenSilenceAndFull) {
    AudioSource& engineSound = source("Hum");
    // Values inside the range pass unchanged, so exact comparison is right. NaN compares false
    // with everything and can slip through a plain clamp; it has to end as silence.
    const std::pair<float, float> cases[] = {{-0.8f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},
                                             {1.0f, 1.0f},  {2.5f, 1.0f}, {NAN, 0.0f}};
    for (auto [given, held] : cases) {
        manager().setSoundVolume(given);
        manager().setMusicVolume(given);
        engineSound.setVolume(given);
        EXPECT_EQ(manager().soundVolume(), held) << given;
        EXPECT_EQ(manager().musicVolume(), held) << given;
        EXPECT_EQ(engineSound.volume(), held) << given;
    }
}

// The source starts itself from the scene file, without playSound or playMusic, so the gain is its
// authored 0.5 and no cue is logged.
TEST_F(SoundTest, AuthoredSourcePlaysOnAwakeAndStopsWithItsObject) {
    ASSERT_TRUE(engine->scenes().loadScene("Authored"));
    engine->frame(kDt);
    SceneObject* o = engine->scene().find("Engine");
    auto* hum = o->getComponent<AudioSource>();
    EXPECT_TRUE(hum->isPlaying());
    // A copy of the record, so its voice id stays at hand after the object is switched off and on.
    // The pitch check below expects that same voice to be in use again.
    auto play = backend().plays().back();
    EXPECT_FLOAT_EQ(play.gain, 0.5f);
    EXPECT_FLOAT_EQ(play.pitch, 1.5f);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(log.events().size(), 2u) << "only the load and the scene: direct play is no cue";

    o->setActive(false);
    EXPECT_FALSE(hum->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(hum->isPlaying());
    hum->setPitch(0.4f);
    EXPECT_FLOAT_EQ(backend().voicePitch(play.voice), 0.4f);

    engine->destroy(*o);
    // The voice is checked after a frame has run, not straight after the destroy call.
    engine->frame(kDt);
    EXPECT_FALSE(backend().hasVoice(play.voice));
}

TEST_F(SoundTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    SceneObject& o = engine->scene().create("Siren");
    auto& siren = o.addComponent<AudioSource>();
    // The second name would lead to the real Beep file if it were joined to the sounds folder as a
    // path, so it shows that such names are refused. The empty name means no clip was asked for,
    // and is not logged.
    for (const char* name : {"Absent", "../sounds/Beep", ""}) {
        log.clear();
        siren.setClip(name);
        EXPECT_FALSE(siren.hasClip()) << name;
        EXPECT_EQ(log.lines().size(), *name ? 1u : 0u) << name;
        if (*name) {
            EXPECT_NE(log.lines()[0].find("\"Siren\" has no clip"), std::string::npos)
                << log.lines()[0];
        }
        siren.play();
        manager().playMusic(siren);
        EXPECT_FALSE(siren.isPlaying()) << name;
        // The record is not cleared between passes, so this covers the earlier names too.
        EXPECT_TRUE(backend().plays().empty()) << name;
    }
}

// The factory belongs to the class and not to an engine, so it stays set until replaced. The
// fixture's own engine was made before this and is unaffected.
TEST_F(SoundTest, TheProgramChoosesTheBackend) {
    NullSoundBackend* made = nullptr;
    SoundManager::setBackendFactory([&] {
        auto b = std::make_unique<NullSoundBackend>();
        // Taken before ownership moves to the engine. The pointer is good for comparison while
        // that engine lives.
        made = b.get();
        return b;
    });
    {
        Engine withDevice;
        EXPECT_EQ(&withDevice.service<SoundManager>().backend(), made);
    }
    // A factory that yields null stands for a machine without a sound device: the manager falls
    // back to the silent backend and logs one line.
    SoundManager::setBackendFactory([] { return std::unique_ptr<SoundBackend>(); });
    {
        log.clear();
        Engine withoutDevice;
        EXPECT_NE(dynamic_cast<NullSoundBackend*>(&withoutDevice.service<SoundManager>().backend()),
                  nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Restores the default. Later fixtures cast their backend to NullSoundBackend, and the first
    // lambda holds a reference to a local of this test.
    SoundManager::setBackendFactory(nullptr);
}

}  // namespace
}  // namespace sw
