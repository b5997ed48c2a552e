#include "platform/core/file_bytes.h"

#include <fstream>

namespace sw {

FileRead readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return FileRead::CannotOpen;
    // A folder opens, and tells a size it does not have.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return FileRead::CannotRead;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return FileRead::CannotRead;
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that shrank while it was read keeps what was there.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        bytes.clear();
        return FileRead::CannotRead;
    }
    return FileRead::Ok;
}

}  // namespace sw
