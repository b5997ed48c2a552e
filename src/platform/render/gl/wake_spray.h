// Internal to the GL renderer: the spray a hull throws, from the bow at speed and off its outer
// side in a hard turn, as glowing particles for the particle pass. Like the other effects it keeps
// no state: each drop is a function of the wake's clock, born where the bow was a moment ago and
// falling back to the sea, so a paused game holds it still and every run shows the same spray.
#pragma once

#include <vector>

#include "platform/render/gl/effects.h"

namespace sw {
class Wake;
}

namespace sw::gl {

// Appends the drops in the air now; none from a hull that goes slowly and straight.
void appendWakeSpray(const Wake& wake, std::vector<Particle>& out);

}  // namespace sw::gl
