// Marks a point of a mover's path in the scene data. It has no behaviour of its own: the path
// drawing it stands for belongs to a scene editor, which this game does not have.
#pragma once

#include "platform/core/component.h"

namespace game {

class PointHandler : public sw::Component {};

}  // namespace game
