/*
 * Maps asset names to files by searching an ordered list of root folders, where the first root
 * holding the file wins. standard() fills that list from the environment or the program's folder;
 * the scene, template and mesh lookups check the name and then share find(). Filesystem queries
 * take an error code, so a path that cannot be examined counts as no match instead of throwing.
 */
#include "platform/core/assets.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace sw {

namespace fs = std::filesystem;

bool Assets::validName(const std::string& name) {
    if (name.empty() || name.size() > 128)
        return false;
    // Neither a dot nor a slash passes, so a name stays within the folder it is joined to and
    // cannot bring its own extension.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::optional<fs::path> Assets::find(const std::string& relative) const {
    for (auto& root : roots_) {
        std::error_code ec;
        fs::path p = root / relative;
        if (fs::is_regular_file(p, ec))
            return p;
    }
    return std::nullopt;
}

std::optional<fs::path> Assets::sceneFile(const std::string& name) const {
    if (!validName(name))
        return std::nullopt;
    return find("scenes/" + name + ".json");
}

std::optional<fs::path> Assets::templateFile(const std::string& name) const {
    if (!validName(name))
        return std::nullopt;
    return find("prefabs/" + name + ".json");
}

std::optional<fs::path> Assets::meshFile(const std::string& name) const {
    if (!validName(name))
        return std::nullopt;
    return find("meshes/" + name + ".glb");
}

std::vector<std::string> Assets::sceneNames() const {
    // The set merges a scene present in several roots into one name and yields the names sorted.
    std::set<std::string> names;
    for (auto& root : roots_) {
        std::error_code ec;
        // A root without a scenes folder sets ec at once, which skips the loop for that root.
        for (auto it = fs::directory_iterator(root / "scenes", ec);
             !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".json")
                names.insert(it->path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

Assets Assets::standard(const fs::path& programDir) {
    Assets a;
    // A non-empty value replaces all three candidate folders below; an empty one counts as unset.
    if (const char* env = std::getenv("SEAWARD_ASSETS"); env && *env) {
        a.addRoot(env);
    } else {
        // The build tree links the source assets beside the program; an install puts them in
        // share/seaward.
        for (fs::path p : {programDir / "assets", programDir / ".." / "assets",
                           programDir / ".." / "share" / "seaward" / "assets"}) {
            std::error_code ec;
            if (fs::is_directory(p, ec)) {
                a.addRoot(p);
                break;
            }
        }
    }
    // Generated assets form a further root, looked for whether or not the variable was set. The
    // program's own folder is preferred over its parent, and only the first that exists is added.
    for (fs::path p : {programDir / "generated", programDir / ".." / "generated"}) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            a.addRoot(p);
            break;
        }
    }
    return a;
}

}  // namespace sw
