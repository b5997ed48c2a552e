// The program's window over SDL2: an OpenGL ES 3.0 context with vertical sync, full screen on
// demand, and SDL's events turned into plain ones (keys by name, the mouse and each finger as
// pointers in drawable pixels from the bottom-left, the mouse wheel in notches, game controllers
// folded into the keys a player would press, their left stick also as the named axes). No SDL type
// is visible here.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace sw::app {

struct WindowEvent {
    enum class Kind {
        None,
        Quit,
        Resized,      // the drawable size changed
        FocusLost,    // keys and buttons held now will never report their release
        Key,          // `key` went down or up (repeats are dropped)
        PointerDown,  // the left button (`pointer` 0) or a finger (1 and up) at `position`
        PointerMove,
        PointerUp,
        Scroll,  // the mouse wheel turned `value` notches, positive away from the player
        Axis,    // the named axis `key` ("Horizontal", "Vertical") now reads `value`
    };
    Kind kind = Kind::None;
    std::string key;
    bool down = false;
    float value = 0.0f;   // axes: −1 … 1
    Vec2 position{0.0f};  // drawable pixels from the bottom-left
    // The mouse is 0; a finger is 1 + the slot it took when it went down, kept until it lifts.
    int pointer = 0;
};

class Window {
public:
    // Where the GL ES context comes from: the platform's own GL (GLX on X11, where it can make GL
    // ES contexts; SDL turns to EGL elsewhere) or EGL always. SDL's environment variables
    // (SDL_VIDEO_X11_FORCE_EGL) still have the last word.
    enum class Context { Native, Egl };

    // Opens the window with its context current. Null, with `error` saying why, when there is no
    // display or no GL ES 3.0.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        bool fullscreen, bool vsync, Context context,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The next pending event; false when there is none.
    bool poll(WindowEvent& event);
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window's size in window points, as a player sets it; setting it leaves full screen alone.
    int width() const;
    int height() const;
    void setSize(int width, int height);
    // Pixels of the framebuffer (more than the window's size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void swap();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw::app
