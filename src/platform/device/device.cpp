#include "platform/device/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/core/log.h"

extern char** environ;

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
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()),
                               nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::line("Could not start the system's address opener");
        return false;
    }
    // The opener returns at once; reap it so it leaves no zombie behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

void Device::vibrate() {
    Log::event(EventKind::Vibrate, "");
}

}  // namespace sw
