/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into the program's own.
 * Polling pulls SDL events one at a time through a translation step that appends zero or more
 * events to a queue, and hands out the front of that queue. The translation remembers which
 * controller keys, axis values, mouse button and fingers are active, so that repeats are dropped
 * and held input can be let go when the focus or a controller is lost. The size, full screen and
 * swap calls go straight to SDL.
 */
#include "app/desktop/window.h"

#include <SDL.h>

#include <cmath>
#include <deque>
#include <map>

#include "app/desktop/controller_stick.h"
#include "app/desktop/key_names.h"

namespace sw::app {

namespace {

// Controllers stand in for the keyboard: the left stick and the pad steer, the triggers drive.
// The left stick also feeds the named axes.
constexpr int kStickThreshold = 13000;    // of 32767
constexpr int kTriggerThreshold = 10000;  // of 32767
// Fingers beyond these are not followed: no hand holds more controls.
constexpr int kFingerSlots = 10;

const std::map<int, std::string>& controllerButtons() {
    static const std::map<int, std::string> buttons = {
        // The menu buttons go by their own names, which the input service takes as Return,
        // Escape and the arrows; the others stand for the letters of their buttons' keys.
        {SDL_CONTROLLER_BUTTON_A, "pad-a"},
        {SDL_CONTROLLER_BUTTON_B, "pad-b"},
        {SDL_CONTROLLER_BUTTON_X, "h"},
        {SDL_CONTROLLER_BUTTON_Y, "c"},
        {SDL_CONTROLLER_BUTTON_START, "p"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad-left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad-right"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad-up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad-down"},
    };
    return buttons;
}

}  // namespace

// Owns the SDL window, the context, the opened controllers and one reference to each of SDL's
// video and controller subsystems. It may be destroyed half filled, when opening fails part way.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // A queue, since one SDL event can become several of ours: losing the focus may give two axis
    // events and then FocusLost.
    std::deque<WindowEvent> pending;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // Kept by key name and not by controller, so all controllers share one state for each key.
    std::map<std::string, bool> controllerKeys;   // keys the controllers hold
    std::map<std::string, float> controllerAxes;  // named axes as last reported
    // Set while a left press of the mouse is being followed; moves and the release are passed on
    // only then.
    bool pointerDown = false;
    // The fingers down now, by device and finger, and the slot each took.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;

