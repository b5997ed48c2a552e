// Fuzz target: the input is the settings store's file, opened as the game opens it at start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/settings_store.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TempFolder folder("store");
    // A damaged file is moved aside beside it: start each input in an empty folder.
    const std::filesystem::path dir = folder.path() / "run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "store.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = sw::SettingsStore::openFile(file);
    for (const auto& entry : store->entries())
        store->hasKey(entry.key);
    return 0;
}
