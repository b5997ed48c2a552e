// A controller stick's raw reading (−32768 … 32767, as SDL reports it) as a named axis value in
// −1 … 1: 0 inside a dead zone that a resting stick stays in, so that the keys still work beside
// an idle controller, then growing evenly to the stop.
#pragma once

namespace sw::app {

inline constexpr int kStickDeadZone = 8000;  // of 32767

float stickValue(int raw);

}  // namespace sw::app
