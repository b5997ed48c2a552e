// Internal to the GL renderer: the scene's mesh renderers as one camera sees them. Renderers the
// camera cannot see (inactive or disabled, hidden, outside the view volume, beyond the far clip
// or their layer's culling distance, on a layer the camera does not draw) are skipped. Opaque
// materials draw first in ascending queue order; transparent ones (alpha below 1, or a queue past
// 2500) draw afterwards by queue, and within a queue from the farthest to the nearest.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/mesh_buffer.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/view.h"

namespace sw {
class Camera;
class Engine;
class MeshRenderer;
}  // namespace sw

namespace sw::gl {

class MeshPass {
public:
    static constexpr int kTransparentQueue = 2501;

    bool init(std::string& error);
    // Sorts what `camera` sees into the two lists; returns how many were culled.
    int collect(Engine& engine, const Camera& camera, const View& view);
    void drawOpaque(const View& view);
    void drawTransparent(const View& view);
    int drawnCount() const { return static_cast<int>(opaque_.size() + transparent_.size()); }

private:
    struct Item {
        const MeshRenderer* renderer;
        int queue;
        float distance;
    };
    void drawItems(const std::vector<Item>& items, const View& view);

    ShaderProgram shader_;
    std::array<std::unique_ptr<MeshBuffer>, 6> meshes_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
};

}  // namespace sw::gl
