// Internal to the GL renderer: where a sprite's picture has pixels, so that a picture stretched
// over much of the screen (the bridge's window frame) draws only there, and where it is one colour
// throughout, so that part (a panel's middle) draws without reading the texture. A software
// rasteriser blends every pixel a quad covers, clear ones too, and a texture read is the dearest
// part of such a pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace sw::gl {

// A part of a picture in texture coordinates: s across, t down, 0 … 1.
struct TextureArea {
    Vec2 from{0.0f};
    Vec2 to{1.0f};
};

// The parts of a `width` × `height` RGBA picture (rows from the top) that hold any texel that
// is not fully clear, as rectangles of a grid of at most `cells` × `cells`: a cell counts when a
// texel in it or up to two texels from it does, since linear filtering spreads each texel into
// its neighbours (true of the picture drawn at its size or larger, from its first mipmap level).
// Runs of cells along a row make one rectangle, and equal runs in the rows below join it. Empty
// for a clear picture; one rectangle over all of it for a picture with pixels everywhere.
std::vector<TextureArea> coveredAreas(int width, int height, const std::vector<uint8_t>& rgba,
                                      int cells = 32);

// The one colour (RGBA, 0 … 1) of every texel of the picture from texel (x0, y0) up to, not
// including, (x1, y1), clamped to the picture; nothing when two differ or the rectangle is empty.
std::optional<Vec4> uniformColor(int width, int height, const std::vector<uint8_t>& rgba, int x0,
                                 int y0, int x1, int y1);

}  // namespace sw::gl
