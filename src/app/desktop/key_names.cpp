/*
 * Turns an SDL key code into the game's name for the key. A fixed table answers first, for space
 * and the keys that have no visible character; the codes from 33 to 126 then become their own
 * character in lower case. A code that fits neither gives an empty string.
 */
#include "app/desktop/key_names.h"

#include <SDL.h>

#include <map>

namespace sw::app {

std::string keyName(int sdlKeycode) {
    static const std::map<int, std::string> named = {
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_BACKSPACE, "backspace"},
        {SDLK_TAB, "tab"},
        {SDLK_DELETE, "delete"},
        {SDLK_INSERT, "insert"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "page up"},
        {SDLK_PAGEDOWN, "page down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"},
        {SDLK_LCTRL, "left ctrl"},
        {SDLK_RCTRL, "right ctrl"},
        {SDLK_LALT, "left alt"},
        {SDLK_RALT, "right alt"},
        {SDLK_F1, "f1"},
        {SDLK_F2, "f2"},
        {SDLK_F3, "f3"},
        {SDLK_F4, "f4"},
        {SDLK_F5, "f5"},
        {SDLK_F6, "f6"},
        {SDLK_F7, "f7"},
        {SDLK_F8, "f8"},
        {SDLK_F9, "f9"},
        {SDLK_F10, "f10"},
        {SDLK_F11, "f11"},
        {SDLK_F12, "f12"},
    };
    auto it = named.find(sdlKeycode);
    if (it != named.end())
        return it->second;
    // Printable keys carry their character as their code.
    if (sdlKeycode > ' ' && sdlKeycode < 127) {
        // The range check above makes this narrowing lossless. Capitals fold to lower case, so 'W'
        // (87) gives the same "w" as 119.
        char c = static_cast<char>(sdlKeycode);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        return std::string(1, c);
    }
    // The window's event translation drops a key whose name is empty.
    return {};
}

}  // namespace sw::app
