// Reading an animation controller's authored states, clips and transitions from scene data; see
// animation_controller.h for the format. A graph with a problem refuses the whole file.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/anim_graph.h"

namespace sw {

class LoadContext;

void readValue(const nlohmann::json& j, LoadContext& ctx, AnimKey& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, AnimState& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, AnimTransition& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, AnimGraph& out);

}  // namespace sw
