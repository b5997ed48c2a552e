// What a replay is checked against: a hash of every rigid body's pose and motion and one of the
// stored values, taken when the recorded run ended and again when its replay does.
#pragma once

#include <cstdint>

namespace sw {
class Scene;
class SettingsStore;
}  // namespace sw

namespace replay {

uint64_t bodyHash(const sw::Scene& scene);
// The window's size and full screen are left out: the window stores them as the program's own keys
// (F11) and the window's frame change them, which a replay does not play, and neither moves the
// run.
uint64_t storeHash(const sw::SettingsStore& store);

}  // namespace replay
