// The rectangle of a UI element: anchors as fractions of the parent's rectangle, a pivot, a size
// added to the anchored span, and a position of the pivot relative to the anchors. Per axis, in
// the parent's units:
//   aMin = pMin + anchorMin · pSize;  aMax = pMin + anchorMax · pSize
//   size = (aMax − aMin) + sizeDelta; pivotPos = lerp(aMin, aMax, pivot) + anchoredPosition
//   min = pivotPos − pivot · size
// The element's object sits at its pivot: layout writes pivotPos into the local x and y of the
// object's transform (z is kept), so world positions under an overlay canvas are screen pixels.
// Moving the transform directly (setting a marker's screen position) moves the anchored position
// with it; an authored "position" of a UI object is replaced by its anchored position.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace sw {

class Canvas;
class SceneObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    // Each setter lays the element and its children out again at once.
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 sizeDelta);
    void setAnchoredPosition(Vec2 position);

    // Own size in own local units: the parent's size times the anchor span, plus sizeDelta.
    Vec2 size() const;
    // The rectangle in own local units, around the pivot: min = −pivot · size.
    Rect rect() const;
    // The rectangle in the parent's local units (the formula's min and max).
    Rect rectInParent() const;
    // The four corners in world units (screen pixels under an overlay canvas): bottom-left,
    // top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // The bounds of the corners in screen pixels (exact for an unrotated element).
    Rect screenRect() const;
    // Whether a screen point falls inside the rectangle, rotation and scale included.
    bool containsScreenPoint(Vec2 screen) const;
    // A screen point in own local units (around the pivot).
    Vec2 screenToLocal(Vec2 screen) const;

    // Show or hide the element's object: what scene bindings of buttons call to open and close
    // panels.
    void show();
    void hide();

    // The overlay canvas this element belongs to (the nearest above it), or null.
    Canvas* canvas() const;

    // Writes this element's place into its transform.
    void layout();
    // Whether layout() would write anything new while the rectangles above it stay as they are:
    // the element has never been placed, or its transform was moved since.
    bool needsLayout() const;
    // Lays out the element on `object` (if any) and everything below it.
    static void layoutTree(SceneObject& object);
    // The rectangle of `object` in its own local units: a canvas's, an element's, or an empty
    // rectangle at the origin for any other object.
    static Rect localRectOf(const SceneObject& object);

    void awake() override { layout(); }

private:
    friend void registerUiTypes();

    Rect parentRect() const;
    Vec2 pivotInParent(const Rect& parent) const;  // lerp(aMin, aMax, pivot)
    void relayout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
    bool placed_ = false;  // layout has written the transform, and `written_` is what it wrote
    Vec2 written_{0.0f};
};

}  // namespace sw
