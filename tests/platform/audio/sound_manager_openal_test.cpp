// The sound manager over the sound device, opened with the device library's output-less driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// The factory is shared by the whole process, so both ways out of the test reset it; later tests
// would otherwise get this backend too.
TEST(SoundManagerOnDevice, PlaysMusicThroughTheInstalledBackend) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    SoundManager::setBackendFactory([] { return OpenAlSoundBackend::open(); });
    fs::path dir = fs::temp_directory_path() / ("seaward-device-" + std::to_string(getpid()));
    fs::create_directories(dir / "sounds");
    std::string error;
    // One second of sound, so the tone is still playing after the single frame below.
    ASSERT_TRUE(writeWavFile((dir / "sounds/Tone.wav").string(),
                             WavData{22050, 1, std::vector<std::int16_t>(22050, 800)}, error));
    {
        // The inner scope destroys the engine before the factory is reset and its asset directory
        // removed.
        EngineOptions o;
        o.assets.addRoot(dir);
        Engine engine(std::move(o));
        SoundManager& sound = engine.service<SoundManager>();
        // The manager may hold a different backend if the device could not be opened, so the
        // actual type decides whether the test can go on.
        if (!dynamic_cast<OpenAlSoundBackend*>(&sound.backend())) {
            // The skip returns from the test at once, so the cleanup has to come before it.
            SoundManager::setBackendFactory(nullptr);
            fs::remove_all(dir);
            GTEST_SKIP() << "no OpenAL device even with the null driver";
        }
        auto& tone = engine.scene().create("Tone").addComponent<AudioSource>();
        // The bare name resolves to sounds/Tone.wav under the asset root.
        tone.setClip("Tone");
        ASSERT_TRUE(tone.hasClip());
        sound.playMusic(tone);
        engine.frame(1.0f / 60.0f);
        EXPECT_TRUE(tone.isPlaying());
        sound.stopMusic(tone);
        EXPECT_FALSE(tone.isPlaying());
    }
    SoundManager::setBackendFactory(nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sw
