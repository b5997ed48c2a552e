// A folder of the process's own under the system's temporary folder, removed at exit, for the
// fuzz targets that must hand their input over as a file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("seaward-fuzz-" + tag + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
