#include "platform/render/gl/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace sw::gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Planes are drawn from both sides.
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uTowardSun), 0.0);
    vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCamera - vWorld);
    float specular = pow(max(dot(reflect(-uTowardSun, n), toEye), 0.0), 32.0) * 0.15;
    vec3 color = uColor.rgb * (ambient + uSunColor * diffuse) + uSunColor * specular + uEmission;
    fragColor = vec4(applyFog(color, length(uCamera - vWorld)), uColor.a);
}
)";

bool isTransparent(const Material& m) {
    return m.color.a < 0.999f || m.renderQueue >= MeshPass::kTransparentQueue;
}

glm::mat4 modelMatrix(const Transform& t) {
    Pose pose = t.worldPose();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    return glm::scale(m, pose.scale);
}

}  // namespace

bool MeshPass::init(std::string& error) {
    if (!shader_.build("mesh", kVertex, std::string(kFogGlsl) + kFragment, error))
        return false;
    for (int s = 0; s < 6; ++s) {
        meshes_[s] = std::make_unique<MeshBuffer>();
        meshes_[s]->upload(primitiveMesh(static_cast<PrimitiveShape>(s)));
    }
    return true;
}

int MeshPass::collect(Engine& engine, const Camera& camera, const View& view) {
    opaque_.clear();
    transparent_.clear();
    int culled = 0;
    for (MeshRenderer* r : engine.scene().findAll<MeshRenderer>()) {
        if (!r->isVisibleTo(camera)) {
            ++culled;
            continue;
        }
        const Material& m = r->material();
        Item item{r, m.renderQueue, glm::distance(r->transform().position(), view.position)};
        (isTransparent(m) ? transparent_ : opaque_).push_back(item);
    }
    // Stable, so that equal queues keep the scene order.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.queue < b.queue; });
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance > b.distance;
    });
    return culled;
}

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
    for (const Item& item : items) {
        const MeshRenderer& r = *item.renderer;
        glm::mat4 model = modelMatrix(r.transform());
        glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(shader_.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(shader_.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        const Material& m = r.material();
        glUniform4fv(shader_.uniform("uColor"), 1, glm::value_ptr(m.color));
        glUniform3fv(shader_.uniform("uEmission"), 1, glm::value_ptr(Vec3(m.emission)));
        bool twoSided = r.shape() == PrimitiveShape::Plane;
        if (twoSided)
            glDisable(GL_CULL_FACE);
        meshes_[static_cast<int>(r.shape())]->draw();
        if (twoSided)
            glEnable(GL_CULL_FACE);
    }
}

void MeshPass::drawOpaque(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    drawItems(opaque_, view);
}

void MeshPass::drawTransparent(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    drawItems(transparent_, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace sw::gl
