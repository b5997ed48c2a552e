// What a UI element draws: the base of images and texts. A graphic has a colour (with alpha) and
// may take the pointer (a raycast target): the topmost raycast target under the pointer gets the
// press, even when nothing on it handles the press, so a panel takes the taps of what it covers.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Vec4 color() const { return color_; }
    void setColor(Vec4 color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform* rectTransform() const;  // on the same object; required for drawing
    Canvas* canvas() const;
    // Drawn this frame: enabled, on an active object with a rectangle, under a canvas.
    bool isDrawn() const;

protected:
    friend void registerUiTypes();

    Vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

// A picture: the named sprite multiplied by the colour; no sprite draws a plain rectangle of
// the colour. A named material, when given, lets the renderer apply its properties (a fill
// amount such as "_Progress").
class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(const std::string& sprite) { sprite_ = sprite; }
    const std::string& material() const { return material_; }
    void setMaterial(const std::string& material) { material_ = material; }

private:
    friend void registerUiTypes();

    std::string sprite_;
    std::string material_;
};

// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label: the string, its colour, font and size in canvas units, and its alignment.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // A font name for the renderer; empty: the default font.
    const std::string& font() const { return font_; }
    void setFont(const std::string& font) { font_ = font; }

private:
    friend void registerUiTypes();

    std::string text_;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    std::string font_;
};

}  // namespace sw
