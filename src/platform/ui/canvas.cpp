/*
 * Derives a canvas's placement from the engine's screen size: the covered area gives the scale,
 * and area and scale together give the size in canvas units and the transform. The setters here
 * end in a full layout, which places the canvas first and then its children, because each child's
 * rectangle is worked out from its parent's.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace sw {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f;
    // A 1600 by 480 screen on an 800 by 480 reference gives logs 1 and 0; a match of 0.5 then
    // scales by 2^0.5, about 1.41.
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(lerp(logWidth, logHeight, match));
}

void Canvas::setReferenceResolution(Vec2 resolution) {
    if (resolution.x > 0.0f && resolution.y > 0.0f)
        referenceResolution_ = resolution;
    layout();
}

void Canvas::setMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = clamp01(match);
    layout();
}

void Canvas::setBandAlign(float align) {
    bandAlign_ = clamp01(align);
    layout();
}

Vec2 Canvas::screenSize() const {
    const Engine* e = object().engine() ? object().engine() : Engine::current();
    if (!e)
        return referenceResolution_;
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}

Vec2 Canvas::areaFor(Vec2 screen) {
    constexpr float kNarrowest = 4.0f / 3.0f;
    if (screen.y <= 0.0f || screen.x / screen.y >= kNarrowest)
        return screen;
    // A 600 by 1200 screen gives a 600 by 450 band.
    return {screen.x, screen.x / kNarrowest};
}

Vec2 Canvas::area() const {
    return areaFor(screenSize());
}

float Canvas::scaleFactor() const {
    return scaleFor(area(), referenceResolution_, matchWidthOrHeight_);
}

Vec2 Canvas::size() const {
    return area() / scaleFactor();
}

void Canvas::layout() {
    place();
    for (SceneObject* child : object().children())
        RectTransform::layoutTree(*child);
}

void Canvas::place() {
    Vec2 screen = screenSize();
    Vec2 covered = area();
    float s = scaleFactor();
    Transform& t = object().transform();
    // With that band 750 pixels are left over, so an alignment of 0.5 puts its bottom at 375. A
    // full-screen area leaves nothing to share out.
    const float bottom = (screen.y - covered.y) * clamp01(bandAlign_);
    t.setPosition({screen.x * 0.5f, bottom + covered.y * 0.5f, 0.0f});
    t.setRotation(kIdentity);
    // The parent's scale is divided out so that the canvas ends up at scale s in the world.
    Vec3 parentScale = object().parent() ? object().parent()->transform().lossyScale() : Vec3(1.0f);
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    t.setLocalScale({div(s, parentScale.x), div(s, parentScale.y), 1.0f});
}

void Canvas::awake() {
    // The service lays the canvases out and routes the pointer; it must exist once one does.
    engine().service<UiService>().addCanvas(*this);
    layout();
}

}  // namespace sw
