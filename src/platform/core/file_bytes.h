// A whole file read into memory in one call, for assets: sized from the file and read at once,
// which is many times faster than going through the stream a character at a time. Files only:
// a pipe cannot tell its size, and is not read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sw {

enum class FileRead { Ok, CannotOpen, CannotRead };

// On anything but Ok, `bytes` is left empty.
FileRead readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

}  // namespace sw
