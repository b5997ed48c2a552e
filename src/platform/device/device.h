// The device facade: the screen's sleep timeout, opening an address in the system's browser or
// store app, and vibration. Every call is also reported as a platform event.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace sw {

class Device {
public:
    static constexpr int kNeverSleep = -1;

    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    int sleepTimeout() const { return sleepTimeout_; }

    // Reports the address; when opening is switched on (the desktop program), hands it to the
    // system's opener as one argument, never through a shell, and returns without waiting for
    // the opener to finish. Only http and https addresses without spaces or control characters
    // are accepted.
    bool openUrl(const std::string& url);
    void vibrate();

    void setOpensUrls(bool opens) { opensUrls_ = opens; }

    // Collects the openers that have finished, without waiting for the others; the engine calls
    // it once a frame.
    void reapOpeners();
    // Openers started and not yet collected.
    int pendingOpeners() const { return static_cast<int>(openers_.size()); }

    static bool safeUrl(const std::string& url);

private:
    int sleepTimeout_ = 0;  // 0: the system's own setting
    bool opensUrls_ = false;
    std::vector<pid_t> openers_;
};

}  // namespace sw
