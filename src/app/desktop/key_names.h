// The names the keyboard service uses for the keys of SDL's keyboard: lower case, as the game
// asks for them ("w", "space", "return", "escape", "left", "left shift", "f1").
#pragma once

#include <string>

namespace sw::app {

// The name of an SDL key code; empty for a key the game has no name for.
std::string keyName(int sdlKeycode);

}  // namespace sw::app
