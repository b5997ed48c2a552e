// Floating on the scene's sea: spreads a grid of sample points over the footprint of the box
// collider, lowers the centre of mass, and on every step pushes each point toward the local
// water surface with a spring force and a damping term, so that the hull heaves, pitches and
// rolls with the waves. Optional, per object: a sideways push from the sea's choppiness, a push
// from the ocean's wind, a slide along the bow when it points down or up a wave, and a sinking
// mode that takes buoyancy away unevenly. Off screen the object may skip its effects, and it
// snaps onto the surface when it comes back into view.
//
// Needs a rigid body and a box collider on its own object; without them it does nothing (with a
// log line). The grid, the averaging rings and the sinking shares are made once, when the
// component starts; a step allocates nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ocean/ocean_component.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace game {

class Boyancy : public sw::Component {
public:
    sw::Ref<sw::OceanComponent> ocean;         // the scene's sea, found when the component starts
    int renderQueue = 0;                       // above 0: the hull material's drawing-order queue
    bool useFixedUpdate = false;               // the step runs on physics steps, else every frame
    bool moreAccurate = false;                 // interpolated heights, else cell heights smoothed
    float magnitude = 2.0f;                    // force per unit of depth at each point
    float ypos = 0.0f;                         // local height of the plane of the sample points
    std::vector<sw::Vec3> blobs;               // the sample points, local
    std::vector<std::vector<float>> prevBoya;  // per point, its last `interpolation` values
    std::vector<float> sinkForces;             // per point, its share of `sinkForce`
    float CenterOfMassOffset = -1.0f;
    float dampCoeff = 0.1f;  // per unit of vertical point velocity
    int SlicesX = 2;         // sample columns across the beam, at least 2
    int SlicesZ = 2;         // sample rows along the length, at least 2
    int interpolation = 3;   // steps averaged per point; 0 or less: none
    int intplt = 0;
    bool ChoppynessAffectsPosition = false;
    float ChoppynessFactor = 0.2f;
    bool WindAffectsPosition = false;
    float WindFactor = 0.1f;
    bool xAngleAddsSliding = false;
    float slideFactor = 0.1f;
    bool cvisible = false;            // off screen: no per-point forces, gravity off
    bool wvisible = false;            // off screen: no wind push
    bool svisible = false;            // off screen: no slide
    sw::Ref<sw::Renderer> _renderer;  // whose visibility counts; found when unassigned
    bool sink = false;
    float sinkForce = 3.0f;  // shared out over the points in sinking mode
    float iF = 0.0f;
    bool interpolate = false;
    sw::Ref<sw::Component> rrigidbody;  // the rigid body (a Ref<RigidBody> does not compile)
    int tick = 0;                       // write position in the averaging rings
    int tack = 0;                       // picks where the choppiness and wind pushes act
    sw::Vec3 wpos{0.0f};
    sw::Vec3 cpos{0.0f};  // a randomly chosen hull point, in the world
    bool useGravity = false;
    float accel = 0.0f;  // slide acceleration along the bow
    int prevAngleX = 0;
    int currAngleX = 0;
    float bbboyancy = 0.0f;     // the last value sampled from the sea
    float prevBuoyancy = 0.0f;  // running smoothed value of the basic mode
    bool visible = false;
    bool lastvisible = false;
    int lastFrame = -15;  // frame of the last snap onto the surface

    void Sink(bool isActive) { sink = isActive; }
    // The form scene bindings call, which carry an integer: any value but 0 switches it on.
    void Sink(int isActive) { sink = isActive != 0; }

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void initialise();
    void step();
    bool rendererVisible() const;
    void snapOntoSurface(sw::OceanSimulation& sea);
    void pushes(sw::RigidBody& body, sw::OceanSimulation& sea);
    void slide(sw::RigidBody& body);

    sw::RigidBody* body() const { return static_cast<sw::RigidBody*>(rrigidbody.get()); }

    bool ready_ = false;  // started with a body and a box collider
    // Per point, its world position and the sea's height there, of the current step: the sea
    // is asked about all the points at once.
    std::vector<sw::Vec3> worldPoints_;
    std::vector<float> seaHeights_;
};

}  // namespace game
