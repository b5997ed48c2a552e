#include "ships/boyancy.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"

namespace game {

namespace {

constexpr int kSnapInterval = 15;  // a snap needs more frames than this since the last one
constexpr float kSinkLiftLimit = 3.0f;
constexpr float kSpeedScale = 0.02f;  // pushes fade out toward a speed of 50
constexpr float kSlideLimit = 20.0f;
constexpr float kSlideDecay = 0.05f;

}  // namespace

void Boyancy::start() {
    initialise();
}

void Boyancy::update() {
    if (!useFixedUpdate)
        step();
}

void Boyancy::fixedUpdate() {
    if (useFixedUpdate)
        step();
}

void Boyancy::initialise() {
    if (!_renderer) {
        sw::Renderer* own = object().getComponent<sw::Renderer>();
        _renderer =
            sw::Ref<sw::Renderer>(own ? own : object().getComponentInChildren<sw::Renderer>());
    }
    if (sw::Renderer* r = _renderer.get()) {
        if (renderQueue > 0)
            r->material().renderQueue = renderQueue;
    } else {
        for (bool* flag : {&cvisible, &wvisible, &svisible})
            if (*flag) {
                sw::Log::line("Renderer to check visibility not assigned.");
                *flag = false;
            }
    }
    dampCoeff = std::fabs(dampCoeff);

    sw::RigidBody* body = object().getComponent<sw::RigidBody>();
    sw::BoxCollider* box = object().getComponent<sw::BoxCollider>();
    if (!body || !box) {
        sw::Log::line("Boyancy on \"" + object().path() + "\" needs a rigid body and a box " +
                      "collider on its object; it does nothing.");
        return;
    }
    rrigidbody = sw::Ref<sw::Component>(body);
    useGravity = body->useGravity();

    if (interpolation >= 1) {
        interpolate = true;
        intplt = interpolation;
        iF = 1.0f / static_cast<float>(interpolation);
    }
    SlicesX = std::max(SlicesX, 2);
    SlicesZ = std::max(SlicesZ, 2);
    ocean = sw::Ref<sw::OceanComponent>(sw::OceanComponent::instance());
    body->setCenterOfMass(sw::Vec3(0.0f, CenterOfMassOffset, 0.0f));

    // Centred on the object's origin, whatever the box's own centre: the grid spans the hull's
    // footprint at the height `ypos`, across the beam in the outer loop.
    const sw::Vec3 size = box->size();
    sw::Random& random = engine().random();
    blobs.clear();
    prevBoya.clear();
    sinkForces.clear();
    float sum = 0.0f;
    for (int g = 0; g < SlicesX; ++g) {
        for (int i = 0; i < SlicesZ; ++i) {
            float across = static_cast<float>(g) / static_cast<float>(SlicesX - 1) - 0.5f;
            float along = static_cast<float>(i) / static_cast<float>(SlicesZ - 1) - 0.5f;
            blobs.emplace_back(size.x * across, ypos, size.z * along);
            if (interpolate)
                prevBoya.emplace_back(static_cast<size_t>(interpolation), 0.0f);
            float r = random.value();
            sinkForces.push_back(r * r);
            sum += r * r;
        }
    }
    for (float& share : sinkForces)
        share = sum > 0.0f ? share / sum * sinkForce
                           : sinkForce / static_cast<float>(sinkForces.size());
    worldPoints_.resize(blobs.size());
    seaHeights_.resize(blobs.size());
    ready_ = true;
}

// An object without a renderer has nothing that could hide it: it counts as always in view.
bool Boyancy::rendererVisible() const {
    const sw::Renderer* r = _renderer.get();
    return r ? r->isVisible() : true;
}

void Boyancy::snapOntoSurface(sw::OceanSimulation& sea) {
    sw::Vec3 p = transform().position();
    float height = 0.0f;  // a switched-off sea is still water
    if (sea.enabled()) {
        float c = sea.choppiness(p.x, p.z);
        height = sea.interpolatedHeight(p.x - c, p.z);
    }
    transform().setPosition(sw::Vec3(p.x, height, p.z));
}

void Boyancy::step() {
    if (!ready_)
        return;
    sw::OceanComponent* holder = ocean.get();
    sw::RigidBody* body = this->body();
    if (!holder || !body)
        return;
    sw::OceanSimulation& sea = holder->simulation();

    visible = rendererVisible();
    if (visible != lastvisible) {
        const int frame = static_cast<int>(engine().time().frameCount());
        if (visible && frame - lastFrame > kSnapInterval) {
            snapOntoSurface(sea);
            lastFrame = frame;
        }
        lastvisible = visible;
    }
    if (cvisible) {
        if (useGravity)
            body->setUseGravity(visible);
        if (!visible && wvisible && svisible)
            return;
    }

    const int count = static_cast<int>(blobs.size());
    // The last point is never chosen.
    const int chosen = engine().random().range(0, count - 1);
    const sw::Pose pose = transform().worldPose();
    const bool seaOn = sea.enabled();
    const bool sampling = sea.samplingEnabled();
    const bool choppy = sea.choppyScale() > 0.0f;
    const bool skipPoints = cvisible && !visible;
    const bool average = interpolate && visible;
    // The points may have been changed since the start; normally this allocates nothing.
    worldPoints_.resize(blobs.size());
    seaHeights_.resize(blobs.size());
    sw::transformPoints(pose, blobs, worldPoints_);
    // Nothing in the loop moves the body, so its centre stays where it is now.
    const sw::Vec3 centre = skipPoints ? sw::Vec3(0.0f) : body->worldCenterOfMass();
    if (!skipPoints && seaOn && sampling && moreAccurate)
        sea.displacedHeights(worldPoints_, choppy, seaHeights_);
    for (int k = 0; k < count; ++k) {
        const size_t index = static_cast<size_t>(k);
        wpos = worldPoints_[index];
        if (k == chosen && ChoppynessAffectsPosition)
            cpos = wpos;
        if (skipPoints)
            continue;

        // Negative below the surface: the force is its opposite.
        float b;
        if (!seaOn) {
            b = magnitude * wpos.y;
        } else if (sampling) {
            if (moreAccurate) {
                b = magnitude * (wpos.y - seaHeights_[index]);
            } else {
                // One running value for the whole object: each point is blended with the point
                // before it, the first with the last point of the previous step.
                float c = choppy ? sea.choppiness(wpos.x, wpos.z) : 0.0f;
                float raw = magnitude * (wpos.y - sea.cellHeight(wpos.x - c, wpos.z));
                b = prevBuoyancy + (raw - prevBuoyancy) * 0.5f;
                prevBuoyancy = b;
            }
            bbboyancy = b;
        } else {
            b = bbboyancy;
        }
        if (sink)
            b = std::max(b, -kSinkLiftLimit) + sinkForces[index];

        const float vy = body->pointVelocity(wpos, centre).y;
        if (average) {
            std::vector<float>& ring = prevBoya[index];
            ring[static_cast<size_t>(tick)] = b;
            float total = 0.0f;
            for (float value : ring)
                total += value;
            b = total * iF;
        }
        body->addForceAtPosition(sw::Vec3(0.0f, -(dampCoeff * vy + b), 0.0f), wpos, centre,
                                 sw::ForceMode::Force);
    }

    if (interpolate && ++tick >= intplt)
        tick = 0;
    ++tack;
    if (tack == engine().random().range(2, 9))
        tack = 0;
    else if (tack >= 10)
        tack = 1;

    pushes(*body, sea);
    slide(*body);
}

// Choppiness and wind push the object sideways, less the faster it goes and not at all from a
// speed of 50 on; now and then at the random hull point, which makes it turn a little.
void Boyancy::pushes(sw::RigidBody& body, sw::OceanSimulation& sea) {
    const float s = sw::magnitude(body.velocity()) * kSpeedScale;
    if (!(s < 1.0f))
        return;
    const float f = 1.0f - s;
    const sw::Vec3 centre = transform().position();
    if (ChoppynessAffectsPosition && (!cvisible || visible) && sea.choppyScale() > 0.0f) {
        float q = moreAccurate ? sea.lastInterpolatedHeight() : sea.lastCellChoppiness();
        float jitter = engine().random().range(0.5f, 1.3f);
        body.addForceAtPosition(sw::Vec3(1.0f, 0.0f, 0.0f) * (q * ChoppynessFactor * jitter) * f,
                                tack == 0 ? cpos : centre, sw::ForceMode::Force);
    }
    if (WindAffectsPosition && (!wvisible || visible)) {
        sw::Vec2 wind = sea.wind();
        // The hull point is kept up to date only with the choppiness push on; without it the
        // wind acts at the object's position alone.
        bool atHullPoint = tack == 1 && ChoppynessAffectsPosition;
        body.addForceAtPosition(sw::Vec3(wind.x, 0.0f, wind.y) * WindFactor * f,
                                atHullPoint ? cpos : centre, sw::ForceMode::Force);
    }
}

// Bow down drives the object forward, bow up back. The slide grows only when the whole-degree
// pitch changes and decays toward 0 on every step.
void Boyancy::slide(sw::RigidBody& body) {
    if (!xAngleAddsSliding || (svisible && !visible))
        return;
    const float a = transform().localEulerAngles().x;  // 0 … 360; 10: bow 10 degrees down
    const int n = static_cast<int>(a);
    currAngleX = n;
    if (n != prevAngleX) {
        if (a > 270.0f && a < 355.0f)
            accel = std::max(accel + (360.0f - a) * -0.1f * slideFactor, -kSlideLimit);
        if (a > 5.0f && a < 90.0f)
            accel = std::min(accel + a * 0.1f * slideFactor, kSlideLimit);
        prevAngleX = n;
    }
    if (static_cast<int>(accel) != 0)
        body.addRelativeForce(sw::Vec3(0.0f, 0.0f, accel), sw::ForceMode::Acceleration);
    if (accel > 0.0f)
        accel = std::max(accel - kSlideDecay, 0.0f);
    else if (accel < 0.0f)
        accel = std::min(accel + kSlideDecay, 0.0f);
}

}  // namespace game
