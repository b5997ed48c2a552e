// SDL's keys under the names the game asks the keyboard service for.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/key_names.h"

namespace sw::app {
namespace {

TEST(KeyNames, AreTheGamesLowerCaseNames) {
    const std::pair<int, const char*> cases[] = {
        {SDLK_w, "w"},
        {SDLK_a, "a"},
        {SDLK_s, "s"},
        {SDLK_d, "d"},
        {SDLK_c, "c"},
        {SDLK_h, "h"},
        {SDLK_p, "p"},
        {SDLK_1, "1"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_F11, "f11"},
        {SDLK_F12, "f12"},
        {SDLK_MINUS, "-"},
    };
    for (auto [code, name] : cases)
        EXPECT_EQ(keyName(code), name) << code;
    // Keys the game has no name for are dropped, not passed on under a made-up one.
    for (int code : {0, int(SDLK_CAPSLOCK), int(SDLK_PRINTSCREEN), int(SDLK_AUDIOPLAY), 0x4000FFFF})
        EXPECT_EQ(keyName(code), "") << code;
}

}  // namespace
}  // namespace sw::app
