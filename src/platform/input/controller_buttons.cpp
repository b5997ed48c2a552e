/*
 * Pairs controller button names with keyboard keys in one fixed table and searches it in order;
 * Input takes an empty answer to mean that the name is a keyboard key.
 */
#include "platform/input/controller_buttons.h"

#include <array>

namespace sw {

namespace {

constexpr std::array<ControllerButton, 6> kButtons = {{
    {"pad-a", "return"},
    {"pad-b", "escape"},
    {"pad-up", "up"},
    {"pad-down", "down"},
    {"pad-left", "left"},
    {"pad-right", "right"},
}};

}  // namespace

std::span<const ControllerButton> controllerButtons() {
    return kButtons;
}

std::string_view keyForControllerButton(std::string_view name) {
    for (const ControllerButton& b : kButtons)
        if (b.name == name)
            return b.key;
    return {};
}

}  // namespace sw
