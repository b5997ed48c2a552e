#include "platform/ocean/ocean_component.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"

namespace sw {

namespace {

SharedInstance<OceanComponent>& shared() {
    static SharedInstance<OceanComponent> ocean;
    return ocean;
}

}  // namespace

OceanComponent* OceanComponent::instance() {
    return shared().get();
}

void OceanComponent::setInstance(OceanComponent* ocean) {
    shared().set(ocean);
}

OceanSettings OceanComponent::settings() const {
    OceanSettings s;
    s.gridSize = gridSize;
    s.tileSize = tileSize;
    s.windSpeed = windSpeed;
    s.windDirection = windDirection;
    s.amplitudeScale = amplitude;
    s.choppyScale = choppiness;
    s.seed = static_cast<std::uint32_t>(seed);
    s.sampling = sampling;
    s.enabled = enabled();
    return s;
}

OceanSimulation& OceanComponent::simulation() {
    build();
    return *simulation_;
}

const OceanSimulation& OceanComponent::simulation() const {
    build();
    return *simulation_;
}

void OceanComponent::build() const {
    if (!simulation_)
        simulation_ = std::make_unique<OceanSimulation>(settings());
}

void OceanComponent::rebuild() {
    simulation_.reset();
    build();
    advance();
}

// A sea made while the level is already running starts at the current time, not at 0.
void OceanComponent::awake() {
    build();
    advance();
}

void OceanComponent::onEnable() {
    simulation().setEnabled(true);
    advance();
}

void OceanComponent::onDisable() {
    simulation().setEnabled(false);
}

void OceanComponent::update() {
    advance();
}

// While the game is paused the time stands still, and so does the sea: no transforms then.
void OceanComponent::advance() {
    Engine* e = object().engine();
    if (!e)
        return;
    float now = static_cast<float>(e->time().time());
    OceanSimulation& sea = simulation();
    if (sea.enabled() && now != sea.time())
        sea.update(now);
}

}  // namespace sw
