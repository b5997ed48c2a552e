/*
 * Scans a picture's pixels on the CPU to find what can be drawn more cheaply. uniformColor() tests
 * whether a rectangle holds a single colour, and coveredAreas() marks the grid cells near visible
 * texels and merges them into rectangles. Both return an empty result when the pixel buffer is
 * smaller than the stated size needs.
 */
#include "platform/render/gl/sprite_coverage.h"

#include <algorithm>

namespace sw::gl {

std::optional<Vec4> uniformColor(int width, int height, const std::vector<uint8_t>& rgba, int x0,
                                 int y0, int x1, int y1) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return std::nullopt;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    const uint8_t* first = &rgba[(static_cast<size_t>(y0) * width + x0) * 4];
    // The comparison is byte for byte, alpha included, so two fully clear texels with different
    // hidden colours count as different.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!std::equal(first, first + 4, &rgba[(static_cast<size_t>(y) * width + x) * 4]))
                return std::nullopt;
    return Vec4(first[0], first[1], first[2], first[3]) / 255.0f;
}

std::vector<TextureArea> coveredAreas(int width, int height, const std::vector<uint8_t>& rgba,
                                      int cells) {
    if (width <= 0 || height <= 0 || cells <= 0 ||
        rgba.size() < static_cast<size_t>(width) * height * 4)
        return {};
    // Never more cells than texels, so no column is empty: a picture 8 texels wide gets 8 columns
    // even when 32 are allowed.
    const int columns = std::min(cells, width);
    const int rows = std::min(cells, height);
    // The texels of column c are [c * width / columns, (c + 1) * width / columns).
    auto columnOf = [&](int x) {
        // Widened to 64 bits so that the product cannot overflow. With 32 columns over 100 texels,
        // texel 50 falls in column 16.
        return static_cast<int>(static_cast<int64_t>(x) * columns / width);
    };
    auto rowOf = [&](int y) { return static_cast<int>(static_cast<int64_t>(y) * rows / height); };
    std::vector<uint8_t> covered(static_cast<size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0)
                continue;
            // Filtering reaches a texel's neighbours; two texels either side keep the cells' edges,
            // which need not fall between texels, clear of that reach too.
            const int c0 = columnOf(std::max(x - 2, 0)), c1 = columnOf(std::min(x + 2, width - 1));
            const int r0 = rowOf(std::max(y - 2, 0)), r1 = rowOf(std::min(y + 2, height - 1));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    covered[static_cast<size_t>(r) * columns + c] = 1;
        }

    struct Run {
        int first, last;  // columns, inclusive
        int top;          // the row the rectangle starts at
    };
    std::vector<TextureArea> areas;
    auto close = [&](const Run& run, int bottom) {
        areas.push_back(
            {{static_cast<float>(run.first) / columns, static_cast<float>(run.top) / rows},
             {static_cast<float>(run.last + 1) / columns, static_cast<float>(bottom) / rows}});
    };
    // Rows are swept from the top. A rectangle stays open while the next row has a run with the
    // same first and last column. Runs 2–5, 2–5, 2–6 in rows 0 to 2 give one rectangle over rows 0
    // and 1, and a new one from row 2.
    std::vector<Run> open;  // the rectangles reaching down to the row before
    for (int r = 0; r < rows; ++r) {
        std::vector<Run> runs;
        for (int c = 0; c < columns; ++c) {
            if (!covered[static_cast<size_t>(r) * columns + c])
                continue;
            if (!runs.empty() && runs.back().last == c - 1)
                runs.back().last = c;
            else
                runs.push_back({c, c, r});
        }
        // A run like one of the row above carries that rectangle down; the others end.
        for (Run& run : runs)
            for (const Run& above : open)
                if (above.first == run.first && above.last == run.last)
                    run.top = above.top;
        for (const Run& above : open) {
            const bool goesOn = std::any_of(runs.begin(), runs.end(), [&](const Run& run) {
                return run.first == above.first && run.last == above.last;
            });
            if (!goesOn)
                close(above, r);
        }
        open = std::move(runs);
    }
    // Rectangles that reach the last row have no row below to end them.
    for (const Run& run : open)
        close(run, rows);
    return areas;
}

}  // namespace sw::gl
