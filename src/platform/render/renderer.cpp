/*
 * Answers whether an object is on screen by testing one bounding sphere against cameras. The local
 * radius comes from the mesh or shape, is scaled to the world, and goes to the camera with the
 * object's layer.
 */
#include "platform/render/renderer.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_asset.h"

namespace sw {

// Null is ignored, so material_ keeps pointing at something for material() to dereference.
void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (material)
        material_ = std::move(material);
}

BoundingSphere Renderer::worldBounds() const {
    Vec3 s = transform().lossyScale();
    // The largest factor keeps the sphere around an unevenly scaled object; fabs allows for
    // mirrored ones.
    float largest = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
    return {transform().position(), localBoundsRadius() * largest};
}

bool Renderer::isVisibleTo(const Camera& camera) const {
    if (!isActiveAndEnabled())
        return false;
    BoundingSphere b = worldBounds();
    return camera.canSee(b.center, b.radius, object().layer());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || !object().engine())
        return false;
    // The list can hold cameras of other engines, which must not count.
    for (Camera* c : Camera::enabledCameras())
        if (c->object().engine() == object().engine() && isVisibleTo(*c))
            return true;
    return false;
}

float MeshRenderer::localBoundsRadius() const {
    if (mesh_)
        return mesh_->radius();
    switch (shape_) {
        case PrimitiveShape::Box:
            return std::sqrt(0.75f);  // half-diagonal of the cube
        case PrimitiveShape::Sphere:
            return 0.5f;
        case PrimitiveShape::Cylinder:
            return std::sqrt(1.0f + 0.25f);  // rim of an end cap
        case PrimitiveShape::Cone:
            return std::sqrt(0.25f + 0.25f);  // rim of the base
        case PrimitiveShape::Capsule:
            return 1.0f;
        case PrimitiveShape::Plane:
            // Corner at x = 5, z = 5: about 7.07.
            return std::sqrt(50.0f);  // a corner
    }
    return 0.5f;
}

}  // namespace sw
