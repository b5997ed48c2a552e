// For tests that run the whole program through its command line: a temporary folder laid out as
// the installed program finds its assets beside itself (the shipped scenes and templates and the
// built clips and ship models, linked in), with $SEAWARD_ASSETS pointing at it while the test runs.
// Stores and input scripts the test writes go into the same folder and go with it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace game {

class ProgramAssets : public ::testing::Test {
protected:
    // `tag` keeps the folders of different suites apart.
    explicit ProgramAssets(const std::string& tag) {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("seaward-" + tag + "-" + std::to_string(getpid()));
        fs::create_directories(dir / "assets");
        fs::create_directory_symlink(fs::path(SEAWARD_ASSETS) / "scenes", dir / "assets/scenes");
        fs::create_directory_symlink(fs::path(SEAWARD_ASSETS) / "prefabs", dir / "assets/prefabs");
        fs::create_directory_symlink(fs::path(SEAWARD_BINARY_DIR) / "generated/sounds",
                                     dir / "assets/sounds");
        fs::create_directory_symlink(fs::path(SEAWARD_BINARY_DIR) / "generated/meshes",
                                     dir / "assets/meshes");
        setenv("SEAWARD_ASSETS", (dir / "assets").c_str(), 1);
    }
    ~ProgramAssets() override {
        unsetenv("SEAWARD_ASSETS");
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

}  // namespace game
