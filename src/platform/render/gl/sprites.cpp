/*
 * Paints the user interface's pictures in code. Each shape is a function giving the signed
 * distance from a point to its edge, negative inside, and Painter turns that distance into smooth
 * coverage and layers the colours in the order of the fill() calls. Distances combine by simple
 * arithmetic: min joins shapes, max with a negated shape cuts one out, and fabs(d) − w leaves a
 * band reaching w to either side of the edge. proceduralSprite() looks a name up in the table of
 * makers and runs the one it finds.
 */
#include "platform/render/gl/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/math.h"

namespace sw::gl {

namespace {

constexpr float kPi = 3.14159265358979f;

// --- signed distances in picture units: the picture spans −1 … 1 on both axes, y up ---

float circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// `half` is the full half-size with the rounding included: the box is shrunk by `radius`,
// measured, and grown again. A radius equal to the smaller half-size gives semicircular ends, and
// it should not be larger than that.
float box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.0f) {
    Vec2 q = glm::abs(p - c) - half + radius;
    // The first term measures points outside the shrunk box, the second those inside it, where it
    // is negative; one of the two is always zero.
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke with round ends: the clamp holds the nearest point between `a` and `b`, and `r` is half
// the stroke's width.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Negative inside a simple polygon.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Holds the smallest squared distance to any edge, so the root is taken just once at the end.
    // The list needs at least one point, and neighbouring points must differ, because each edge's
    // squared length is divided by.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that a horizontal ray from p crosses, so an odd number of
        // crossings means inside. One end of an edge is tested with >= and the other with <, so a
        // corner shared by two edges is not counted twice. Points may run either way round, and
        // hollow outlines work as well.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// Counterclockwise, since y points up: (1, 0) turned by 90 becomes (0, 1).
Vec2 rotated(Vec2 p, float degrees) {
    float a = degrees * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> v;
    // Ten corners 36 degrees apart, starting straight up, alternate between the outer and the
    // inner radius and make five points.
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

// Paints shapes over a transparent picture with anti-aliased edges.
class Painter {
public:
    explicit Painter(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, Vec4(0)) {}

    using Shape = std::function<float(Vec2)>;
    using Shade = std::function<Vec4(Vec2)>;

    void fill(const Shape& shape, Vec4 color) {
        fill(shape, [color](Vec2) { return color; });
    }
    void fill(const Shape& shape, const Shade& shade) {
        // One pixel's width in picture units, 2 / 128 = 0.015625 for a picture of 128.
        const float pixel = 2.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Vec2 p = at(x, y);
                // An edge through the pixel's centre gives half coverage; half a pixel further in
                // gives 1 and half a pixel further out gives 0. The blend is one pixel wide only
                // where the shape function grows at the rate of true distance.
                float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                if (coverage > 0.0f)
                    over(x, y, shade(p), coverage);
            }
    }
    // A colour per point, no edge (soft particles).
    void paint(const Shade& shade) {
        // Each pixel is blended with the alpha the shade returns, so softness has to come from
        // there.
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                over(x, y, shade(at(x, y)), 1.0f);
    }

    // `border` is only handed on with the picture; nothing in the painting depends on it.
    SpriteImage image(int border = 0) const {
        SpriteImage out;
        out.width = out.height = size_;
        out.border = border;
        out.rgba.resize(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            // Dividing by alpha undoes the premultiplying, so a half-covered white edge pixel is
            // stored as full white with alpha 128. Pixels never painted come out as black with
            // alpha 0.
            Vec4 c = pixels_[i];
            // Stored premultiplied while painting; handed out straight.
            Vec3 rgb = c.a > 0.0f ? Vec3(c) / c.a : Vec3(0.0f);
            for (int k = 0; k < 3; ++k)
                out.rgba[i * 4 + k] =
                    static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out.rgba[i * 4 + 3] =
                static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
        return out;
    }

private:
    Vec2 at(int x, int y) const {
        float s = static_cast<float>(size_);
        // Samples the pixel's centre. Row 0 is the top row and y points up, so pixel (0, 0) of a
        // picture of 128 lies at about (−0.992, 0.992).
        return {(static_cast<float>(x) + 0.5f) / s * 2.0f - 1.0f,
                1.0f - (static_cast<float>(y) + 0.5f) / s * 2.0f};
    }
    void over(int x, int y, Vec4 color, float coverage) {
        Vec4& dst = pixels_[static_cast<size_t>(y) * size_ + x];
        float a = color.a * coverage;
        // Source-over blending on premultiplied values: white at half coverage over a clear pixel
        // stores 0.5 in all four channels, and opaque paint at full coverage replaces what was
        // there.
        dst = Vec4(Vec3(color) * a, a) + dst * (1.0f - a);
    }

    int size_;
    std::vector<Vec4> pixels_;  // premultiplied
};

const Vec4 kWhite{1.0f};

Vec4 rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// A vertical gradient from `top` to `bottom` over the picture.
Painter::Shade gradient(Vec4 top, Vec4 bottom) {
    // The blend follows the height in the whole picture, not in the shape being filled. The
    // medal's disc tops out at y = 0.36, so its lightest colour is only 68 % of the way from
    // `dark` to `light`.
    return [=](Vec2 p) { return glm::mix(bottom, top, p.y * 0.5f + 0.5f); };
}

// The order of the fills matters: both ribbons end at y = 0.1, which lies under the disc painted
// after them, so their lower ends never show.
SpriteImage medal(Vec4 light, Vec4 dark) {
    Painter P(128);
    // Ribbon behind the disc.
    P.fill(
        [](Vec2 p) {
            return polygon(p, {{-0.55f, 1.0f}, {-0.2f, 1.0f}, {0.1f, 0.1f}, {-0.2f, 0.1f}});
        },
        rgb(0.80f, 0.16f, 0.16f));
    P.fill(
        [](Vec2 p) {
            return polygon(p, {{0.2f, 1.0f}, {0.55f, 1.0f}, {0.2f, 0.1f}, {-0.1f, 0.1f}});
        },
        rgb(0.16f, 0.32f, 0.78f));
    const Vec2 c{0.0f, -0.3f};
    P.fill([c](Vec2 p) { return circle(p, c, 0.66f); }, gradient(light, dark));
    // A band from radius 0.485 to 0.555, inside the disc's rim.
    P.fill([c](Vec2 p) { return std::fabs(circle(p, c, 0.52f)) - 0.035f; }, dark);
    // The corners are worked out once and captured, as the shape function runs for every pixel.
    auto star = starPoints(c, 0.38f, 0.16f);
    P.fill([star](Vec2 p) { return polygon(p, star); }, glm::mix(light, kWhite, 0.35f));
    return P.image();
}

SpriteImage lockPicture(bool open) {
    Painter P(128);
    const float lift = open ? 0.25f : 0.0f;
    // Opening raises the hoop by 0.25, while the right leg still runs down to −0.2. The body's top
    // edge is at 0.04 and is painted later, so that leg stays hidden in it in both states.
    const Vec2 hoop{0.0f, 0.15f + lift};
    P.fill(
        [=](Vec2 p) {
            // The max with hoop.y − p.y keeps only the ring's upper half, since that term is
            // positive below the hoop's centre.
            float arc = std::max(std::fabs(circle(p, hoop, 0.36f)) - 0.1f, hoop.y - p.y);
            float left = segment(p, {-0.36f, hoop.y}, {-0.36f, open ? hoop.y : -0.2f}, 0.1f);
            float right = segment(p, {0.36f, hoop.y}, {0.36f, -0.2f}, 0.1f);
            return std::min({arc, left, right});
        },
        rgb(0.78f, 0.80f, 0.84f));
    P.fill(
        [](Vec2 p) {
            return box(p, {0.0f, -0.42f}, {0.62f, 0.46f}, 0.12f);
        },
        gradient(rgb(1.0f, 0.82f, 0.30f), rgb(0.78f, 0.52f, 0.10f)));
    P.fill(
        [](Vec2 p) {
            // A round hole joined to a wedge that widens downward; the wedge starts at the
            // circle's centre, so the two overlap without a gap.
            return std::min(
                circle(p, {0.0f, -0.32f}, 0.12f),
                polygon(p, {{-0.07f, -0.32f}, {0.07f, -0.32f}, {0.1f, -0.66f}, {-0.1f, -0.66f}}));
        },
        rgb(0.30f, 0.20f, 0.05f));
    return P.image();
}

SpriteImage arrow(float degrees) {
    Painter P(128);
    P.fill(
        [degrees](Vec2 q) {
            // Turning the sampled point back by `degrees` turns the drawn shape forward by the
            // same angle, so 90 makes the arrow point up.
            Vec2 p = rotated(q, -degrees);
            // The shaft ends at x = 0.25, past the head's base at 0.1, so that no seam shows
            // between them.
            float shaft = box(p, {-0.25f, 0.0f}, {0.5f, 0.18f}, 0.04f);
            float head = polygon(p, {{0.1f, 0.62f}, {0.85f, 0.0f}, {0.1f, -0.62f}});
            return std::min(shaft, head);
        },
        kWhite);
    return P.image();
}

SpriteImage chevron(float degrees) {
    Painter P(128);
    P.fill(
        [degrees](Vec2 q) {
            Vec2 p = rotated(q, -degrees);
            // Both strokes end at (0.3, 0), where their round ends merge into a smooth tip.
            return std::min(segment(p, {-0.3f, 0.6f}, {0.3f, 0.0f}, 0.14f),
                            segment(p, {0.3f, 0.0f}, {-0.3f, -0.6f}, 0.14f));
        },
        kWhite);
    return P.image();
}

// The corners must end within `border` pixels of the picture's edge if only the middle is to
// stretch. For a size of 64 and a radius of 0.5, the margin of 0.02 and the corner take 0.52 × 32
// = 16.64 pixels, within the border of 20 used with them. Check this again when changing a radius
// or a border.
SpriteImage roundedRect(int size, float radius, int border) {
    Painter P(size);
    P.fill([radius](Vec2 p) { return box(p, {0.0f, 0.0f}, {0.98f, 0.98f}, radius); }, kWhite);
    return P.image(border);
}

SpriteImage single(const Painter::Shape& shape, Vec4 color = kWhite) {
    Painter P(128);
    P.fill(shape, color);
    return P.image();
}

SpriteImage steeringWheel() {
    Painter P(256);
    P.fill(
        [](Vec2 p) {
            // The rim runs from radius 0.71 to 0.97.
            return std::fabs(circle(p, {0, 0}, 0.84f)) - 0.13f;
        },
        gradient(rgb(0.95f, 0.95f, 0.97f), rgb(0.70f, 0.72f, 0.76f)));
    P.fill(
        [](Vec2 p) {
            float d = circle(p, {0, 0}, 0.24f);
            // The spokes point up, lower left and lower right, and end at radius 0.78 inside the
            // rim, so they join it. Being a later fill, they lie over it.
            for (float a : {90.0f, 210.0f, 330.0f})
                d = std::min(d, segment(p, {0, 0}, rotated({0.78f, 0.0f}, a), 0.08f));
            return d;
        },
        rgb(0.85f, 0.86f, 0.9f));
    // A mark at the top, so that a turned wheel shows how far it is turned.
    P.fill(
        [](Vec2 p) {
            // Spans y from 0.71 to 0.97, just the rim's width, and is painted last so that the
            // spoke pointing up does not cover it.
            return box(p, {0.0f, 0.84f}, {0.07f, 0.13f}, 0.02f);
        },
        rgb(0.9f, 0.2f, 0.15f));
    return P.image();
}

// The gear lever's slot: a light frame round a dark groove, stretched to any length.
SpriteImage gearTrack() {
    Painter P(64);
    P.fill([](Vec2 p) { return box(p, {0, 0}, {0.96f, 0.96f}, 0.6f); }, rgb(0.82f, 0.85f, 0.90f));
    // A radius equal to the half-width makes the groove's ends round. They are finished about 15
    // pixels from the top and bottom, inside the border of 24, so stretching the middle lengthens
    // only the straight part.
    P.fill([](Vec2 p) { return box(p, {0, 0}, {0.28f, 0.8f}, 0.28f); }, rgb(0.12f, 0.14f, 0.18f));
    return P.image(24);
}

// The gear lever's grip: a metal bar with grooves to hold.
SpriteImage gearHandle() {
    Painter P(64);
    P.fill(
        [](Vec2 p) {
            return box(p, {0, 0}, {0.96f, 0.9f}, 0.45f);
        },
        gradient(rgb(0.98f, 0.98f, 1.0f), rgb(0.62f, 0.65f, 0.70f)));
    P.fill(
        [](Vec2 p) {
            // Starts outside every shape; each groove can only lower it.
            float d = 1.0f;
            // The outer grooves end at 0.325 from the centre, almost 22 pixels from the top and
            // bottom edges, and so stay clear of the 18-pixel border there.
            for (float y : {-0.28f, 0.0f, 0.28f})
                d = std::min(d, box(p, {0, y}, {0.62f, 0.045f}));
            return d;
        },
        rgb(0.35f, 0.37f, 0.42f));
    return P.image(18);
}

// The view from the bridge: the window frame and the top of the console, clear through the
// windscreen. It is stretched over the whole screen.
SpriteImage cockpit() {
    Painter P(256);
    const Vec4 frame = rgb(0.16f, 0.17f, 0.19f);
    P.fill(
        [](Vec2 p) {
            // Negative above y = 0.86, which fills a strip along the top. What neither this fill
            // nor the console's covers keeps an alpha of 0, and that is the windscreen.
            float roof = 0.86f - p.y;
            float left = polygon(p, {{-1.0f, 1.0f}, {-0.8f, 1.0f}, {-0.9f, -1.0f}, {-1.0f, -1.0f}});
            float right = polygon(p, {{0.8f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {0.9f, -1.0f}});
            float post = box(p, {0.0f, 0.3f}, {0.018f, 0.7f});
            return std::min({roof, left, right, post});
        },
        frame);
    // The console's top edge is at y = −0.62 in the middle and −0.54 at the sides. It is painted
    // second and so covers the lower ends of the side frames.
    P.fill(
        [](Vec2 p) {
            // The console rises a little towards the sides.
            return p.y - (-0.62f + 0.08f * p.x * p.x);
        },
        gradient(rgb(0.30f, 0.31f, 0.34f), rgb(0.10f, 0.10f, 0.12f)));
    return P.image();
}

using Maker = std::function<SpriteImage()>;

// Built on the first call and kept. Building it paints nothing: the entries are functions, run
// only when their picture is asked for. To add a picture, add a name and a maker here, and
// proceduralSpriteNames() lists it too.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"circle", [] { return single([](Vec2 p) {
                            // Shapes stop a little short of 1 so that the smoothed edge is not cut
                            // off at the picture's border.
                            return circle(p, {0, 0}, 0.96f);
                        }); }},
        {"ring",
         [] { return single([](Vec2 p) {
                  return std::fabs(circle(p, {0, 0}, 0.84f)) - 0.12f;
              }); }},
        {"rounded", [] { return roundedRect(64, 0.5f, 20); }},
        {"panel", [] { return roundedRect(64, 0.35f, 16); }},
        {"button", [] { return roundedRect(64, 0.6f, 24); }},
        {"bar", [] { return roundedRect(32, 0.9f, 15); }},
        {"knob",
         [] {
             Painter P(128);
             P.fill(
                 [](Vec2 p) {
                     return circle(p, {0, 0}, 0.94f);
                 },
                 gradient(kWhite, rgb(0.78f, 0.80f, 0.84f)));
             P.fill(
                 [](Vec2 p) {
                     return std::fabs(circle(p, {0, 0}, 0.9f)) - 0.04f;
                 },
                 rgb(0.55f, 0.57f, 0.62f));
             return P.image();
         }},
        {"star",
         [] {
             return single([](Vec2 p) { return polygon(p, starPoints({0, -0.05f}, 0.95f, 0.4f)); });
         }},
        {"star_empty",
         [] {
             // A band along the star's outline, 0.06 to either side. The star itself is slightly
             // smaller than the filled one to leave room for it.
             auto pts = starPoints({0, -0.05f}, 0.9f, 0.38f);
             return single([pts](Vec2 p) { return std::fabs(polygon(p, pts)) - 0.06f; });
         }},
        {"medal_gold", [] { return medal(rgb(1.0f, 0.86f, 0.30f), rgb(0.78f, 0.55f, 0.05f)); }},
        {"medal_silver", [] { return medal(rgb(0.93f, 0.94f, 0.96f), rgb(0.58f, 0.61f, 0.66f)); }},
        {"medal_bronze", [] { return medal(rgb(0.92f, 0.62f, 0.36f), rgb(0.58f, 0.33f, 0.14f)); }},
        {"medal_gray", [] { return medal(rgb(0.70f, 0.70f, 0.70f), rgb(0.40f, 0.40f, 0.40f)); }},
        {"lock", [] { return lockPicture(false); }},
        {"unlock", [] { return lockPicture(true); }},
        {"coin",
         [] {
             Painter P(128);
             P.fill(
                 [](Vec2 p) {
                     return circle(p, {0, 0}, 0.95f);
                 },
                 gradient(rgb(1.0f, 0.86f, 0.3f), rgb(0.8f, 0.55f, 0.05f)));
             P.fill(
                 [](Vec2 p) {
                     // The gradient runs opposite to the rim's, dark at the top, which makes the
                     // inner face look sunk in.
                     return circle(p, {0, 0}, 0.72f);
                 },
                 gradient(rgb(0.85f, 0.6f, 0.1f), rgb(1.0f, 0.84f, 0.35f)));
             P.fill(
                 [](Vec2 p) {
                     return polygon(p, starPoints({0, -0.03f}, 0.5f, 0.21f));
                 },
                 rgb(1.0f, 0.93f, 0.6f));
             return P.image();
         }},
        {"arrow_right", [] { return arrow(0.0f); }},
        {"arrow_up", [] { return arrow(90.0f); }},
        {"arrow_left", [] { return arrow(180.0f); }},
        {"arrow_down", [] { return arrow(270.0f); }},
        {"chevron_right", [] { return chevron(0.0f); }},
        {"chevron_left", [] { return chevron(180.0f); }},
        {"pause",
         [] {
             return single([](Vec2 p) {
                 return std::min(box(p, {-0.35f, 0}, {0.18f, 0.7f}, 0.06f),
                                 box(p, {0.35f, 0}, {0.18f, 0.7f}, 0.06f));
             });
         }},
        {"play",
         [] {
             return single([](Vec2 p) {
                 return polygon(p, {{-0.5f, 0.75f}, {0.75f, 0.0f}, {-0.5f, -0.75f}});
             });
         }},
        {"home",
         [] {
             return single([](Vec2 p) {
                 float roof = polygon(p, {{-0.9f, 0.05f}, {0.0f, 0.85f}, {0.9f, 0.05f}});
                 float walls = box(p, {0.0f, -0.38f}, {0.6f, 0.45f});
                 float door = box(p, {0.0f, -0.55f}, {0.17f, 0.3f});
                 // The door is cut out rather than painted, so the background shows through. It
                 // reaches down to −0.85, past the walls' lower edge at −0.83, so no sliver is
                 // left beneath it.
                 return std::max(std::min(roof, walls), -door);
             });
         }},
        {"restart",
         [] {
             return single([](Vec2 p) {
                 float ring = std::fabs(circle(p, {0, 0}, 0.62f)) - 0.13f;
                 // An opening at the top right, where the arrow head sits.
                 float gap = polygon(p, {{0, 0}, {0.0f, 1.2f}, {1.2f, 1.2f}, {1.2f, 0.35f}});
                 float head = polygon(p, {{-0.12f, 0.95f}, {0.42f, 0.62f}, {-0.12f, 0.3f}});
                 // The gap is taken from the ring before the head is joined on; the other way
                 // round it would cut into the head as well.
                 return std::min(std::max(ring, -gap), head);
             });
         }},
        {"gear",
         [] {
             return single([](Vec2 p) {
                 float d = circle(p, {0, 0}, 0.62f);
                 // One tooth is measured at eight turns of the point, 45 degrees apart. Each tooth
                 // starts at 0.52, inside the body's radius of 0.62, so it grows out of the body
                 // without a seam.
                 for (int i = 0; i < 8; ++i)
                     d = std::min(d, box(rotated(p, static_cast<float>(i) * 45.0f), {0.0f, 0.72f},
                                         {0.14f, 0.2f}, 0.03f));
                 return std::max(d, -circle(p, {0, 0}, 0.26f));
             });
         }},
        {"sound",
         [] {
             return single([](Vec2 p) {
                 float speaker = polygon(p, {{-0.85f, 0.25f},
                                             {-0.45f, 0.25f},
                                             {0.0f, 0.65f},
                                             {0.0f, -0.65f},
                                             {-0.45f, -0.25f},
                                             {-0.85f, -0.25f}});
                 // Negative only to the right of a line that leans outward away from the middle:
                 // at y = 0, x must pass 0.12, at y = 0.4 it must pass 0.26. The max below trims
                 // the two rings to arcs on that side.
                 float right = -(p.x - 0.12f) + std::fabs(p.y) * 0.35f;
                 float waves = std::min(std::fabs(circle(p, {0.0f, 0}, 0.42f)) - 0.07f,
                                        std::fabs(circle(p, {0.0f, 0}, 0.72f)) - 0.07f);
                 return std::min(speaker, std::max(waves, right));
             });
         }},
        {"music",
         [] {
             return single([](Vec2 p) {
                 Vec2 q = rotated(p - Vec2(-0.25f, -0.55f), 25.0f);
                 // Scaling the axes turns the ellipse into a unit circle. The result is a true
                 // distance along the short axis but grows more slowly along the long one, so the
                 // edge there is smoothed over about 1.4 pixels instead of one.
                 float head = glm::length(q / Vec2(0.3f, 0.21f)) * 0.21f - 0.21f;
                 float stem = box(p, {0.03f, 0.1f}, {0.07f, 0.65f});
                 float flag = segment(p, {0.05f, 0.72f}, {0.5f, 0.35f}, 0.09f);
                 return std::min({head, stem, flag});
             });
         }},
        {"camera",
         [] {
             return single([](Vec2 p) {
                 float body = box(p, {0.0f, -0.1f}, {0.85f, 0.55f}, 0.14f);
                 float bump = box(p, {-0.3f, 0.5f}, {0.25f, 0.15f}, 0.05f);
                 float lens = std::fabs(circle(p, {0.0f, -0.1f}, 0.3f)) - 0.08f;
                 // The lens is a clear ring from radius 0.22 to 0.38, with its middle left solid.
                 return std::max(std::min(body, bump), -lens);
             });
         }},
        {"horn",
         [] {
             return single([](Vec2 p) {
                 float bell =
                     polygon(p, {{-0.2f, 0.12f}, {0.75f, 0.6f}, {0.75f, -0.6f}, {-0.2f, -0.12f}});
                 float pipe = box(p, {-0.5f, 0.0f}, {0.35f, 0.12f}, 0.04f);
                 float mouth = box(p, {-0.85f, 0.0f}, {0.08f, 0.22f}, 0.03f);
                 return std::min({bell, pipe, mouth});
             });
         }},
        {"close",
         [] {
             return single([](Vec2 p) {
                 return std::min(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                                 segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
             });
         }},
        {"check",
         [] {
             return single([](Vec2 p) {
                 return std::min(segment(p, {-0.65f, 0.0f}, {-0.2f, -0.5f}, 0.14f),
                                 segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f}, 0.14f));
             });
         }},
        {"wheel", steeringWheel},
        {"steering_wheel", steeringWheel},
        {"gear_track", gearTrack},
        {"gear_handle", gearHandle},
        {"cockpit", cockpit},
        {"marker",
         [] {
             return single([](Vec2 p) {
                 float ring = std::fabs(circle(p, {0, 0}, 0.78f)) - 0.12f;
                 float diamond = polygon(p, {{0, 0.38f}, {0.38f, 0}, {0, -0.38f}, {-0.38f, 0}});
                 return std::min(ring, diamond);
             });
         }},
        {"pointer",
         [] {
             return single([](Vec2 p) {
                 // The third point lies above the two beside it and makes the notch in the tail.
                 return polygon(p,
                                {{0.0f, 0.92f}, {0.72f, -0.75f}, {0.0f, -0.4f}, {-0.72f, -0.75f}});
             });
         }},
        {"fire",
         [] {
             Painter P(128);
             P.fill(
                 [](Vec2 p) {
                     float drop = circle(p, {0.0f, -0.3f}, 0.55f);
                     // The flame's base corners lie just inside the circle, which is about 0.53
                     // wide to either side at that height, so the outline has no step.
                     float tip = polygon(p, {{-0.52f, -0.15f}, {0.0f, 0.95f}, {0.52f, -0.15f}});
                     return std::min(drop, tip);
                 },
                 gradient(rgb(1.0f, 0.85f, 0.2f), rgb(1.0f, 0.35f, 0.05f)));
             return P.image();
         }},
        {"spark",
         [] {
             Painter P(64);
             P.paint([](Vec2 p) {
                 float r = glm::length(p);
                 // Squared below, alpha falls quickly: 1 at the centre, 0.25 halfway out and 0
                 // from radius 1, which leaves the picture's corners clear.
                 float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                 return Vec4(1.0f, 1.0f, 1.0f, a * a);
             });
             return P.image();
         }},
    };
    return table;
}

}  // namespace

// Paints the picture afresh on each call, running the shape functions for every pixel, so a caller
// that needs it again should keep the result. An unknown name gives nothing.
std::optional<SpriteImage> proceduralSprite(const std::string& name) {
    auto it = makers().find(name);
    if (it == makers().end())
        return std::nullopt;
    return it->second();
}

const std::vector<std::string>& proceduralSpriteNames() {
    // Collected once, in the map's sorted order; the reference stays valid for the rest of the
    // program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, maker] : makers())
            out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace sw::gl
