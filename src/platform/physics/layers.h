// Layer numbers 0 … 31, their names, and the layer masks that queries take (bit i = layer i).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kTransparentFxLayer = 1;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUiLayer = 5;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// What a ray cast tests unless told otherwise: every layer but "Ignore Raycast".
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// The names are a project setting, one table for the whole program.
class Layers {
public:
    // The layer that carries the name, or −1 when none does.
    static int nameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // Names one of the layers the engine leaves free (3 and 6 … 31); others are refused with a
    // log line. An empty name clears it.
    static void setName(int layer, std::string name);
    // The mask of the named layers; names no layer carries add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
};

}  // namespace sw
