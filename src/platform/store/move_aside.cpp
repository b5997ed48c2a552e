/*
 * Renames a database file and its side files to one shared new name, chosen so that neither it nor
 * its side names are taken.
 */
#include "platform/store/move_aside.h"

#include <string>

namespace sw {

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool isFree(const std::filesystem::path& name) {
    std::error_code ignored;
    // symlink_status looks at a link itself, so a dangling link counts as taken too.
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ignored)))
        return false;
    for (const char* side : kSideFiles)
        if (std::filesystem::exists(
                std::filesystem::symlink_status(withSuffix(name, side), ignored)))
            return false;
    return true;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::path target = withSuffix(file, ".damaged");
    for (int n = 1; !isFree(target); ++n)
        target = withSuffix(file, ".damaged." + std::to_string(n));

    std::filesystem::rename(file, target, error);
    if (error)
        return {};
    for (const char* side : kSideFiles) {
        std::filesystem::path from = withSuffix(file, side);
        std::error_code ignored;
        // A side file that does not exist is no failure, so error stays clear.
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ignored)))
            continue;
        // The suffix goes after the new name, store.db.damaged-wal for example, which is where
        // SQLite looks for it.
        std::filesystem::rename(from, withSuffix(target, side), error);
        if (error)
            return {};
    }
    return target;
}

}  // namespace sw
