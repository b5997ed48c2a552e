// The window's pointers, on a virtual display: SDL's finger events become pointers of their own
// (1 and up, the same for a finger all the while it is down, in drawable pixels from the
// bottom-left), the mouse SDL makes up from a touch is dropped so that a finger is not also the
// mouse, and the mouse wheel comes in notches.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/desktop/window.h"
#include "program_runner.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define SEAWARD_LSAN 1
#endif
#endif

namespace sw::app {
namespace {

class WindowFingers : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        display_ = test::VirtualDisplay::start(640, 480, why);
        if (!display_)
            GTEST_SKIP() << "no display server can be started here: " << why;
        setenv("DISPLAY", display_->name().c_str(), 1);
#ifdef SEAWARD_LSAN
        // What the system's display libraries keep for the process's life (D-Bus, X11 modules
        // SDL loads and unloads) is not ours to free.
        __lsan_disable();
#endif
        std::string error;
        window_ = Window::open("fingers", 400, 200, false, false, Window::Context::Egl, error);
        if (!window_)
            GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override {
        window_.reset();
        unsetenv("DISPLAY");
#ifdef SEAWARD_LSAN
        if (display_)
            __lsan_enable();
#endif
    }

    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    std::vector<WindowEvent> pointerEvents() {
        std::vector<WindowEvent> out;
        WindowEvent e;
        while (window_->poll(e))
            if (e.kind != WindowEvent::Kind::Resized && e.kind != WindowEvent::Kind::FocusLost)
                out.push_back(e);
        return out;
    }

    std::unique_ptr<test::VirtualDisplay> display_;
    std::unique_ptr<Window> window_;
};

TEST_F(WindowFingers, EachFingerIsAPointerOfItsOwnAndNotAlsoTheMouse) {
    pointerEvents();  // what the window said as it opened
    const float w = static_cast<float>(window_->drawableWidth());
    const float h = static_cast<float>(window_->drawableHeight());

    finger(SDL_FINGERDOWN, 70, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 90, 0.75f, 0.5f);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&mouse);
    finger(SDL_FINGERMOTION, 70, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 70, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 80, 0.1f, 0.9f);    // takes the slot the first finger left
    finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);  // never went down: nothing
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);

    using Kind = WindowEvent::Kind;
    struct Expected {
        Kind kind;
        int pointer;
        float x, y;
    };
    const Expected expected[] = {
        {Kind::PointerDown, 1, 0.25f * w, 0.75f * h}, {Kind::PointerDown, 2, 0.75f * w, 0.5f * h},
        {Kind::PointerMove, 1, 0.5f * w, 0.75f * h},  {Kind::PointerUp, 1, 0.5f * w, 0.75f * h},
        {Kind::PointerDown, 1, 0.1f * w, 0.1f * h},
    };
    std::vector<WindowEvent> got = pointerEvents();
    ASSERT_EQ(got.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_EQ(got[i].pointer, expected[i].pointer);
        EXPECT_NEAR(got[i].position.x, expected[i].x, 0.01f);
        EXPECT_NEAR(got[i].position.y, expected[i].y, 0.01f);
    }
    EXPECT_EQ(got.back().kind, Kind::Scroll);
    EXPECT_EQ(got.back().value, -2.0f);
}

}  // namespace
}  // namespace sw::app
