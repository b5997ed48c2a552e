/*
 * Turns anchors, pivot, offset and size into a position inside the parent's rectangle, and gives
 * the resulting rectangle in local, parent or screen space. Layout runs from parent to child and
 * records each position it writes; if the transform later differs from that record, other code has
 * moved the object, and the offset is taken from where it now stands. The property setters change
 * their value, clear the placed flag and lay out the subtree again.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace sw {

namespace {

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

Rect RectTransform::localRectOf(const SceneObject& object) {
    if (const Canvas* c = object.getComponent<Canvas>()) {
        Vec2 s = c->size();
        return {-0.5f * s, 0.5f * s};
    }
    if (const RectTransform* r = object.getComponent<RectTransform>())
        return r->rect();
    return {};
}

Rect RectTransform::parentRect() const {
    const SceneObject* p = object().parent();
    return p ? localRectOf(*p) : Rect{};
}

Vec2 RectTransform::pivotInParent(const Rect& p) const {
    // In a parent running from -400 to 400, anchors 0 and 1 with a pivot of 0.5 give -400 and 400,
    // so the offset is measured from 0.
    Vec2 aMin = p.min + anchorMin_ * p.size();
    Vec2 aMax = p.min + anchorMax_ * p.size();
    return aMin + (aMax - aMin) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
    if (!placed_ || object().getComponent<Canvas>())
        return anchoredPosition_;
    Vec2 local = xy(transform().localPosition());
    // Moved through the transform since the last layout: the offset follows the object.
    if (local != written_)
        return local - pivotInParent(parentRect());
    return anchoredPosition_;
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = object().getComponent<Canvas>())
        return c->size();
    // Equal anchors leave sizeDelta_ as the whole size; anchors 0 and 1 in a parent 800 wide with
    // a delta of -20 give 780.
    return (anchorMax_ - anchorMin_) * parentRect().size() + sizeDelta_;
}

Rect RectTransform::rect() const {
    if (const Canvas* c = object().getComponent<Canvas>()) {
        Vec2 s = c->size();
        return {-0.5f * s, 0.5f * s};
    }
    Vec2 s = size();
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot_ * s, (Vec2(1.0f) - pivot_) * s};
}

Rect RectTransform::rectInParent() const {
    Rect p = parentRect();
    Vec2 s = (anchorMax_ - anchorMin_) * p.size() + sizeDelta_;
    Vec2 pivotPos = pivotInParent(p) + anchoredPosition();
    Vec2 min = pivotPos - pivot_ * s;
    return {min, min + s};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.min.x, r.min.y, 0.0f}), t.transformPoint({r.min.x, r.max.y, 0.0f}),
            t.transformPoint({r.max.x, r.max.y, 0.0f}), t.transformPoint({r.max.x, r.min.y, 0.0f})};
}

Rect RectTransform::screenRect() const {
    auto corners = worldCorners();
    Rect out{xy(corners[0]), xy(corners[0])};
    // All four corners are taken in, since a rotated element can reach its extremes at any of
    // them.
    for (const Vec3& c : corners) {
        out.min = glm::min(out.min, xy(c));
        out.max = glm::max(out.max, xy(c));
    }
    return out;
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    return xy(transform().inverseTransformPoint({screen.x, screen.y, transform().position().z}));
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    // Tested in local space, so a rotated element is hit on its own shape and not on its larger
    // screen box.
    return rect().contains(screenToLocal(screen));
}

void RectTransform::show() {
    object().setActive(true);
}

void RectTransform::hide() {
    object().setActive(false);
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

void RectTransform::layout() {
    // A canvas places itself over the screen.
    if (object().getComponent<Canvas>())
        return;
    Vec2 ref = pivotInParent(parentRect());
    Vec3 local = transform().localPosition();
    // Takes up a move made through the transform before the position is overwritten. Before the
    // first placement there is no record to compare with, so the stored offset is used.
    if (placed_ && xy(local) != written_)
        anchoredPosition_ = xy(local) - ref;
    Vec2 place = ref + anchoredPosition_;
    transform().setLocalPosition({place.x, place.y, local.z});
    written_ = place;
    placed_ = true;
}

bool RectTransform::needsLayout() const {
    return !placed_ || xy(transform().localPosition()) != written_;
}

void RectTransform::layoutTree(SceneObject& object) {
    if (Canvas* c = object.getComponent<Canvas>()) {
        c->layout();  // lays out its own subtree
        return;
    }
    if (RectTransform* r = object.getComponent<RectTransform>())
        r->layout();
    for (SceneObject* child : object.children())
        layoutTree(*child);
}

void RectTransform::relayout() {
    layoutTree(object());
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    // Must come before the anchor changes, because the offset of a moved object is measured from
    // the old anchors.
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = anchor;
    // Makes the layout keep the offset just saved instead of deriving one from the old position
    // and the new anchors.
    placed_ = false;
    relayout();
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    anchoredPosition_ = anchoredPosition();
    anchorMax_ = anchor;
    placed_ = false;
    relayout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    placed_ = false;
    relayout();
}

void RectTransform::setPivot(Vec2 pivot) {
    anchoredPosition_ = anchoredPosition();
    pivot_ = pivot;
    placed_ = false;
    relayout();
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
    anchoredPosition_ = anchoredPosition();
    sizeDelta_ = sizeDelta;
    placed_ = false;
    relayout();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    // Without this, an earlier move through the transform would replace the new offset during the
    // layout.
    placed_ = false;
    relayout();
}

}  // namespace sw
