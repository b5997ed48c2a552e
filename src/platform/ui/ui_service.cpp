/*
 * Queues pointer and scripted input as it arrives, applies it in frameStart() and routes it to the
 * objects it hits. Each frame first ages the touches and refreshes the layout, so that hit tests
 * see current rectangles, and then works through the queue in order. A press chooses its target
 * from the graphics, topmost first, and that object receives the pointer's later drags and its
 * release wherever the pointer goes. The layout is computed in full only when the screen size or
 * the scene revision changes; otherwise just moved elements are placed again.
 */
#include "platform/ui/ui_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_recorder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_dispatch.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace sw {

namespace {

// The walk starts at the parent, so a canvas on the object itself does not count.
bool underAnotherCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return true;
    return false;
}

void scriptLine(const char* verb, const std::string& path, const char* problem) {
    Log::line(std::string(verb) + " \"" + path + "\": " + problem);
}

}  // namespace

// --- input ---

void UiService::pointerDown(Vec2 screen, int pointerId) {
    recordInput(engine_,
                {.kind = TapeEvent::Kind::PointerDown, .pointer = pointerId, .position = screen});
    queue_.push_back({Queued::Kind::Down, pointerId, screen, {}, 0.0f});
}

void UiService::pointerMove(Vec2 screen, int pointerId) {
    recordInput(engine_,
                {.kind = TapeEvent::Kind::PointerMove, .pointer = pointerId, .position = screen});
    queue_.push_back({Queued::Kind::Move, pointerId, screen, {}, 0.0f});
}

void UiService::pointerUp(Vec2 screen, int pointerId) {
    recordInput(engine_,
                {.kind = TapeEvent::Kind::PointerUp, .pointer = pointerId, .position = screen});
    queue_.push_back({Queued::Kind::Up, pointerId, screen, {}, 0.0f});
}

void UiService::pointerCancel(int pointerId) {
    recordInput(engine_, {.kind = TapeEvent::Kind::PointerCancel, .pointer = pointerId});
    // A cancel carries no position of its own; up() puts in the pointer's last known one.
    queue_.push_back({Queued::Kind::Cancel, pointerId, Vec2(0.0f), {}, 0.0f});
}

void UiService::pressButton(const std::string& path) {
    recordInput(engine_, {.kind = TapeEvent::Kind::Press, .name = path});
    queue_.push_back({Queued::Kind::Press, 0, Vec2(0.0f), path, 0.0f});
}

void UiService::setSlider(const std::string& path, float value) {
    recordInput(engine_, {.kind = TapeEvent::Kind::Slider, .name = path, .value = value});
    queue_.push_back({Queued::Kind::Slider, 0, Vec2(0.0f), path, value});
}

void UiService::frameStart() {
    touches_.beginFrame();
    layout();
    size_t done = 0;
    while (done < queue_.size()) {
        // A copy: handlers may queue more input, which waits for the next frame.
        Queued q = queue_[done];
        // A pointer that ended this frame goes down again in the next one, so that the touch
        // state shows both.
        if (q.kind == Queued::Kind::Down && touches_.has(q.pointerId) &&
            !touches_.isLive(q.pointerId))
            break;
        apply(q);
        ++done;
    }
    // Only applied entries go. When a press had to wait, everything queued behind it waits too,
    // other pointers' events included, so the order of input is kept.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));
    // Touch 0 is the earliest press still listed, so with several fingers down the position
    // follows the first one.
    if (touches_.count() > 0)
        pointerPosition_ = touches_.touch(0).position;
}

void UiService::frameEnd() {
    focus_.frameEnd();
}

void UiService::apply(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Down:
            down(q.pointerId, q.position);
            break;
        case Queued::Kind::Move:
            move(q.pointerId, q.position);
            break;
        case Queued::Kind::Up:
            up(q.pointerId, q.position, false);
            break;
        case Queued::Kind::Cancel:
            up(q.pointerId, q.position, true);
            break;
        case Queued::Kind::Press:
            press(q.path);
            break;
        case Queued::Kind::Slider:
            slide(q.path, q.value);
            break;
    }
}

