// Internal to the GL renderer: the picture the sky's clouds are cut from, made once at start-up.
// Smooth value noise summed over a few octaves, repeating seamlessly in both directions, so that
// the sky pass finds a whole cloud field in one texture lookup instead of computing noise per
// pixel. The same bytes every run.
#pragma once

#include <cstdint>
#include <vector>

namespace sw::gl {

// `size` × `size` values (rows top down), each of 0 … 255 about equally often; a size below 16
// makes 16.
std::vector<uint8_t> cloudNoise(int size);

}  // namespace sw::gl
