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
    if (simulation_)
        return;
    simulation_ = std::make_unique<OceanSimulation>(settings());
    if (const Engine* e = object().engine())
        simulation_->setWorkerThreads(e->workerThreads());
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
    const double exact = e->time().time();
    const auto now = static_cast<float>(exact);
    OceanSimulation& sea = simulation();
    if (!sea.enabled() || now == sea.time())
        return;
    sea.update(now);
    // Frames of one length follow each other in a headless run, so the next sea is known.
    sea.expectUpdates(exact, e->time().deltaTime());
}

}  // namespace sw
