/*
 * Looks up the rectangle and the canvas afresh on each call, so a graphic moved under another
 * parent needs no stored link updated.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sw {

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return object().getComponentInParent<Canvas>();
}

bool Graphic::isDrawn() const {
    const Canvas* c = canvas();
    return isActiveAndEnabled() && rectTransform() != nullptr && c && c->isActiveAndEnabled();
}

}  // namespace sw
