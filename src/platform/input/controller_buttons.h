// The game controller's menu buttons by name, and the key each stands for, so that a controller
// works every screen the way the keyboard does: A confirms like Return, B goes back like Escape,
// the D-pad moves like the arrows. The window reports those buttons under these names, and input
// scripts may use them as key names.
#pragma once

#include <span>
#include <string_view>

namespace sw {

struct ControllerButton {
    std::string_view name;  // as a key name: "pad-a"
    std::string_view key;   // the key it stands for: "return"
};

// Every named button, in a fixed order.
std::span<const ControllerButton> controllerButtons();

// The key a controller button's name stands for; empty when the name is no controller button.
std::string_view keyForControllerButton(std::string_view name);

}  // namespace sw
