// The program's browser side: the page's display refresh drives the frames, and the store's file
// lives in a folder that the page keeps in the browser's IndexedDB.
#pragma once

#include <filesystem>
#include <functional>

namespace sw::app {

// Calls `frame` at each of the page's display refreshes until it returns false. Does not return
// to its caller: the page's event loop takes over.
void runEachBrowserFrame(std::function<bool()> frame);

// Watches the store's file and, after each commit that changed it, has the page copy the folder to
// IndexedDB. The copy runs in the background, so no frame waits for it.
class BrowserStore {
public:
    explicit BrowserStore(std::filesystem::path file) : file_(std::move(file)) {}

    void frameDone();

private:
    std::filesystem::path file_;
    std::filesystem::file_time_type written_{};
};

}  // namespace sw::app
