// Internal to the settings store: moves a damaged store file out of the way, kept for a look.
#pragma once

#include <filesystem>
#include <system_error>

namespace sw {

// Renames `file` to "<name>.damaged", or "<name>.damaged.N" with the first N that is free, and
// takes SQLite's side files ("-wal", "-journal", "-shm") along, so that a new database at the
// old name never picks up pieces of the damaged one. Returns the new name; on failure sets
// `error` and returns an empty path.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace sw
