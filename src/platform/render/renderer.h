// Renderers: what an object draws, for the renderer to draw and for game code to ask whether it
// is on screen. A renderer has a material (its own, or a named one shared through the engine's
// material library) and a bounding sphere; it is visible when it is enabled on an active object
// and its sphere meets the view volume of an active, enabled camera (far clipping and per-layer
// culling distances included). Hidden objects are never visible.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace sw {

class Camera;
class MeshAsset;

struct BoundingSphere {
    Vec3 center{0.0f};
    float radius = 0.0f;
};

class Renderer : public Component {
public:
    Renderer() : material_(std::make_shared<Material>()) {}

    // The material this renderer draws with; a shared one changes for all its users.
    Material& material() { return *material_; }
    const Material& material() const { return *material_; }
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);

    // The bounding sphere in world space: centred on the object, its local radius times the
    // largest of the object's world scale factors.
    BoundingSphere worldBounds() const;
    // Visible to any active, enabled camera now.
    bool isVisible() const;
    bool isVisibleTo(const Camera& camera) const;

protected:
    friend void registerRenderTypes();

    // The radius of what is drawn, in the object's own units, around its origin.
    virtual float localBoundsRadius() const { return 0.5f; }

    std::shared_ptr<Material> material_;
};

// The shapes a mesh renderer can draw, all centred on the object's origin: a unit cube; a sphere
// of diameter 1; a cylinder and a capsule of diameter 1 and height 2 along y; a cone with a base of
// diameter 1 at y = −0.5 and its tip at y = 0.5; a plane of 10 × 10 in x and z, facing up.
enum class PrimitiveShape { Box, Sphere, Cylinder, Cone, Capsule, Plane };

// Draws a mesh asset when it has one, else its primitive shape. A mesh keeps its own colours; the
// renderer's material tints them (colour times colour, so white leaves them as they are; the
// material's emission adds to the mesh's).
class MeshRenderer : public Renderer {
public:
    PrimitiveShape shape() const { return shape_; }
    void setShape(PrimitiveShape shape) { shape_ = shape; }
    const std::shared_ptr<const MeshAsset>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshAsset> mesh) { mesh_ = std::move(mesh); }

protected:
    float localBoundsRadius() const override;

private:
    friend void registerRenderTypes();

    PrimitiveShape shape_ = PrimitiveShape::Box;
    std::shared_ptr<const MeshAsset> mesh_;
};

}  // namespace sw
