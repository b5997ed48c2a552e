// Timed scripts of player input, one event a line:
//   <t> touch-down|touch-move|touch-up <x> <y> [<finger>]
//   <t> press <object path>
//   <t> key <name> down|up
//   <t> slider <object path> <value>
//   <t> scroll <dy>
// A touch's <finger> is its pointer, 0 (the mouse's, the default) to 10, so that two fingers can
// hold two controls at once. A scroll is the mouse wheel's notches, positive away from the
// player. <t> is seconds on the run's clock, from the start of the run and going on while the game
// is paused (frames times the frame time when headless); blank lines and lines starting with '#'
// are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw::app {

struct InputEvent {
    enum class Verb { TouchDown, TouchMove, TouchUp, Press, Key, Slider, Scroll };
    static constexpr int kMostPointer = 10;
    double time = 0.0;
    Verb verb = Verb::Key;
    float x = 0.0f, y = 0.0f;  // touches: screen pixels from the bottom-left
    int pointer = 0;           // touches
    std::string target;        // press, slider: object path; key: key name
    bool down = false;         // key
    float value = 0.0f;        // slider; scroll: notches
};

struct InputScript {
    std::vector<InputEvent> events;  // in time order; equal times keep the file's order
    std::string error;               // "<label>:<line>: <problem>" when the script is refused
};

// `label` names the script in errors as it is given; text from the script is quoted there.
InputScript parseInputScript(const std::string& text, const std::string& label);
// Errors name the file quoted, so that no file name can break the line.
InputScript readInputScript(const std::filesystem::path& file);

}  // namespace sw::app
