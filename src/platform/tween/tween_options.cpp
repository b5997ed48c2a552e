/*
 * Turns a table of named options into the settings of a path movement. Each value carries its kind
 * in a variant, and readPathMove() walks the table once, asking each value for the kind its name
 * needs. A refused value is logged and leaves its setting as it was. Only after the whole table is
 * read are path and time checked, so their order in it does not matter.
 */
#include "platform/tween/tween_options.h"

#include <cmath>

#include "platform/core/log.h"

namespace sw {

// Positions are copied here, so objects that move later do not change the path. Empty references
// are counted instead of stored, which lets readPathMove() refuse the list.
TweenValue::TweenValue(const std::vector<Ref<SceneObject>>& objects) : value_(Points{{}, 0}) {
    auto& p = std::get<Points>(value_);
    for (const auto& ref : objects) {
        if (SceneObject* o = ref.get())
            p.positions.push_back(o->transform().position());
        else
            ++p.missing;
    }
}

TweenValue::TweenValue(const std::vector<SceneObject*>& objects) : value_(Points{{}, 0}) {
    auto& p = std::get<Points>(value_);
    for (SceneObject* o : objects) {
        if (o)
            p.positions.push_back(o->transform().position());
        else
            ++p.missing;
    }
}

const std::vector<Vec3>* TweenValue::points() const {
    const auto* p = std::get_if<Points>(&value_);
    return p ? &p->positions : nullptr;
}

int TweenValue::missingPoints() const {
    const auto* p = std::get_if<Points>(&value_);
    return p ? p->missing : 0;
}

// The cases follow the order of the variant's alternatives: bool, double, string, Points.
// Reordering those means reordering these.
std::string_view TweenValue::kindName() const {
    switch (value_.index()) {
        case 0:
            return "a flag";
        case 1:
            return "a number";
        case 2:
            return "a word";
        default:
            return "a list of points";
    }
}

namespace {

class OptionReader {
public:
    explicit OptionReader(std::string_view who) : who_(who) {}

    void complain(const std::string& problem) const {
        Log::line("Path movement of \"" + std::string(who_) + "\": " + problem);
    }
    void wrongKind(const TweenOption& o, std::string_view wanted) const {
        complain("option \"" + o.name + "\" needs " + std::string(wanted) + ", got " +
                 std::string(o.value.kindName()) + "; left out");
    }
    // `out` is written only on success, so a default or an earlier value survives a bad one. NaN
    // and infinity are refused along with the wrong kinds.
    bool readNumber(const TweenOption& o, float& out) const {
        const double* n = o.value.number();
        if (!n || !std::isfinite(*n)) {
            wrongKind(o, "a finite number");
            return false;
        }
        out = static_cast<float>(*n);
        return true;
    }
    bool readFlag(const TweenOption& o, bool& out) const {
        const bool* f = o.value.flag();
        if (!f) {
            wrongKind(o, "a flag");
            return false;
        }
        out = *f;
        return true;
    }
    const std::string* readWord(const TweenOption& o) const {
        const std::string* w = o.value.word();
        if (!w)
            wrongKind(o, "a word");
        return w;
    }

private:
    // A view, not a copy: the caller's text must outlive the reader.
    std::string_view who_;
};

}  // namespace

bool readPathMove(const TweenOptions& options, PathMove& out, std::string_view who) {
    OptionReader r(who);
    bool pathGiven = false;
    // When a name appears twice, the last usable value wins: times of 2 and then 5 give 5, but 2
    // followed by a word keeps 2.
    for (const TweenOption& o : options) {
        if (o.name == "path") {
            const std::vector<Vec3>* points = o.value.points();
            if (!points) {
                r.wrongKind(o, "a list of points");
            } else if (o.value.missingPoints() > 0) {
                // One missing entry refuses the whole list: five objects with one destroyed do not
                // become a four-point path.
                r.complain(std::to_string(o.value.missingPoints()) +
                           " point(s) of \"path\" are missing");
            } else {
                out.path = *points;
                pathGiven = true;
            }
        } else if (o.name == "time") {
            r.readNumber(o, out.time);
        } else if (o.name == "orienttopath") {
            r.readFlag(o, out.orientToPath);
        } else if (o.name == "looktime") {
            float v = 0.0f;
            if (r.readNumber(o, v)) {
                if (v < 0.0f)
                    r.complain("\"looktime\" below 0 taken as 0");
                out.lookTime = v < 0.0f ? 0.0f : v;
            }
        } else if (o.name == "easetype") {
            if (const std::string* w = r.readWord(o)) {
                if (*w == "linear")
                    out.ease = EaseType::Linear;
                else
                    r.complain("unknown \"easetype\" \"" + *w + "\"; linear used");
            }
        } else if (o.name == "looptype") {
            if (const std::string* w = r.readWord(o)) {
                if (*w == "none")
                    out.loop = LoopType::None;
                else if (*w == "loop")
                    out.loop = LoopType::Loop;
                else
                    r.complain("unknown \"looptype\" \"" + *w + "\"; left out");
            }
        } else {
            r.complain("unknown option \"" + o.name + "\" left out");
        }
    }
    // A list of one point passes the kind check above and is stopped here. On this and the next
    // failure `out` may already hold some of the options.
    if (!pathGiven || out.path.size() < 2) {
        r.complain("needs a \"path\" of two or more points; not started");
        return false;
    }
    // Written as a negation so that a NaN already in `out.time` fails too. With no usable "time"
    // option, the value `out` came with is what gets tested.
    if (!(out.time > 0.0f)) {
        r.complain("needs a \"time\" above 0; not started");
        return false;
    }
    return true;
}

}  // namespace sw
