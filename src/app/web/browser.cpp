#include "app/web/browser.h"

#include <emscripten.h>

namespace sw::app {

namespace {

void callFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) {
        EM_ASM({ Module.frameDone(); });
    } else {
        emscripten_cancel_main_loop();
        // The page writes the store back once more and says that the game has ended.
        EM_ASM({ Module.gameEnded(); });
    }
}

}  // namespace

void runEachBrowserFrame(std::function<bool()> frame) {
    // Kept for the life of the page, which the run's frames share.
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(callFrame, kept, 0, true);
}

void BrowserStore::frameDone() {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file_, ec);
    if (ec || written == written_)
        return;
    written_ = written;
    EM_ASM({ Module.saveStore(); });
}

}  // namespace sw::app
