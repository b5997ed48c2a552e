#include "platform/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>

#include "platform/core/log.h"

extern char** environ;

#ifdef __EMSCRIPTEN__
// In the browser an address opens in a tab of its own (where the browser allows it).
EM_JS(void, openInBrowserTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

namespace sw {

bool Device::safeUrl(const std::string& url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool Device::openUrl(const std::string& url) {
    if (!safeUrl(url)) {
        Log::line("Refused to open an address that is not a plain http(s) address");
        return false;
    }
    Log::event(EventKind::Url, url);
    if (!opensUrls_)
        return true;
#ifdef __EMSCRIPTEN__
    openInBrowserTab(url.c_str());
    return true;
#endif
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                               nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::line("Could not start the system's address opener");
        return false;
    }
    // Some openers run the browser in the foreground and return only when it closes, so the
    // frame never waits for one: later frames collect it.
    openers_.push_back(pid);
    return true;
}

void Device::reapOpeners() {
    auto finished = [](pid_t pid) {
        int status = 0;
        pid_t result = 0;
        do {
            result = waitpid(pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // A pid that is no longer our child (collected elsewhere) is finished as well.
        return result != 0;
    };
    openers_.erase(std::remove_if(openers_.begin(), openers_.end(), finished), openers_.end());
}

// Openers still running are left to the system, which collects them once the program ends.
Device::~Device() {
    reapOpeners();
}

void Device::vibrate() {
    Log::event(EventKind::Vibrate, "");
}

}  // namespace sw
