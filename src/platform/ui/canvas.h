// A full-screen overlay canvas: the root of a tree of UI elements. It covers the screen, and its
// scale follows the screen size from a reference resolution, so that a child's world position is
// in screen pixels from the bottom-left and its sizes grow with the screen. A screen narrower
// than 4:3 (a portrait window) gets the UI laid out as at 4:3 in a band across its middle, since
// screens drawn for landscape would otherwise overlap themselves; a canvas whose controls belong
// at the bottom (a driving HUD under a thumb) may put its band there instead.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Canvas : public Component {
public:
    // Scale of a canvas of `reference` size on a `screen`: the width ratio and the height ratio
    // mixed in log space, `match` 0 taking the width alone and 1 the height alone.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);

    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    // Canvases draw in ascending order (later ones on top); equal orders keep the scene order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    Vec2 screenSize() const;  // pixels, from the engine
    // The part of the screen the canvas covers, pixels, centred: the whole screen down to 4:3,
    // a band of the full width at 4:3 on a narrower one.
    Vec2 area() const;
    static Vec2 areaFor(Vec2 screen);
    // Where the 4:3 band sits on a narrower screen: 0 at the bottom, 0.5 centred, 1 at the top.
    float bandAlign() const { return bandAlign_; }
    void setBandAlign(float align);
    float scaleFactor() const;
    Vec2 size() const;  // in canvas units: the screen size divided by the scale

    // Places the canvas over the screen and lays out every element below it.
    void layout();
    // Places the canvas over the screen alone, leaving the elements below it as they are.
    void place();

    void awake() override;

private:
    friend void registerUiTypes();

    Vec2 referenceResolution_{800.0f, 480.0f};
    float matchWidthOrHeight_ = 0.5f;
    int sortingOrder_ = 0;
    float bandAlign_ = 0.5f;
};

}  // namespace sw
