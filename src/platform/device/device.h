// The device facade: the screen's sleep timeout, opening an address in the system's browser or
// store app, and vibration. Every call is also reported as a platform event.
#pragma once

#include <string>

namespace sw {

class Device {
public:
    static constexpr int kNeverSleep = -1;

    void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    int sleepTimeout() const { return sleepTimeout_; }

    // Reports the address; when opening is switched on (the desktop program), hands it to the
    // system's opener as one argument, never through a shell. Only http and https addresses
    // without spaces or control characters are accepted.
    bool openUrl(const std::string& url);
    void vibrate();

    void setOpensUrls(bool opens) { opensUrls_ = opens; }

    static bool safeUrl(const std::string& url);

private:
    int sleepTimeout_ = 0;  // 0: the system's own setting
    bool opensUrls_ = false;
};

}  // namespace sw
