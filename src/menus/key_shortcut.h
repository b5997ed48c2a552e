// A key that taps the button it sits on, so the menus work from the keyboard too: only while the
// button is usable and nothing covers its centre (a lock overlay, an open panel or an ad card
// takes the key as it would take a tap).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace game {

class KeyShortcut : public sw::Component {
public:
    // Authored: the key's name as the keyboard service gives it ("left", "escape", "return").
    std::string key;

    void onEnable() override;
    void update() override;

private:
    // A key that shows this button (a pause key showing the pause panel's resume button) must
    // not press it in the same frame.
    int64_t enabledFrame_ = -1;
};

}  // namespace game