void UiService::down(int id, Vec2 screen) {
    if (pointers_.count(id)) {
        // Down twice without an up: the window lost an event; take it as a move.
        move(id, screen);
        return;
    }
    touches_.down(id, screen);
    focus_.hide();
    Pointer& p = pointers_[id];
    p.pressPosition = p.last = screen;
    SceneObject* target = pressTargetAt(screen);
    // Stored before the handler runs, so pressedObject() already answers from inside it. A press
    // that hits nothing keeps its entry with a null target, and its later moves then count as a
    // touch moving and not as hovering.
    p.pressed = target;
    if (target)
        sendPointer(*target, &PointerHandler::onPointerDown, {id, screen, screen, Vec2(0.0f)});
}

void UiService::move(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        if (touches_.count() == 0)
            pointerPosition_ = screen;  // a hovering mouse
        return;
    }
    touches_.move(id, screen);
    Pointer& p = it->second;
    // The delta has to be taken before `last` moves on, or each drag would report no movement.
    PointerEvent e{id, screen, p.pressPosition, screen - p.last};
    p.last = screen;
    if (SceneObject* target = p.pressed.get())
        sendPointer(*target, &PointerHandler::onDrag, e);
}

void UiService::up(int id, Vec2 screen, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end())
        return;
    // Copied and erased before any handler runs: a handler that asks pressedObject() for this
    // pointer gets null, and the copy still holds the target for the click test below.
    Pointer p = it->second;
    pointers_.erase(it);
    // With the last position put in, the release event of a cancelled pointer reports no movement.
    if (cancelled)
        screen = p.last;
    touches_.up(id, screen, cancelled);
    PointerEvent e{id, screen, p.pressPosition, screen - p.last};
    SceneObject* target = p.pressed.get();
    if (!target)
        return;
    sendPointer(*target, &PointerHandler::onPointerUp, e);
    // The release handlers may have hidden or destroyed what was pressed.
    target = p.pressed.get();
    // A click needs the release to land on the same target as the press. Sliding off a button
    // before letting go sends it the release but no click, and a cancelled pointer never clicks.
    if (!cancelled && target && pressTargetAt(screen) == target)
        sendPointer(*target, &PointerHandler::onPointerClick, e);
}

// The path is looked up when the queued entry is applied, so the object only has to exist by then.
// A press that cannot be carried out is logged and dropped, not retried.
void UiService::press(const std::string& path) {
    SceneObject* o = engine_.scene().findPath(path);
    if (!o)
        return scriptLine("press", path, "no such object");
    Button* b = o->getComponent<Button>();
    if (!b)
        return scriptLine("press", path, "not a button");
    if (!o->activeInHierarchy() || !b->enabled())
        return scriptLine("press", path, "not shown");
    if (!b->interactable())
        return scriptLine("press", path, "not interactable");
    tap(*o);
}

// Sends down, up and click straight to the object's handlers. It adds nothing to pointers_ or
// touches_ and does no hit test, so a graphic covering the button does not stop a scripted press.
void UiService::tap(SceneObject& object) {
    Vec2 at = pointerPosition_;
    if (auto* rt = object.getComponent<RectTransform>())
        at = rt->screenRect().center();
    // A pointer of its own, so that it never meets a real finger's press.
    const int scripted = -1;
    PointerEvent e{scripted, at, at, Vec2(0.0f)};
    // Any of the handlers may destroy the object, so the reference is checked again before each
    // further event.
    Ref<SceneObject> target(&object);
    sendPointer(object, &PointerHandler::onPointerDown, e);
    if (target)
        sendPointer(*target, &PointerHandler::onPointerUp, e);
    if (target)
        sendPointer(*target, &PointerHandler::onPointerClick, e);
}

