/*
 * Draws the scene's mesh renderers with one shader in an opaque and a blended pass. Once init has
 * built the shader and the primitive buffers, collect fills and sorts the two lists for a camera,
 * then drawOpaque and drawTransparent set the GL state and pass their list to drawItems. The lists
 * hold plain pointers to renderers, so the draws must come after collect and while those renderers
 * still exist. Buffers of mesh assets are made during drawing, kept by mesh id and detail level,
 * and released through dropUnused.
 */
#include "platform/render/gl/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/renderer.h"

namespace sw::gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEmission;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// applyFog comes from kFogGlsl, which init puts in front of this text. The ambient light depends
// on how far the normal points up: a surface facing down gets 0.55 of it, a vertical one 0.775 and
// one facing up all of it.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Planes (and two-sided meshes) are drawn from both sides.
    if (!gl_FrontFacing) n = -n;
    // The material tints the mesh's own colours and adds its glow to theirs.
    vec4 base = uColor * vColor;
    vec3 emission = uEmission + vEmission;
    float diffuse = max(dot(n, uTowardSun), 0.0);
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 toCamera = uCamera - vWorld;
    float distance = length(toCamera);
    vec3 toEye = toCamera / distance;
    // The highlight's 32nd power by squaring: a software rasteriser pays several times as much
    // for pow's logarithm and exponential.
    float highlight = max(dot(reflect(-uTowardSun, n), toEye), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float specular = highlight * 0.15;
    vec3 color = base.rgb * (ambient + uSunColor * diffuse) + uSunColor * specular + emission;
    fragColor = vec4(applyFog(color, distance), base.a);
}
)";

// One condition is enough, so a material of full alpha still blends when its queue is high or its
// mesh has a blending part. Primitive shapes have no mesh asset, hence the null test before
// anyBlend.
bool isTransparent(const MeshRenderer& r) {
    const Material& m = r.material();
    return m.color.a < 0.999f || m.renderQueue >= MeshPass::kTransparentQueue ||
           (r.mesh() && r.mesh()->anyBlend());
}

// The copy of a renderer's mesh to draw: coarser the fewer pixels its bounding sphere covers in a
// viewport `viewportHeight` pixels tall.
int detailFor(const MeshRenderer& r, const View& view, float viewportHeight) {
    BoundingSphere b = r.worldBounds();
    // Depth is measured along the view direction, not as the straight distance, because
    // perspective shrinks things by depth.
    float depth = glm::dot(b.center - view.position, view.forward);
    // The camera's plane cuts the sphere or lies beyond it, so the division below would give a
    // huge, infinite or negative size; the full mesh is drawn instead.
    if (depth <= b.radius)
        return 0;
    // The projection's vertical scale over depth gives the radius in clip units, and half the
    // viewport height turns these into pixels. With radius 1, depth 10, scale 2 and 600 pixels of
    // height that is 1 * 2 * 0.5 * 600 / 10 = 60 pixels.
    return detailLevel(b.radius * view.projection[1][1] * 0.5f * viewportHeight / depth);
}

glm::mat4 modelMatrix(const Transform& t) {
    Pose pose = t.worldPose();
    // A vertex is scaled first, then rotated, then moved; another order would shear the mesh or
    // scale its position.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    return glm::scale(m, pose.scale);
}

}  // namespace

bool MeshPass::init(std::string& error) {
    if (!shader_.build("mesh", kVertex, std::string(kFogGlsl) + kFragment, error))
        return false;
    // The index is the numeric value of the shape, and drawItems looks buffers up the same way, so
    // the enum values must stay within 0 to 5.
    for (int s = 0; s < 6; ++s) {
        meshes_[s] = std::make_unique<MeshBuffer>();
        meshes_[s]->upload(primitiveMesh(static_cast<PrimitiveShape>(s)));
    }
    return true;
}

// Returns the buffer for a detail level, making it on first use. An empty copy is kept as well, so
// it is not computed again on each draw; the search then steps down one level at a time and ends
// at level 0, which is returned even if it has no triangles.
const MeshBuffer& MeshPass::bufferFor(const std::shared_ptr<const MeshAsset>& mesh, int level) {
    Uploaded& slot = assets_[mesh->id()];
    std::unique_ptr<MeshBuffer>& buffer = slot.buffers[static_cast<size_t>(level)];
    if (!buffer) {
        // Held weakly, so that this cache does not keep the asset alive and dropUnused can tell
        // when it is gone.
        slot.mesh = mesh;
        buffer = std::make_unique<MeshBuffer>();
        AssetMeshData full = assetMesh(*mesh);
        // The cell follows the mesh's own radius, not its size in the world, so one copy serves
        // renderers of different scales. Their scale counts in detailFor, through the world
        // bounds.
        buffer->upload(level == 0 ? full : coarserMesh(full, detailCell(level, mesh->radius())));
    }
    // A mesh thinner than the cells leaves nothing; drawn finer, it still shows its pixel or two.
    if (level > 0 && buffer->triangleCount() == 0)
        return bufferFor(mesh, level - 1);
    return *buffer;
}

