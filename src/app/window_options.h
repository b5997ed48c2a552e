// What the command line tells the program with a window, and the seam through which the program
// hands it the window: the command line itself links no window code, so that its tests and the
// headless runner build without a display library.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "app/headless.h"

namespace sw::app {

struct WindowOptions {
    // The scene, the frame or time limit, the seed, the store, the input script and the trace;
    // frames run at the real frame time, never at a fixed one.
    HeadlessOptions run;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Whether the command line named the size or full screen: then the window is as it says, not
    // as the player last left it.
    bool sizeGiven = false;
    // The 3D scene's resolution as a share of the window's (0.25 … 1); the HUD is always sharp.
    float renderScale = 1.0f;
    // Whether the command line named the render scale: then it holds, whatever the graphics
    // quality setting says.
    bool renderScaleGiven = false;
    // Written after the last frame (the one that --frames or --seconds names, else the first).
    std::optional<std::filesystem::path> screenshot;
    // Runs this many frames as fast as they go, then prints the frame rate and where time went.
    long long benchFrames = -1;
    // With benchFrames: the drawing's time is also told pass by pass, each waited for.
    bool benchPasses = false;
    // Prints the game's diagnostic log lines too; without it the window prints only what a player
    // should see (warnings, the settings store's troubles).
    bool verbose = false;
};

// Exit status as the headless runner's, and 4 when no window can be opened.
using WindowRunner =
    std::function<int(const WindowOptions& options, std::ostream& out, std::ostream& err)>;

// The program installs its window here before running the command line; without one the game
// runs headless in real time.
void setWindowRunner(WindowRunner runner);

}  // namespace sw::app