    // Runs in the reverse order of creation: the context goes before its window, and the
    // subsystems stop last because the calls above still need them.
    ~Impl() {
        for (auto& [id, c] : controllers)
            SDL_GameControllerClose(c);
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Window points (y down) to drawable pixels (y up).
    Vec2 toDrawable(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
        float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
        // The half takes the middle of the point before scaling. With a window 720 points high and
        // a drawable 1440 pixels high, y = 0 becomes 1440 - 0.5 * 2 = 1439, just under the top
        // edge.
        return {(static_cast<float>(x) + 0.5f) * sx,
                static_cast<float>(dh) - (static_cast<float>(y) + 0.5f) * sy};
    }

    void plain(WindowEvent::Kind kind) {
        WindowEvent e;
        e.kind = kind;
        pending.push_back(e);
    }

    void key(const std::string& name, bool down) {
        WindowEvent e;
        e.kind = WindowEvent::Kind::Key;
        e.key = name;
        e.down = down;
        pending.push_back(e);
    }

    // Queues an event only when the state changes, as a stick or trigger reports many values on
    // the same side of its threshold. A name seen for the first time starts as released, so a
    // first report of "up" queues nothing.
    void controllerKey(const std::string& name, bool down) {
        bool& held = controllerKeys[name];
        if (held != down) {
            held = down;
            key(name, down);
        }
    }

    void namedAxis(const std::string& name, float value) {
        // A new name starts at 0, so an axis that first reports 0 queues no event.
        float& last = controllerAxes[name];
        if (last == value)
            return;
        last = value;
        WindowEvent e;
        e.kind = WindowEvent::Kind::Axis;
        e.key = name;
        e.value = value;
        pending.push_back(e);
    }

    // Sticks that no longer report (a lost focus, an unplugged controller) read as centred.
    void centreAxes() {
        // Walks a copy of the map because namedAxis looks up and writes the original. Axes already
        // at 0 queue nothing.
        for (auto& [name, value] : std::map<std::string, float>(controllerAxes))
            namedAxis(name, 0.0f);
    }

    void axis(int axis, int value) {
        switch (axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                // Both keys are updated on every report, so a stick thrown from -20000 to 20000
                // releases "left" before it presses "right".
                controllerKey("left", value < -kStickThreshold);
                controllerKey("right", value > kStickThreshold);
                namedAxis("Horizontal", stickValue(value));
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                // Pushed away from the player is up, which the controller reports as negative.
                namedAxis("Vertical", -stickValue(value));
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                controllerKey("up", value > kTriggerThreshold);
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                controllerKey("down", value > kTriggerThreshold);
                break;
            default:
                break;
        }
    }

    void pointer(WindowEvent::Kind kind, int x, int y) {
        WindowEvent e;
        e.kind = kind;
        e.position = toDrawable(x, y);
        pending.push_back(e);
    }

    // A finger's place comes as fractions of the window, y down.
    void finger(WindowEvent::Kind kind, const SDL_TouchFingerEvent& f) {
        const auto id = std::make_pair(f.touchId, f.fingerId);
        auto it = fingers.find(id);
        if (kind == WindowEvent::Kind::PointerDown && it == fingers.end()) {
            // The lowest free slot, so that a finger's pointer is the same all the while it is
            // down and pointers stay few.
            int slot = 0;
            // Slots are reused: with slots 0 and 1 taken, lifting the first finger frees 0, and
            // the next finger down becomes pointer 1 again. The loop ends because at most ten
            // slots are ever taken.
            while (slotTaken(slot))
                ++slot;
            if (slot >= kFingerSlots)
                return;
            it = fingers.emplace(id, slot).first;
        }
        // Moves and lifts of a finger without a slot end here: one that came down when all ten
        // were taken, or one forgotten when the focus was lost.
        if (it == fingers.end())
            return;
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        WindowEvent e;
        e.kind = kind;
        e.pointer = 1 + it->second;
        // The fraction is flipped before scaling: y = 0.25 on a drawable 1000 pixels high gives
        // 750 from the bottom.
        e.position = {f.x * static_cast<float>(dw), (1.0f - f.y) * static_cast<float>(dh)};
        pending.push_back(e);
        // The slot is given back only after the event has taken its pointer number from the entry.
        if (kind == WindowEvent::Kind::PointerUp)
            fingers.erase(it);
    }

    bool slotTaken(int slot) const {
        for (const auto& [held, taken] : fingers)
            if (taken == slot)
                return true;
        return false;
    }

    void translate(const SDL_Event& ev) {
        switch (ev.type) {
            case SDL_QUIT:
                plain(WindowEvent::Kind::Quit);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    plain(WindowEvent::Kind::Resized);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The mouse press and the fingers are forgotten without a PointerUp; the
                    // FocusLost event stands for their release. The axes are centred first, so
                    // their events come out ahead of it.
                    pointerDown = false;
                    fingers.clear();
                    centreAxes();
                    plain(WindowEvent::Kind::FocusLost);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (ev.key.repeat == 0) {
                    std::string name = keyName(ev.key.keysym.sym);
                    if (!name.empty())
                        key(name, ev.type == SDL_KEYDOWN);
                }
                break;
            // SDL also reports a touch as a mouse; the finger events carry it already.
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                    pointerDown = true;
                    pointer(WindowEvent::Kind::PointerDown, ev.button.x, ev.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not followed, or was forgotten with the focus, is
                // dropped.
                if (ev.button.button == SDL_BUTTON_LEFT && pointerDown &&
                    ev.button.which != SDL_TOUCH_MOUSEID) {
                    pointerDown = false;
                    pointer(WindowEvent::Kind::PointerUp, ev.button.x, ev.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (pointerDown && ev.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(WindowEvent::Kind::PointerMove, ev.motion.x, ev.motion.y);
                break;
            case SDL_MOUSEWHEEL:
                // A purely sideways turn has y = 0 and queues nothing.
                if (ev.wheel.which != SDL_TOUCH_MOUSEID && ev.wheel.y != 0) {
                    WindowEvent e;
                    e.kind = WindowEvent::Kind::Scroll;
                    e.value = static_cast<float>(ev.wheel.y);
                    // SDL gives flipped wheels the opposite sign, so -1 from such a wheel is
                    // passed on as 1.
                    if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                        e.value = -e.value;
                    pending.push_back(e);
                }
                break;
            case SDL_FINGERDOWN:
                finger(WindowEvent::Kind::PointerDown, ev.tfinger);
                break;
            case SDL_FINGERMOTION:
                finger(WindowEvent::Kind::PointerMove, ev.tfinger);
                break;
            case SDL_FINGERUP:
                finger(WindowEvent::Kind::PointerUp, ev.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here SDL's `which` is a device index, while the removal event carries an
                // instance id. The map is therefore keyed by the instance id asked from the opened
                // controller, or the removal would not find it.
                if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which))
                    controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = controllers.find(ev.cdevice.which);
                if (it != controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    controllers.erase(it);
                }
                // An unplugged controller sends no releases, so they are queued here. As held keys
                // are not told apart by controller, those held on another one are released too.
                for (auto& [name, held] : controllerKeys)
                    if (held)
                        key(name, false);
                controllerKeys.clear();
                centreAxes();
                break;
            }
            case SDL_CONTROLLERAXISMOTION:
                axis(ev.caxis.axis, ev.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                auto it = controllerButtons().find(ev.cbutton.button);
                if (it != controllerButtons().end())
                    controllerKey(it->second, ev.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because the unique_ptr needs the whole type to delete it.
Window::~Window() = default;

// The order matters: hints before the video subsystem starts, context attributes before the window
// is created, and the swap interval once the context is current.
std::unique_ptr<Window> Window::open(const std::string& title, int width, int height,
                                     bool fullscreen, bool vsync, Context context,
                                     std::string& error) {
    const char* egl = context == Context::Egl ? "1" : "0";
    // Both hints are written in either case, so an earlier choice of EGL does not linger in SDL's
    // process-wide hints.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, egl);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, egl);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Made only after the subsystems have started, since its destructor stops them; a failed start
    // above must not reach that call.
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags);
    if (!impl->window) {
        // The message is copied before `impl` is destroyed on return, whose SDL calls could
        // replace the error text.
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Adaptive sync where the driver has it, else plain vertical sync.
    if (vsync) {
        // A nonzero result means that the driver refused the adaptive interval of -1.
        if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_GameControllerEventState(SDL_ENABLE);
    // The constructor is private, which make_unique could not call.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::poll(WindowEvent& event) {
    SDL_Event ev;
    // Keeps reading until an SDL event yields something, so events of no interest do not end the
    // poll early. Whatever else that event queued is handed out by the next calls, before SDL is
    // asked again.
    while (impl_->pending.empty() && SDL_PollEvent(&ev))
        impl_->translate(ev);
    if (impl_->pending.empty())
        return false;
    event = impl_->pending.front();
    impl_->pending.pop_front();
    return true;
}

void Window::toggleFullscreen() {
    SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setFullscreen(bool on) {
    // Compares first, so that asking for the present state makes no call to change the window.
    if (on != fullscreen())
        SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

void Window::setSize(int width, int height) {
    // Sizes of zero or less are ignored and the window keeps its size.
    if (width > 0 && height > 0)
        SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::fullscreen() const {
    // SDL's desktop full screen value includes the plain full screen bit, so testing for any
    // common bit is true in both modes.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::swap() {
    // With vertical sync on, this call may wait for the display, so its time depends on the
    // refresh rate.
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace sw::app
