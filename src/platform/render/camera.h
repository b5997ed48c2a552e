// A perspective camera as data and maths: field of view, clipping distances, per-layer culling
// distances, and the mappings between world points and viewport or screen points. The renderer
// draws what it describes; game code measures with it (markers over targets, visibility).
//
// Viewport points: x and y in 0 … 1 from the bottom-left of the screen, z the signed depth along
// the camera's forward axis (negative behind the camera, where x and y come out mirrored).
// Screen points are the same in pixels. The camera looks along its object's forward (+z) with its
// up along the object's up; the object's scale plays no part.
#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

struct ViewRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;

    // The first active and enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    // Every active and enabled camera of the scene, in scene order.
    static std::vector<Camera*> allCameras();

    // Vertical, in degrees; kept within 0.01 … 179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // Kept at 0.01 or more; the far distance at least a little beyond the near one.
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float distance);
    float farClipPlane() const { return farClipPlane_; }
    void setFarClipPlane(float distance);

    // One distance per layer, measured along the view direction; 0 means the far clipping
    // distance. A shorter list leaves the remaining layers at 0; extra entries are ignored with a
    // log line.
    std::array<float, kLayerCount> layerCullDistances() const;
    void setLayerCullDistances(const std::vector<float>& distances);
    // How far objects on `layer` are drawn: its culling distance, or the far clipping distance
    // when that is 0 or nearer.
    float drawDistance(int layer) const;

    // Layers drawn: bit n for layer n; every layer by default.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    // Cameras draw in ascending depth, later ones over earlier ones.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    Vec4 backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Vec4 color) { backgroundColor_ = color; }

    // The screen the camera fills, from the engine.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // z is the depth in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane, through the point.
    ViewRay viewportPointToRay(Vec2 viewport) const;
    ViewRay screenPointToRay(Vec2 screen) const;

    // World to camera space (x right, y up, z forward: the engine's left-handed axes).
    glm::mat4 viewMatrix() const;
    // Camera space to GL clip space (depth −1 … 1 from the near to the far plane).
    glm::mat4 projectionMatrix() const;

    // Whether a sphere on `layer` lies at least partly inside the view volume: between the near
    // plane and the layer's draw distance, within the four side planes, on a layer the camera
    // draws. False while the camera is inactive or disabled.
    bool canSee(Vec3 center, float radius, int layer) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Every camera that is enabled on an active object, in the order they were enabled; kept up
    // to date as cameras come and go, so that visibility tests never search the scene.
    static const std::vector<Camera*>& enabledCameras();

private:
    friend void registerRenderTypes();

    Vec3 toCameraSpace(Vec3 world) const;
    float tanHalfFov() const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    std::vector<float> layerCullDistances_ = std::vector<float>(kLayerCount, 0.0f);
    int cullingMask_ = -1;
    float depth_ = 0.0f;
    Vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace sw
