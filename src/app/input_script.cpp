/*
 * Turns script text into a list of input events in time order, or into an error and no events.
 * Each line is split at white space, its verb decides how many words it needs, and the strict
 * number readers check the numbers. The first bad line ends the parse, so a caller gets a whole
 * script or none. Reading from disk adds its own checks for a folder or a file that will not open,
 * then hands the text to the same parser.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/quote.h"

namespace sw::app {

namespace {

// The whole word must be one finite number: for "1.5s" p stops at the "s", short of end, and "inf"
// and "nan", which from_chars reads, fail the last test.
bool parseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool parseFloat(const std::string& word, float& out) {
    double d = 0.0;
    if (!parseNumber(word, d))
        return false;
    out = static_cast<float>(d);
    return true;
}

// Read as an int, so "1.0" is refused at its dot; "-1" and "11" read well and then fail the range.
bool parsePointer(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && out >= 0 && out <= InputEvent::kMostPointer;
}

}  // namespace

InputScript parseInputScript(const std::string& text, const std::string& label) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Drops the events already read, so that an error never comes with half a script.
    auto refuse = [&](const std::string& problem) {
        script.events.clear();
        script.error = label + ":" + std::to_string(number) + ": " + problem;
        return script;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // The empty test comes first because a blank line has no w[0]; a word read by >> has at
        // least one character.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w.size() < 2)
            return refuse("expected \"<time> <verb> ...\"");
        InputEvent e;
        if (!parseNumber(w[0], e.time) || e.time < 0.0)
            return refuse("bad time " + sw::quoted(w[0]));
        const std::string& verb = w[1];
        if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up") {
            // The count is tested before w[2] and w[3] are read. Without a fifth word the pointer
            // stays 0.
            if ((w.size() != 4 && w.size() != 5) || !parseFloat(w[2], e.x) ||
                !parseFloat(w[3], e.y))
                return refuse(verb + " needs two numbers and maybe a finger: <x> <y> [<finger>]");
            if (w.size() == 5 && !parsePointer(w[4], e.pointer))
                return refuse(verb + " needs a finger from 0 to " +
                              std::to_string(InputEvent::kMostPointer) + ", not " +
                              sw::quoted(w[4]));
            e.verb = verb == "touch-down"   ? InputEvent::Verb::TouchDown
                     : verb == "touch-move" ? InputEvent::Verb::TouchMove
                                            : InputEvent::Verb::TouchUp;
        } else if (verb == "press") {
            if (w.size() != 3)
                return refuse("press needs one object path");
            e.verb = InputEvent::Verb::Press;
            // The path is a single word: one with a space in it makes w.size() 4 and is refused
            // above.
            e.target = w[2];
        } else if (verb == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return refuse("key needs a name and down or up");
            e.verb = InputEvent::Verb::Key;
            e.target = w[2];
            e.down = w[3] == "down";
        } else if (verb == "slider") {
            if (w.size() != 4 || !parseFloat(w[3], e.value))
                return refuse("slider needs an object path and a number");
            e.verb = InputEvent::Verb::Slider;
            e.target = w[2];
        } else if (verb == "scroll") {
            if (w.size() != 3 || !parseFloat(w[2], e.value))
                return refuse("scroll needs a number of notches");
            e.verb = InputEvent::Verb::Scroll;
        } else {
            return refuse("unknown verb " + sw::quoted(verb));
        }
        script.events.push_back(std::move(e));
    }
    // Lines may stand in any order in the text, but ScriptPlayer stops at the first event still to
    // come, so the list must be sorted. A stable sort keeps a touch-down before the touch-up
    // written after it with the same time.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return script;
}

InputScript readInputScript(const std::filesystem::path& file) {
    const std::string name = sw::quoted(file.string());
    InputScript s;
    // A folder opens like a file and reads as nothing, which would play as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        s.error = name + ": cannot be read: it is a folder";
        return s;
    }
    std::ifstream in(file);
    if (!in) {
        s.error = name + ": cannot be read";
        return s;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseInputScript(ss.str(), name);
}

}  // namespace sw::app
