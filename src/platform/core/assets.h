// Where authored data is read from: a list of asset folders searched in order (the source
// assets, then what the build generates), and the checks on names that become file paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sw {

class Assets {
public:
    void addRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The first root holding `relative` (e.g. "scenes/Level1.json").
    std::optional<std::filesystem::path> find(const std::string& relative) const;
    std::optional<std::filesystem::path> sceneFile(const std::string& name) const;
    std::optional<std::filesystem::path> templateFile(const std::string& name) const;
    // "meshes/<name>.glb", from the first root that holds one.
    std::optional<std::filesystem::path> meshFile(const std::string& name) const;
    std::vector<std::string> sceneNames() const;

    // Scene, template and mesh names are letters, digits, '_' and '-' only, so that a name from a
    // command line or a data file can never reach outside the asset folders.
    static bool validName(const std::string& name);

    // The default roots: $SEAWARD_ASSETS, else the assets folders beside the program.
    static Assets standard(const std::filesystem::path& programDir);

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace sw
