// The program with a window: the game's scenes drawn by the GL ES renderer, played with mouse,
// keyboard or controller, heard through the sound device, at the real frame time.
#pragma once

#include <ostream>

#include "app/window_options.h"

namespace sw::app {

// Exit status: 0 done, 2 bad input script, 3 the scene cannot be loaded, 4 no window or no
// renderer, 5 the screenshot cannot be written.
int runDesktop(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sw::app
