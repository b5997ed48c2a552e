// Internal to the GL renderer: the 3D scene drawn at a fraction of the screen's resolution and
// stretched over it, for machines whose GPU (or software rasteriser) cannot fill every pixel every
// frame. The UI is drawn afterwards at the full resolution, so texts and icons stay sharp.
#pragma once

#include "platform/render/gl/gles.h"

namespace sw::gl {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Sizes the target to `width` × `height` pixels and draws into it from now on; false (and
    // nothing changed) when the driver cannot make such a target.
    bool begin(int width, int height);
    // Stretches the picture over the `width` × `height` pixels of `framebuffer`, which is drawn
    // into from then on.
    void end(GLuint framebuffer, int width, int height);

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // this size could not be made; asked again only for another size
};

}  // namespace sw::gl
