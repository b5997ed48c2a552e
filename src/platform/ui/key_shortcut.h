// A key that taps the button it sits on, so that a screen works from the keyboard and a
// controller too: only while the button is usable and nothing covers its centre (a lock overlay,
// an open panel or an ad card takes the key as it would take a tap). The key "any" answers every
// key. The UI service's focus routes the keys (focus.h); this component only says which one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sw {

class KeyShortcut : public Component {
public:
    // The key's name as the input service gives it ("left", "escape", "return", "any").
    const std::string& key() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }
    bool answers(const std::string& pressed) const {
        return !key_.empty() && (key_ == pressed || key_ == "any");
    }
    // A key that shows this button (a pause key showing the pause panel's resume button) must
    // not press it in the same frame: a shortcut enabled in a frame waits for the next.
    bool readyIn(int64_t frame) const { return enabledFrame_ != frame; }

    void onEnable() override;

private:
    friend void registerUiTypes();

    std::string key_;
    int64_t enabledFrame_ = -1;
};

}  // namespace sw
