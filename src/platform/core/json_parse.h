// Reading the JSON text of a data file. Nesting is limited, so that no file can exhaust the stack
// while its document is read, copied or freed, and every error the JSON library raises becomes
// one short line.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sw {

// Deeper than any authored file needs: a scene's objects at the loader's own limit take about
// two levels each.
inline constexpr int kMaxJsonDepth = 1024;

struct JsonProblem {
    std::string place;  // "line 2, column 16", or empty when the library gives no position
    std::string problem;
};

// The document in `out`, or false with `error` set.
bool parseJson(std::string_view text, nlohmann::json& out, JsonProblem& error);

}  // namespace sw
