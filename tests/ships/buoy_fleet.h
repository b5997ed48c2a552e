// A fleet of floating boxes, 2 × 1 × 4 and 2 kg each, every one with buoyancy on a 4 × 4 grid
// over its bottom face, spread out over a sea: shared by the fleet test and the buoyancy
// benchmark.
#pragma once

#include <string>
#include <vector>

#include "ships/boyancy.h"
#include "platform/core/engine.h"
#include "platform/ocean/ocean_component.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game::test {

inline constexpr float kBoxMass = 2.0f;
inline constexpr float kBoxMagnitude = 2.0f;
inline const sw::Vec3 kBoxSize{2.0f, 1.0f, 4.0f};

struct FleetOptions {
    int count = 100;
    bool waves = true;       // a moderate wind sea, else flat water
    bool accurate = true;    // interpolated heights, else cell heights
    bool renderers = false;  // a hull renderer on each box (and a camera over the fleet)
};

inline sw::OceanComponent& fleetSea(sw::Engine& engine, bool waves) {
    sw::OceanComponent& ocean = engine.scene().create("Ocean").addComponent<sw::OceanComponent>();
    ocean.gridSize = 64;
    ocean.tileSize = 128.0f;
    ocean.windSpeed = 8.0f;
    ocean.amplitude = waves ? 1.0f : 0.0f;
    ocean.choppiness = waves ? 1.0f : 0.0f;
    ocean.seed = 7;
    ocean.rebuild();
    return ocean;
}

// The boxes, 10 to a row, 8 m apart; started by the first frame.
inline std::vector<Boyancy*> buildFleet(sw::Engine& engine, const FleetOptions& options) {
    fleetSea(engine, options.waves);
    if (options.renderers) {
        sw::SceneObject& eye = engine.scene().create("Eye");
        eye.transform().setPosition(sw::Vec3(36.0f, 60.0f, -40.0f));
        eye.transform().lookAt(sw::Vec3(36.0f, 0.0f, 36.0f));
        eye.addComponent<sw::Camera>();
    }
    std::vector<Boyancy*> fleet;
    for (int i = 0; i < options.count; ++i) {
        sw::SceneObject& o = engine.scene().create("Box" + std::to_string(i));
        o.transform().setPosition(sw::Vec3(8.0f * (i % 10), 0.0f, 8.0f * (i / 10)));
        o.addComponent<sw::BoxCollider>().setSize(kBoxSize);
        o.addComponent<sw::RigidBody>().setMass(kBoxMass);
        if (options.renderers)
            o.addComponent<sw::MeshRenderer>();
        Boyancy& b = o.addComponent<Boyancy>();
        b.useFixedUpdate = true;
        b.moreAccurate = options.accurate;
        b.magnitude = kBoxMagnitude;
        b.dampCoeff = 1.0f;
        b.ypos = -0.5f * kBoxSize.y;
        b.CenterOfMassOffset = -0.3f;
        b.SlicesX = 4;
        b.SlicesZ = 4;
        b.ChoppynessAffectsPosition = true;
        b.WindAffectsPosition = true;
        fleet.push_back(&b);
    }
    return fleet;
}

}  // namespace game::test
