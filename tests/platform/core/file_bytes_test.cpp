// Whole files read at once: what is read is the file, byte for byte, and what cannot be read says
// which of the two failures it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/file_bytes.h"

namespace sw {
namespace {

// Checks readFileBytes against real files in a scratch folder, which the fixture empties and
// recreates before a test and removes after it. write() puts bytes on disk and returns the path to
// read. The output vector starts filled, so bytes left over from before the call would show.
class FileBytes : public testing::Test {
protected:
    FileBytes() : dir(std::filesystem::path(testing::TempDir()) / "file_bytes_test") {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~FileBytes() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const char* name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path path = dir / name;
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir;
};

TEST_F(FileBytes, ReadsTheWholeFileByteForByte) {
    std::vector<std::uint8_t> content(300000);
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    for (const auto& expected : {content, std::vector<std::uint8_t>{}}) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        ASSERT_EQ(readFileBytes(write("f.bin", expected), bytes), FileRead::Ok);
        EXPECT_EQ(bytes, expected);
    }
}

TEST_F(FileBytes, SaysWhatCouldNotBeDone) {
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(readFileBytes(dir / "missing.bin", bytes), FileRead::CannotOpen);
    EXPECT_TRUE(bytes.empty());
    bytes = {1, 2, 3};
    // Some systems open a folder and fail only at the read, so either failure is accepted.
    EXPECT_NE(readFileBytes(dir, bytes), FileRead::Ok);  // a folder
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace sw
