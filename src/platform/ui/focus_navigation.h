// Where an arrow key moves the focus: among rectangles on screen, the nearest one that lies in the
// key's direction, measured between centres, with the distance off to the side counting double,
// so that a control straight ahead wins over a nearer one far off the line.
#pragma once

#include <vector>

#include "platform/ui/rect.h"

namespace sw {

enum class FocusDirection { Up, Down, Left, Right };

// The index into `targets` of the rectangle a move from `from` lands on, or -1 when none lies
// that way. Ties go to the earlier target; targets centred where `from` is are never chosen.
int nearestInDirection(const Rect& from, const std::vector<Rect>& targets,
                       FocusDirection direction);

}  // namespace sw
