// A template: an authored object tree (assets/prefabs/<Name>.json) that the game copies into the
// scene at a position and rotation.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sw {

struct Template {
    std::string name;
    std::string file;                            // where it was read from, for error messages
    std::shared_ptr<const nlohmann::json> root;  // the root object entry
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace sw
