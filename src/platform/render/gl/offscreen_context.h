// An offscreen OpenGL ES 3.0 context: EGL on Mesa's surfaceless platform (no display server
// needed) drawing into a framebuffer object of a fixed size, current while it lives. For drawing
// without a window: the renderer's tests and benchmarks. No EGL or GL type is visible here.
#pragma once

#include <memory>
#include <string>

namespace sw {

class OffscreenContext {
public:
    // Null, with `why` set, when no GL ES 3.0 context can be made here.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& why);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    OffscreenContext() = default;
    struct Handles;
    std::unique_ptr<Handles> h_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace sw
