// The UI layer's engine service: pointer input and its routing to UI elements.
//
// Pointer events (the mouse, touches, a script) come in screen pixels from the bottom-left and
// are queued; at the start of the next frame, before any component runs, every canvas is laid out
// for the screen size and the events are applied in order. The layout walks every element only
// when the screen size or the scene changed since it last did (an element's own setters lay it
// out at once); otherwise it would write what the transforms already hold, so only the canvases
// are placed again and the elements whose transform code moved meanwhile laid out.
// A press goes to the topmost raycast target under the pointer (drawing order: canvases by
// sorting order, then hierarchy order, later siblings on top) and from there to the nearest
// object at or above it that handles the pointer; if none does, the press is taken and goes
// nowhere. Drags and the release go to the object that got the press, wherever the pointer is; a
// release over that same object is also a click.
// The same events make the frame's touch state (see touch_state.h). Pointer ids are 0 or more;
// scripted presses use a pointer of their own. The keys reach the UI through the focus, which
// the service owns and runs at the end of each frame (focus.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/focus.h"
#include "platform/ui/touch_state.h"

namespace sw {

class Canvas;
class Engine;
class Graphic;
class RectTransform;
class SceneObject;

class UiService : public EngineService {
public:
    explicit UiService(Engine& engine) : engine_(engine), focus_(engine, *this) {}

    // --- input, applied in order at the next frame start ---
    void pointerDown(Vec2 screen, int pointerId = 0);
    void pointerMove(Vec2 screen, int pointerId = 0);
    void pointerUp(Vec2 screen, int pointerId = 0);
    void pointerCancel(int pointerId = 0);  // released without a click
    // A tap on the button at `path` (a scene path), only if it is shown and interactable;
    // otherwise a log line.
    void pressButton(const std::string& path);
    // Sets the slider at `path` as a drag would (firing its event), only if it is shown and
    // interactable; otherwise a log line.
    void setSlider(const std::string& path, float value);
    // A tap on the object now, at its centre, as a finger's press and release there would be,
    // on a pointer of its own; for code that presses a control (the focus, a scripted press).
    void tap(SceneObject& object);

    // --- the keys' focus ---
    Focus& focus() { return focus_; }
    const Focus& focus() const { return focus_; }

    // --- the touch state of this frame ---
    int touchCount() const { return touches_.count(); }
    // Touch `index` in the order the touches went down; a default (cancelled) touch when out of
    // range.
    Touch touch(int index) const { return touches_.touch(index); }
    // Where the pointer is: the first touch while there is one, else where it was last seen.
    Vec2 pointerPosition() const { return pointerPosition_; }

    // --- routing, as it stands now ---
    // The topmost raycast target under a screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // The object a press at a screen point would go to, or null.
    SceneObject* pressTargetAt(Vec2 screen) const;
    // The same, over graphics already listed in drawing order (for asking many points at once).
    SceneObject* pressTargetAt(Vec2 screen, const std::vector<Graphic*>& drawOrder) const;
    // The object the pointer pressed and still holds, or null.
    SceneObject* pressedObject(int pointerId = 0) const;

    // --- for drawing ---
    // Active top-level canvases in drawing order.
    std::vector<Canvas*> canvases() const;
    // Every drawn graphic in drawing order (first drawn first).
    std::vector<Graphic*> graphicsInDrawOrder() const;

    // Lays out every canvas (also inactive ones) for the current screen size.
    void layout();
    // How many full layouts have run: for tests of when they are skipped.
    long long fullLayouts() const { return fullLayouts_; }
    // Canvases make themselves known when they wake; the service keeps no other list of them.
    void addCanvas(Canvas& canvas);

    void frameStart() override;
    void frameEnd() override;

private:
    struct Queued {
        enum class Kind { Down, Move, Up, Cancel, Press, Slider };
        Kind kind;
        int pointerId = 0;
        Vec2 position{0.0f};
        std::string path;
        float value = 0.0f;
    };
    struct Pointer {
        Ref<SceneObject> pressed;
        Vec2 pressPosition{0.0f};
        Vec2 last{0.0f};
    };
    void apply(const Queued& q);
    void down(int id, Vec2 screen);
    void move(int id, Vec2 screen);
    void up(int id, Vec2 screen, bool cancelled);
    void press(const std::string& path);
    void slide(const std::string& path, float value);
    std::vector<Canvas*> rootCanvases(bool includeInactive) const;
    void fullLayout();

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they woke: the scene order of a load
    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;  // pointers that are down
    TouchState touches_;
    Vec2 pointerPosition_{0.0f};
    Focus focus_;
    // What the last full layout was for, and the canvases and elements it laid out; the lists
    // stay valid while the scene revision is unchanged, since any removal changes it.
    bool laidOut_ = false;
    int laidWidth_ = 0;
    int laidHeight_ = 0;
    std::uint64_t laidRevision_ = 0;
    std::vector<Canvas*> laidCanvases_;
    std::vector<RectTransform*> laidElements_;
    long long fullLayouts_ = 0;
};

}  // namespace sw
