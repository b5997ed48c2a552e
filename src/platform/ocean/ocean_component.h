// The sea of a scene: a component that holds the scene's ocean simulation, built from the values
// authored on its object, and moves it on to the game time every frame. One per sea scene;
// floating objects and the renderer reach it through its shared instance.
//
// Switching the component off (or deactivating its object) switches the simulation off, so
// floating objects treat the water as still at height 0 until it is on again.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ocean/ocean_simulation.h"

namespace sw {

class OceanComponent : public Component {
public:
    // Authored; see OceanSettings for the ranges (values outside them are corrected, with a log
    // line, when the simulation is built).
    int gridSize = 64;
    float tileSize = 128.0f;
    float windSpeed = 6.0f;
    Vec2 windDirection{1.0f, 0.0f};
    float amplitude = 1.0f;
    float choppiness = 1.0f;
    int seed = 1;
    bool sampling = true;  // floating objects may sample the height field

    // The scene's ocean: the first one found, kept until it is destroyed.
    static OceanComponent* instance();
    static void setInstance(OceanComponent* ocean);

    // The simulation, built from the authored values at awake (or at the first call before it).
    OceanSimulation& simulation();
    const OceanSimulation& simulation() const;
    // The authored values as settings for the simulation.
    OceanSettings settings() const;
    // Builds the simulation again from the authored values, at the current game time; for
    // oceans set up in code after they woke.
    void rebuild();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void build() const;
    void advance();

    mutable std::unique_ptr<OceanSimulation> simulation_;
};

}  // namespace sw
