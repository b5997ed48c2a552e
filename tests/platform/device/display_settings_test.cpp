// The window's settings: each is kept in the store under its own key and read back from there, a
// stored quality out of range reads as Auto, and quitting is heard only where it is available.
#include "platform/device/display_settings.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/engine.h"

namespace sw {
namespace {

// Exercises the display settings service of a fresh engine together with that engine's settings
// store. Tests write through one side and read through the other, which shows that the store holds
// the values and the service interprets them. The scale and label lookups and the quit request are
// checked alongside.
class DisplaySettingsTest : public ::testing::Test {
protected:
    DisplaySettings& display() { return engine.service<DisplaySettings>(); }
    SettingsStore& store() { return engine.store(); }
    Engine engine;
};

TEST_F(DisplaySettingsTest, NothingStoredReadsAsTheDefaults) {
    EXPECT_FALSE(display().fullscreen());
    EXPECT_EQ(display().quality(), GraphicsQuality::Auto);
    EXPECT_FALSE(display().showFps());
    EXPECT_EQ(display().windowWidth(), 0);
    EXPECT_EQ(display().windowHeight(), 0);
}

TEST_F(DisplaySettingsTest, EachSettingIsStoredUnderItsOwnKeyAndReadBack) {
    display().setFullscreen(true);
    display().setQuality(GraphicsQuality::Medium);
    display().setShowFps(true);
    display().setWindowSize(1600, 900);
    EXPECT_EQ(store().getInt("Fullscreen"), 1);
    // Qualities are stored as numbers, Medium as 2 and Low as 1, so renumbering them would change
    // what existing stores mean.
    EXPECT_EQ(store().getInt("GraphicsQuality"), 2);
    EXPECT_EQ(store().getInt("ShowFps"), 1);
    EXPECT_EQ(store().getInt("WindowWidth"), 1600);
    EXPECT_EQ(store().getInt("WindowHeight"), 900);

    // Read from the store, not remembered: a value stored elsewhere is what they say.
    store().setInt("Fullscreen", 0);
    store().setInt("GraphicsQuality", 1);
    store().setInt("ShowFps", 0);
    EXPECT_FALSE(display().fullscreen());
    EXPECT_EQ(display().quality(), GraphicsQuality::Low);
    EXPECT_FALSE(display().showFps());
}

TEST_F(DisplaySettingsTest, AStoredQualityOutOfRangeReadsAsAuto) {
    // Covers both sides of the accepted range; such a number must not come back as a quality that
    // has no meaning.
    for (int stored : {-1, 4, 1000}) {
        store().setInt("GraphicsQuality", stored);
        EXPECT_EQ(display().quality(), GraphicsQuality::Auto) << stored;
    }
}

TEST_F(DisplaySettingsTest, AWindowSizeThatIsNotPositiveIsNotStored) {
    // A good size goes in first, so that a refused one can be told from nothing stored, which
    // reads as 0.
    display().setWindowSize(1280, 720);
    // One bad side refuses the pair: 0 x 600 must not store the valid 600 either, leaving 1280 x
    // 720. The first element spells out std::pair because the braced ones after it take their type
    // from it.
    for (auto [w, h] : {std::pair{0, 600}, {800, 0}, {-5, 600}, {800, -1}}) {
        display().setWindowSize(w, h);
        EXPECT_EQ(display().windowWidth(), 1280) << w << " x " << h;
        EXPECT_EQ(display().windowHeight(), 720) << w << " x " << h;
    }
}

TEST_F(DisplaySettingsTest, EachFixedQualityHasItsScaleAndLabel) {
    struct Case {
        GraphicsQuality quality;
        float scale;
        const char* label;
    };
    const Case cases[] = {{GraphicsQuality::Auto, 1.0f, "Auto"},
                          {GraphicsQuality::Low, 0.5f, "Low"},
                          {GraphicsQuality::Medium, 0.75f, "Medium"},
                          {GraphicsQuality::High, 1.0f, "High"}};
    for (const Case& c : cases) {
        // Exact comparison works here because 0.5, 0.75 and 1.0 have exact float values.
        EXPECT_EQ(renderScaleFor(c.quality), c.scale) << c.label;
        EXPECT_EQ(qualityLabel(c.quality), c.label);
    }
}

TEST_F(DisplaySettingsTest, AQuitIsHeardOnlyWhereQuittingIsAvailable) {
    // Asked before quitting is available, the request is dropped and not reported.
    display().requestQuit();
    EXPECT_FALSE(display().quitRequested());
    display().setQuitAvailable(true);
    display().requestQuit();
    EXPECT_TRUE(display().quitRequested());
}

}  // namespace
}  // namespace sw
