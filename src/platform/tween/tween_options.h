// The table of named options a path movement takes, as game code writes it:
//
//   sw::moveAlongPath(object, {{"path", points}, {"time", 10.0f}, {"orienttopath", true},
//                              {"looktime", 0.6f}, {"easetype", "linear"}, {"looptype", "loop"}});
//
// and the settings read from it. Names are matched exactly; an unknown name or a value of the
// wrong kind is logged and left out, so that a typo shows up without stopping the movement.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace sw {

// One option value: a flag, a number, a word, or a list of points. Scene objects given as
// points are read for their world positions when the value is made.
class TweenValue {
public:
    TweenValue(bool flag) : value_(flag) {}
    TweenValue(int number) : value_(static_cast<double>(number)) {}
    TweenValue(float number) : value_(static_cast<double>(number)) {}
    TweenValue(double number) : value_(number) {}
    TweenValue(const char* word) : value_(std::string(word)) {}
    TweenValue(std::string word) : value_(std::move(word)) {}
    TweenValue(std::vector<Vec3> points) : value_(Points{std::move(points), 0}) {}
    TweenValue(const std::vector<Ref<SceneObject>>& objects);
    TweenValue(const std::vector<SceneObject*>& objects);

    const bool* flag() const { return std::get_if<bool>(&value_); }
    const double* number() const { return std::get_if<double>(&value_); }
    const std::string* word() const { return std::get_if<std::string>(&value_); }
    // The points, or null when the value is not a list of points.
    const std::vector<Vec3>* points() const;
    // Entries of an object list that were empty or destroyed (left out of points()).
    int missingPoints() const;
    // "a flag", "a number", "a word" or "a list of points", for log lines.
    std::string_view kindName() const;

private:
    struct Points {
        std::vector<Vec3> positions;
        int missing;
    };
    std::variant<bool, double, std::string, Points> value_;
};

struct TweenOption {
    std::string name;
    TweenValue value;
};

using TweenOptions = std::vector<TweenOption>;

enum class EaseType { Linear };
enum class LoopType { None, Loop };

// What a path movement does, read from its options. Defaults are what an option left out means.
struct PathMove {
    std::vector<Vec3> path;     // "path": the points to pass through, in order (two or more)
    float time = 1.0f;          // "time": seconds for one pass from the first point to the last
    bool orientToPath = false;  // "orienttopath": turn to face the direction of travel
    float lookTime = 0.0f;      // "looktime": how slowly that turn follows (0: at once)
    EaseType ease = EaseType::Linear;  // "easetype": "linear"
    LoopType loop = LoopType::None;    // "looptype": "none" or "loop"
};

// Reads the options into `out`, logging every unknown name and every bad value (`who` names the
// object on the log lines). False, with a log line, when no movement can be made from them: no
// usable path of two or more points, or a time that is not above 0.
bool readPathMove(const TweenOptions& options, PathMove& out, std::string_view who);

}  // namespace sw