void UiService::slide(const std::string& path, float value) {
    SceneObject* o = engine_.scene().findPath(path);
    if (!o)
        return scriptLine("slider", path, "no such object");
    Slider* s = o->getComponent<Slider>();
    if (!s)
        return scriptLine("slider", path, "not a slider");
    if (!o->activeInHierarchy() || !s->enabled())
        return scriptLine("slider", path, "not shown");
    if (!s->interactable())
        return scriptLine("slider", path, "not interactable");
    s->setValue(value);
}

// --- routing ---

namespace {

Graphic* topmostAt(Vec2 screen, const std::vector<Graphic*>& drawOrder) {
    // Walks backwards because what is drawn last lies on top.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget() && g->rectTransform()->containsScreenPoint(screen))
            return g;
    }
    return nullptr;
}

}  // namespace

Graphic* UiService::raycast(Vec2 screen) const {
    return topmostAt(screen, graphicsInDrawOrder());
}

SceneObject* UiService::pressTargetAt(Vec2 screen) const {
    return pressTargetAt(screen, graphicsInDrawOrder());
}

SceneObject* UiService::pressTargetAt(Vec2 screen, const std::vector<Graphic*>& drawOrder) const {
    Graphic* hit = topmostAt(screen, drawOrder);
    if (!hit)
        return nullptr;
    // Climbs from the graphic to the nearest ancestor that handles pointers, so pressing a label
    // inside a button presses the button. Only the topmost hit is tried: a plain panel lying over
    // a button takes the press even when nothing above it in the tree handles pointers.
    for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        // Tested before the canvas check, so a handler on the canvas object itself can still take
        // the press.
        if (handlesPointer(*o))
            return o;
        if (o->getComponent<Canvas>())
            break;  // the press stays within its canvas
    }
    return nullptr;
}

SceneObject* UiService::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

// --- drawing order and layout ---

void UiService::addCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.empty(); });
    for (auto& c : canvases_)
        if (c.get() == &canvas)
            return;
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UiService::rootCanvases(bool includeInactive) const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // Nested canvases are left out here because layout and drawing reach them through their
        // outermost canvas.
        if (!c || !c->object().inScene() || underAnotherCanvas(c->object()))
            continue;
        if (includeInactive || c->object().activeInHierarchy())
            out.push_back(c);
    }
    return out;
}

std::vector<Canvas*> UiService::canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : rootCanvases(false))
        if (c->isActiveAndEnabled())
            out.push_back(c);
    // The stable sort keeps canvases of equal sorting order in the order they were registered, so
    // their overlap does not change between calls.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

std::vector<Graphic*> UiService::graphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (Canvas* c : canvases())
        for (Graphic* g : c->object().getComponentsInChildren<Graphic>(false))
            if (g->enabled() && g->rectTransform())
                out.push_back(g);
    return out;
}

void UiService::layout() {
    const int width = engine_.screenWidth();
    const int height = engine_.screenHeight();
    // Read before the layout runs: if laying out raises the revision, the next frame sees the
    // difference and lays out again.
    const std::uint64_t revision = engine_.scene().revision();
    if (!laidOut_ || width != laidWidth_ || height != laidHeight_ || revision != laidRevision_) {
        fullLayout();
        laidOut_ = true;
        laidWidth_ = width;
        laidHeight_ = height;
        laidRevision_ = revision;
        return;
    }
    // Nothing a rectangle depends on changed: what a full layout would write again is what the
    // transforms already hold, except where code moved an element or the canvas itself.
    for (Canvas* c : laidCanvases_)
        c->place();
    // Comes after the canvases are placed, because the elements' rectangles derive from theirs.
    for (RectTransform* r : laidElements_)
        if (r->needsLayout())
            r->layout();
}

void UiService::fullLayout() {
    ++fullLayouts_;
    laidCanvases_.clear();
    laidElements_.clear();
    // Inactive canvases and elements are included, so a panel opened later already has its place.
    for (Canvas* c : rootCanvases(true)) {
        c->layout();
        for (Canvas* inner : c->object().getComponentsInChildren<Canvas>(true))
            laidCanvases_.push_back(inner);
        for (RectTransform* r : c->object().getComponentsInChildren<RectTransform>(true))
            laidElements_.push_back(r);
    }
}

}  // namespace sw
