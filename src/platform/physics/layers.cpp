/*
 * Keeps the layer names in one table that is filled on first use, and answers name, number and
 * mask lookups from it. A rename writes into the same table, so later lookups and masks follow the
 * new name.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/core/log.h"

namespace sw {

namespace {

std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t;
        t[kDefaultLayer] = "Default";
        t[kTransparentFxLayer] = "TransparentFX";
        t[kIgnoreRaycastLayer] = "Ignore Raycast";
        t[kWaterLayer] = "Water";
        t[kUiLayer] = "UI";
        return t;
    }();
    return table;
}

bool builtIn(int layer) {
    return layer == kDefaultLayer || layer == kTransparentFxLayer || layer == kIgnoreRaycastLayer ||
           layer == kWaterLayer || layer == kUiLayer;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty())
        return -1;
    const auto& t = names();
    // The lowest number wins when two layers carry the same name, since setName accepts
    // duplicates.
    for (int i = 0; i < kLayerCount; ++i)
        if (t[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || builtIn(layer)) {
        Log::line("Layer " + std::to_string(layer) + " cannot be renamed");
        return;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> layerNames) {
    uint32_t m = 0;
    for (std::string_view n : layerNames) {
        // An unknown name gives −1, which must not reach the shift. "Default" and "Water" give 1 |
        // 16 = 17.
        int layer = nameToLayer(n);
        if (layer >= 0)
            m |= 1u << layer;
    }
    return m;
}

}  // namespace sw
