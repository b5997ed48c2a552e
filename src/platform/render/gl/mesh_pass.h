// Internal to the GL renderer: the scene's mesh renderers as one camera sees them. Renderers the
// camera cannot see (inactive or disabled, hidden, outside the view volume, beyond the far clip
// or their layer's culling distance, on a layer the camera does not draw) are skipped. Opaque
// materials draw first in ascending queue order, within a queue from the nearest to the farthest;
// transparent ones (alpha below 1, or a queue past 2500) draw afterwards by queue, and within a
// queue from the farthest to the nearest; a mesh asset with a blending material counts as
// transparent. A mesh asset goes to the GPU the first time it is drawn and stays there while
// anything still holds it; so do its coarser copies (mesh_detail.h), each the first time the mesh
// is small enough on screen to be drawn with it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/mesh_buffer.h"
#include "platform/render/gl/mesh_detail.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/view.h"

namespace sw {
class Camera;
class Engine;
class MeshAsset;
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
    // What the last collect found, in the order it is drawn.
    std::vector<const MeshRenderer*> opaqueOrder() const;
    std::vector<const MeshRenderer*> transparentOrder() const;
    // Mesh assets on the GPU now.
    int assetsUploaded() const { return static_cast<int>(assets_.size()); }
    // The triangles drawn since the last collect, both lists.
    int trianglesDrawn() const { return triangles_; }
    // Lets go of the buffers of meshes that nothing holds any more.
    void dropUnused();

private:
    struct Item {
        const MeshRenderer* renderer;
        int queue;
        float distance;
    };
    struct Uploaded {
        std::weak_ptr<const MeshAsset> mesh;
        std::array<std::unique_ptr<MeshBuffer>, kCoarserMeshes + 1> buffers;  // by detail level
    };
    static std::vector<const MeshRenderer*> renderersOf(const std::vector<Item>& items);
    void drawItems(const std::vector<Item>& items, const View& view);
    const MeshBuffer& bufferFor(const std::shared_ptr<const MeshAsset>& mesh, int level);

    ShaderProgram shader_;
    std::array<std::unique_ptr<MeshBuffer>, 6> meshes_;
    std::map<uint64_t, Uploaded> assets_;  // by mesh id
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    int triangles_ = 0;
};

}  // namespace sw::gl
