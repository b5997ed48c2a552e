/*
 * Turns camera settings and the object's pose into projections, rays and visibility tests. Point
 * conversions go through camera space, where z is the depth ahead of the camera, and the pixel
 * versions only scale the viewport ones, whose range across the picture is 0 to 1. Enabled cameras
 * add themselves to a list shared by the whole process and leave it when disabled. The setters
 * keep the clip planes ordered and positive, which the projections and rays rely on.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sw {

namespace {

constexpr float kRadians = 0.017453292519943295f;
constexpr float kMinNear = 0.01f;
constexpr float kMinDepthGap = 0.01f;

// Null when the object has no engine and none is current, so callers must check.
const Engine* engineOf(const Component& c) {
    return c.object().engine() ? c.object().engine() : Engine::current();
}

}  // namespace

// Searched afresh on each call: the first active, enabled camera in tag order wins, and null means
// there is none.
Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e)
        return nullptr;
    for (SceneObject* o : e->scene().findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled())
                return c;
    return nullptr;
}

namespace {

// A function-local static is built on first use, whatever the order of static initialisation.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> list;
    return list;
}

}  // namespace

const std::vector<Camera*>& Camera::enabledCameras() { return liveCameras(); }

void Camera::onEnable() { liveCameras().push_back(this); }

void Camera::onDisable() { std::erase(liveCameras(), this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Engine* e = Engine::current();
    // The list spans engines, so cameras belonging to another one are left out here.
    for (Camera* c : liveCameras())
        if (c->object().engine() == e)
            out.push_back(c);
    return out;
}

void Camera::setFieldOfView(float degrees) {
    // Without this check fmax would drop the NaN and the angle would silently become 0.01.
    if (std::isnan(degrees))
        return;
    fieldOfView_ = std::fmin(std::fmax(degrees, 0.01f), 179.0f);
}

void Camera::setNearClipPlane(float distance) {
    if (std::isnan(distance))
        return;
    nearClipPlane_ = std::fmax(distance, kMinNear);
    // The near plane wins: moving it to 50 with the far plane at 10 pushes the far plane to 50.01.
    farClipPlane_ = std::fmax(farClipPlane_, nearClipPlane_ + kMinDepthGap);
}

void Camera::setFarClipPlane(float distance) {
    if (std::isnan(distance))
        return;
    farClipPlane_ = std::fmax(distance, nearClipPlane_ + kMinDepthGap);
}

void Camera::awake() {
    // Authored values obey the setters' rules.
    float near = nearClipPlane_, far = farClipPlane_;
    setFieldOfView(fieldOfView_);
    // Near goes before far, because the far plane's lower limit is taken from the near plane.
    setNearClipPlane(near);
    setFarClipPlane(far);
    setLayerCullDistances(std::vector<float>(layerCullDistances_));
}

std::array<float, Camera::kLayerCount> Camera::layerCullDistances() const {
    std::array<float, kLayerCount> out{};
    for (size_t i = 0; i < out.size() && i < layerCullDistances_.size(); ++i)
        out[i] = layerCullDistances_[i];
    return out;
}

void Camera::setLayerCullDistances(const std::vector<float>& distances) {
    if (distances.size() > static_cast<size_t>(kLayerCount))
        Log::line("Camera \"" + name() + "\": " + std::to_string(distances.size()) +
                  " layer culling distances given, the layers past 31 are ignored");
    std::vector<float> kept(kLayerCount, 0.0f);
    // NaN and negative distances become 0, which drawDistance() reads as no limit for that layer.
    for (size_t i = 0; i < kept.size() && i < distances.size(); ++i)
        kept[i] = std::isnan(distances[i]) || distances[i] < 0.0f ? 0.0f : distances[i];
    layerCullDistances_ = std::move(kept);
}

float Camera::drawDistance(int layer) const {
    float d = layer >= 0 && layer < static_cast<int>(layerCullDistances_.size())
                  ? layerCullDistances_[layer]
                  : 0.0f;
    // A layer can only shorten the view: 500 with the far plane at 300 still gives 300.
    return d > 0.0f ? std::fmin(d, farClipPlane_) : farClipPlane_;
}

int Camera::pixelWidth() const {
    const Engine* e = engineOf(*this);
    return e ? e->screenWidth() : 1;
}

int Camera::pixelHeight() const {
    const Engine* e = engineOf(*this);
    return e ? e->screenHeight() : 1;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

float Camera::tanHalfFov() const {
    return std::tan(fieldOfView_ * 0.5f * kRadians);
}

Vec3 Camera::toCameraSpace(Vec3 world) const {
    const Transform& t = transform();
    // The object's scale is left out, so depths and radii stay in world units.
    return inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 c = toCameraSpace(world);
    // On the camera plane itself the projection is undefined; keep the numbers finite.
    float z = std::fabs(c.z) < 1e-7f ? (c.z < 0.0f ? -1e-7f : 1e-7f) : c.z;
    float tanY = tanHalfFov();
    float tanX = tanY * aspect();
    // With a 90 degree field of view and aspect 2, camera-space (2, 1, 2) gives (0.75, 0.75, 2).
    // The returned z is the true depth, negative behind the camera.
    return {0.5f + 0.5f * c.x / (z * tanX), 0.5f + 0.5f * c.y / (z * tanY), c.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    float tanY = tanHalfFov();
    float tanX = tanY * aspect();
    // Undoes worldToViewportPoint(): (0.75, 0.75, 2) with the same settings gives (2, 1, 2) again.
    // At depth 0 every viewport point falls on the camera itself.
    Vec3 c{(2.0f * viewport.x - 1.0f) * viewport.z * tanX,
           (2.0f * viewport.y - 1.0f) * viewport.z * tanY, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * c;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

ViewRay Camera::viewportPointToRay(Vec2 viewport) const {
    // The ray starts on the near plane, whose distance above zero also gives the direction a
    // length to normalise.
    Vec3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    return {onNear, normalized(onNear - transform().position())};
}

ViewRay Camera::screenPointToRay(Vec2 screen) const {
    return viewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                               screen.y / static_cast<float>(pixelHeight())});
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed with depth from -1 to 1, matching the positive z ahead in viewMatrix().
    return glm::perspectiveLH_NO(fieldOfView_ * kRadians, aspect(), nearClipPlane_, farClipPlane_);
}

// Tests a sphere against each plane separately, so one just outside a frustum corner can still
// count as seen. A negative radius is treated as a point.
bool Camera::canSee(Vec3 center, float radius, int layer) const {
    if (!isActiveAndEnabled() || layer < 0 || layer >= kLayerCount)
        return false;
    if (((static_cast<unsigned>(cullingMask_) >> layer) & 1u) == 0)
        return false;
    float r = std::fmax(radius, 0.0f);
    Vec3 c = toCameraSpace(center);
    if (c.z + r < nearClipPlane_ || c.z - r > drawDistance(layer))
        return false;
    // Each side plane passes through the eye; its outward distance for a slope t of the frustum
    // edge is (lateral − z·t) / √(1 + t²).
    auto outside = [&](float lateral, float t) {
        // For slope 1, depth 10 and lateral 12 the distance is 2 / √2, about 1.41: radius 1 is
        // outside, radius 2 is not.
        return (lateral - c.z * t) / std::sqrt(1.0f + t * t) > r;
    };
    float tanY = tanHalfFov();
    float tanX = tanY * aspect();
    // The frustum is symmetric, so negating the coordinate tests the opposite side.
    return !(outside(c.x, tanX) || outside(-c.x, tanX) || outside(c.y, tanY) ||
             outside(-c.y, tanY));
}

}  // namespace sw
