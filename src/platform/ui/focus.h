// The keys' focus: one selectable of the screen at a time, outlined on screen, that the arrow
// keys, the D-pad and the left stick move, that Return (or Enter) presses as a tap would, and
// that left and right step when it is a slider; and the routing of each key pressed in a frame,
// once, either to the focus or to the buttons' key shortcuts (key_shortcut.h).
//
// Candidates: the buttons and sliders, focusable and usable, that a tap at their centre would
// reach (nothing covers them), on every active canvas, in drawing order. So an open panel, a lock
// overlay or an ad card keeps the focus to what is usable on top, as it does the taps.
//
// The focus shows once a key has asked for it and hides when a pointer goes down. While no
// candidate is on screen (only the driving controls) it rests and leaves the arrows alone; it
// comes back by itself on the next screen or panel with candidates. When the focused control
// goes, the focus returns to the one a card or panel had covered if that is back, and otherwise
// lands on the screen's default: the first candidate marked "defaultFocus", else the first one.
//
// Keys: while the focus shows, the arrows and Return/Enter are its own. Any other key, and those
// while it is hidden, tap every shortcut's button that answers it and is usable and uncovered. A
// navigation key or Return that no shortcut of the screen answers (shown or not: the screen gave
// that key a meaning) brings the focus up without moving it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/selectable.h"

namespace sw {

class Engine;
class Graphic;
class KeyShortcut;
class SceneObject;
class UiService;

class Focus {
public:
    // How far the stick must be pushed up or down to move the focus one step; it must come back
    // inside that before it moves it again.
    static constexpr float kStickPush = 0.5f;
    // A slider moves by this share of its range per key press.
    static constexpr float kSliderStep = 0.1f;

    Focus(Engine& engine, UiService& ui) : engine_(engine), ui_(ui) {}

    // The control the focus is on while it shows, else null.
    Selectable* focused() const;
    // The controls the focus may land on now, in drawing order.
    std::vector<Selectable*> candidates() const { return scan().candidates; }
    // Shows the focus on `control`, if it is one of the candidates (a screen that knows better
    // than its default where the player wants to start).
    void focusOn(Selectable& control);
    // A pointer went down: the player has the mouse or a finger now.
    void hide();
    // Routes the keys pressed this frame and settles the focus on what the screen shows now.
    void frameEnd();

private:
    struct Scan {
        std::vector<Selectable*> candidates;  // in drawing order
        std::vector<KeyShortcut*> shortcuts;  // on active canvases, shown or not
        std::vector<Graphic*> graphics;       // drawing order, for what covers what
    };
    Scan scan() const;
    bool uncovered(const SceneObject& object, const Scan& s) const;
    static bool contains(const Scan& s, const Selectable* candidate);
    void settle(const Scan& s);
    void wake(const Scan& s);
    void move(FocusDirection direction, const Scan& s);
    std::optional<FocusDirection> stickMove();

    Engine& engine_;
    UiService& ui_;
    bool shown_ = false;
    Ref<Selectable> current_;
    Ref<Selectable> covered_;  // where the focus was when something covered it
    int stickZone_ = 0;        // −1 pushed down, 1 pushed up, 0 in between
};

}  // namespace sw
