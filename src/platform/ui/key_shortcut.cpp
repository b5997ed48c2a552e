/*
 * Stamps the frame of enabling, which readyIn compares with the current one.
 */
#include "platform/ui/key_shortcut.h"

#include "platform/core/engine.h"

namespace sw {

void KeyShortcut::onEnable() {
    enabledFrame_ = engine().time().frameCount();
}

}  // namespace sw
