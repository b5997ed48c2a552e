// The window's settings as the player sets them: full screen, graphics quality, the frame-rate
// counter and the window's size, kept in the settings store under keys of their own. A settings
// page writes them; the desktop program reads them every frame and acts on them, while headless
// runs store and read them the same and nothing acts on them. The desktop program also says here
// whether quitting makes sense (a window has a way out; a headless run has nothing to quit), and
// hears a player's request to quit.
#pragma once

#include <string_view>

#include "platform/core/engine_service.h"

namespace sw {

class Engine;

enum class GraphicsQuality {
    Auto = 0,  // the render scale that holds the frame rate
    Low = 1,
    Medium = 2,
    High = 3,
};

// The 3D render scale of a fixed quality; Auto has none of its own and gives 1.
float renderScaleFor(GraphicsQuality quality);
std::string_view qualityLabel(GraphicsQuality quality);

class DisplaySettings : public EngineService {
public:
    explicit DisplaySettings(Engine& engine) : engine_(engine) {}

    bool fullscreen() const;
    void setFullscreen(bool on);
    // A stored value out of range reads as Auto.
    GraphicsQuality quality() const;
    void setQuality(GraphicsQuality quality);
    bool showFps() const;
    void setShowFps(bool on);
    // The window's size as last left; 0 when never stored.
    int windowWidth() const;
    int windowHeight() const;
    // Sizes that are not positive are not stored.
    void setWindowSize(int width, int height);

    bool quitAvailable() const { return quitAvailable_; }
    void setQuitAvailable(bool available) { quitAvailable_ = available; }
    // Ignored where quitting is not available.
    void requestQuit() { quitRequested_ = quitAvailable_; }
    bool quitRequested() const { return quitRequested_; }

private:
    Engine& engine_;
    bool quitAvailable_ = false;
    bool quitRequested_ = false;
};

}  // namespace sw
