// The check every modeller's output shares: two runs of the modeller give the same bytes, and
// those are the bytes the build wrote into generated/meshes/ when it ran the modeller itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ships/glb.h"

namespace content_test {

inline std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `Model` has a `mesh` and a `name`, as every modeller's models do.
template <class Model>
void expectSameAsBuilt(const std::vector<Model>& first, const std::vector<Model>& second) {
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const std::vector<uint8_t> bytes = ships::glbBytes(first[i].mesh, first[i].name);
        EXPECT_EQ(bytes, ships::glbBytes(second[i].mesh, second[i].name)) << first[i].name;
        const std::filesystem::path built = std::filesystem::path(SEAWARD_BINARY_DIR) /
                                            "generated" / "meshes" / (first[i].name + ".glb");
        EXPECT_TRUE(bytes == readBytes(built)) << built;
    }
}

}  // namespace content_test
