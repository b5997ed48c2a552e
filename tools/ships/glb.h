// Writing a ship model as one glTF 2.0 binary file (.glb): one mesh with a primitive per material,
// under one node of the default scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh.h"

namespace ships {

// glTF's frame is right-handed with the model's right toward −x, so x is mirrored on the way out
// and every triangle turned round to keep its front outward. Colours are written linear, as the
// format asks. The same mesh always gives the same bytes.
std::vector<uint8_t> glbBytes(const Mesh& mesh, const std::string& name);

// Writes `mesh` as <folder>/<name>.glb, making the folder if needed; false with `error` naming
// the folder or file that cannot be written.
bool writeGlb(const std::string& folder, const std::string& name, const Mesh& mesh,
              std::string& error);

}  // namespace ships
