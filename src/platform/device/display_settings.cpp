/*
 * Each getter asks the engine's settings store under a fixed key and each setter writes straight
 * to it, so no copy is kept here that could fall out of step. Switches are stored as 1 or 0, the
 * quality as its enum number. The two free functions turn a quality into a render scale or a label
 * without touching the store.
 */
#include "platform/device/display_settings.h"

#include "platform/core/engine.h"

namespace sw {

namespace {
// Saved settings are found under these names, so renaming one leaves the value stored under the
// old name unread.
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kQuality = "GraphicsQuality";
constexpr const char* kShowFps = "ShowFps";
constexpr const char* kWindowWidth = "WindowWidth";
constexpr const char* kWindowHeight = "WindowHeight";
}  // namespace

float renderScaleFor(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return 0.5f;
        case GraphicsQuality::Medium:
            return 0.75f;
        case GraphicsQuality::Auto:
        case GraphicsQuality::High:
            break;
    }
    return 1.0f;
}

std::string_view qualityLabel(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "Low";
        case GraphicsQuality::Medium:
            return "Medium";
        case GraphicsQuality::High:
            return "High";
        case GraphicsQuality::Auto:
            break;
    }
    return "Auto";
}

bool DisplaySettings::fullscreen() const {
    return engine_.store().getInt(kFullscreen) != 0;
}

void DisplaySettings::setFullscreen(bool on) {
    engine_.store().setInt(kFullscreen, on ? 1 : 0);
}

GraphicsQuality DisplaySettings::quality() const {
    const int stored = engine_.store().getInt(kQuality);
    // The range is checked before the cast: a stored 3 reads as High, while 4 or -1 reads as Auto.
    // High has to stay the last enumerator for this test to hold.
    if (stored < 0 || stored > static_cast<int>(GraphicsQuality::High))
        return GraphicsQuality::Auto;
    return static_cast<GraphicsQuality>(stored);
}

void DisplaySettings::setQuality(GraphicsQuality quality) {
    engine_.store().setInt(kQuality, static_cast<int>(quality));
}

bool DisplaySettings::showFps() const {
    return engine_.store().getInt(kShowFps) != 0;
}

void DisplaySettings::setShowFps(bool on) {
    engine_.store().setInt(kShowFps, on ? 1 : 0);
}

int DisplaySettings::windowWidth() const {
    return engine_.store().getInt(kWindowWidth);
}

int DisplaySettings::windowHeight() const {
    return engine_.store().getInt(kWindowHeight);
}

void DisplaySettings::setWindowSize(int width, int height) {
    // One bad side rejects the pair: 0 by 600 leaves both stored numbers alone.
    if (width <= 0 || height <= 0)
        return;
    SettingsStore& s = engine_.store();
    // Unchanged sizes are not written again, so a still window costs the store nothing.
    if (s.getInt(kWindowWidth) != width)
        s.setInt(kWindowWidth, width);
    if (s.getInt(kWindowHeight) != height)
        s.setInt(kWindowHeight, height);
}

}  // namespace sw