void MeshPass::dropUnused() {
    std::erase_if(assets_, [](const auto& entry) { return entry.second.mesh.expired(); });
}

int MeshPass::collect(Engine& engine, const Camera& camera, const View& view) {
    opaque_.clear();
    transparent_.clear();
    // Reset here and not in the draws, so that both passes add to one total.
    triangles_ = 0;
    int culled = 0;
    for (MeshRenderer* r : engine.scene().findAll<MeshRenderer>()) {
        if (!r->isVisibleTo(camera)) {
            ++culled;
            continue;
        }
        Item item{r, r->material().renderQueue,
                  glm::distance(r->transform().position(), view.position)};
        (isTransparent(*r) ? transparent_ : opaque_).push_back(item);
    }
    // Within a queue the nearest first, so that the depth test turns away the hidden parts of
    // what lies behind before they are shaded. Stable, so that equal distances keep the scene
    // order.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance < b.distance;
    });
    // Farthest first, since blending mixes each surface with what is already drawn. The queue
    // still outranks distance: queue 2501 at distance 5 is drawn before queue 3000 at distance 50.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance > b.distance;
    });
    return culled;
}

std::vector<const MeshRenderer*> MeshPass::renderersOf(const std::vector<Item>& items) {
    std::vector<const MeshRenderer*> out;
    out.reserve(items.size());
    for (const Item& item : items)
        out.push_back(item.renderer);
    return out;
}

std::vector<const MeshRenderer*> MeshPass::opaqueOrder() const {
    return renderersOf(opaque_);
}

std::vector<const MeshRenderer*> MeshPass::transparentOrder() const {
    return renderersOf(transparent_);
}

// Leaves depth and blending to the caller, and expects face culling to be on when it starts.
void MeshPass::drawItems(const std::vector<Item>& items, const View& view) {
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader_.uniform("uTowardSun"), 1, glm::value_ptr(view.lighting.towardSun));
    glUniform3fv(shader_.uniform("uSunColor"), 1, glm::value_ptr(view.lighting.sunColor));
    glUniform3fv(shader_.uniform("uAmbient"), 1, glm::value_ptr(view.lighting.ambient));
    glUniform3fv(shader_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(shader_.uniform("uFogColor"), 1, glm::value_ptr(view.horizon));
    glUniform1f(shader_.uniform("uFogDensity"), view.lighting.fogDensity);
    glUniform1f(shader_.uniform("uFar"), view.farClip);
    // What the primitive shapes, which carry no colours of their own, read instead.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib3f(3, 0.0f, 0.0f, 0.0f);
    GLint viewport[4] = {0, 0, 0, 0};
    // The height of the viewport in use, viewport[3], decides the detail levels, so they follow
    // the size of the target being drawn to.
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (const Item& item : items) {
        const MeshRenderer& r = *item.renderer;
        glm::mat4 model = modelMatrix(r.transform());
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), before the shader normalises
        // it.
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(shader_.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(shader_.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        const Material& m = r.material();
        glUniform4fv(shader_.uniform("uColor"), 1, glm::value_ptr(m.color));
        glUniform3fv(shader_.uniform("uEmission"), 1, glm::value_ptr(Vec3(m.emission)));
        const std::shared_ptr<const MeshAsset>& mesh = r.mesh();
        bool twoSided = mesh ? mesh->anyDoubleSided() : r.shape() == PrimitiveShape::Plane;
        // Culling is switched off for this item alone and back on after it, so that the next item
        // finds the state the pass set.
        if (twoSided)
            glDisable(GL_CULL_FACE);
        const MeshBuffer& buffer =
            mesh ? bufferFor(mesh, detailFor(r, view, static_cast<float>(viewport[3])))
                 : *meshes_[static_cast<int>(r.shape())];
        buffer.draw();
        triangles_ += buffer.triangleCount();
        if (twoSided)
            glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(0);
}

void MeshPass::drawOpaque(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    drawItems(opaque_, view);
}

// Blended surfaces test depth but do not write it: opaque ones in front hide them, yet they do not
// hide one another. This needs the depth that drawOpaque has written, so it must run first.
void MeshPass::drawTransparent(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    drawItems(transparent_, view);
    // Depth writes go back on because glClear obeys the mask too; left off, a later clear of the
    // depth buffer would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace sw::gl
