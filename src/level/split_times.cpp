/*
 * Watches the rules' checkpoint count after each frame's updates and, when it rises, compares the
 * attempt's time with the best run's split for that checkpoint. splitLook() turns the difference
 * into text and colour, show() puts it on the panel, and a timer in lateUpdate() takes it down
 * again.
 */
#include "level/split_times.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/collision_detection_script.h"
#include "level/ghost_race.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "replay/pose_track.h"

namespace game {

namespace {

constexpr sw::Vec4 kAhead{0.35f, 0.95f, 0.45f, 1.0f};
constexpr sw::Vec4 kBehind{1.0f, 0.38f, 0.32f, 1.0f};
constexpr sw::Vec4 kLevel{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

SplitLook splitLook(float behind) {
    // Text and colour both come from the rounded tenths, so they cannot disagree: -1.34 gives -13
    // and "-1.3 s", while 0.04 gives 0 and a white "0.0 s". A difference that is not finite counts
    // as level.
    const long tenths = std::isfinite(behind) ? std::lround(static_cast<double>(behind) * 10.0) : 0;
    char text[32];
    // The sign is written separately because integer division drops it: -3 / 10 is 0, yet -0.3
    // must keep its minus.
    std::snprintf(text, sizeof text, "%s%ld.%ld s",
                  tenths < 0   ? "-"
                  : tenths > 0 ? "+"
                               : "",
                  std::labs(tenths) / 10, std::labs(tenths) % 10);
    return {text, tenths < 0 ? kAhead : tenths > 0 ? kBehind : kLevel};
}

void SplitTimes::show(const SplitLook* look) {
    if (sw::Text* t = SplitText.get()) {
        t->setText(look ? look->text : "");
        t->setColor(look ? look->color : kLevel);
    }
    if (sw::SceneObject* panel = SplitPanel.get())
        panel->setActive(look != nullptr);
}

void SplitTimes::start() {
    show(nullptr);
}

// The rules count a checkpoint in the physics step and the countdown takes the frame's time in
// its frame update, so after the updates the attempt's time is the one its run was recorded on.
void SplitTimes::lateUpdate() {
    if (shownFor_ >= 0.0f) {
        shownFor_ += engine().time().deltaTime();
        if (shownFor_ >= showSeconds) {
            shownFor_ = -1.0f;
            show(nullptr);
        }
    }
    const CollisionDetectionScript* rules = CollisionDetectionScript::Instance();
    const int passed = rules ? rules->radarCount : 0;
    if (passed <= passed_)
        return;
    // Noted before the tests below, so a checkpoint without a split to compare is passed over for
    // good, not retried every frame.
    passed_ = passed;
    const GhostRace* race = object().getComponent<GhostRace>();
    const replay::PoseTrack* best = race ? race->best() : nullptr;
    const IngameHandler* handler = IngameHandler::Instance();
    if (!best || !handler || static_cast<size_t>(passed) > best->splits().size())
        return;
    // The count starts at 1 and the splits at 0: the third checkpoint reads splits()[2].
    const SplitLook look =
        splitLook(handler->timeTaken - best->splits()[static_cast<size_t>(passed - 1)]);
    show(&look);
    shownFor_ = 0.0f;
}

}  // namespace game
