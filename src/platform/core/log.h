// The one diagnostic log and the stream of observable platform events (scene loads, sounds,
// music, opened addresses, vibration, ad calls). Tests capture it; the command line prints it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class EventKind { Log, Load, Scene, Sound, MusicStart, MusicStop, Url, Vibrate, Ad };

// The short name used on trace lines: "log", "load", "scene", "sound", "music-start", ...
std::string_view eventKindName(EventKind kind);

// How much a log line matters: most are diagnostics for whoever looks into the game; a warning
// tells the player of trouble that touches their play (no sound, a scene that cannot load), so
// that a window keeping the diagnostics quiet still shows it.
enum class Severity { Diagnostic, Warning };

struct PlatformEvent {
    EventKind kind;
    std::string detail;
    Severity severity = Severity::Diagnostic;  // of log lines
};

class Log {
public:
    using Listener = std::function<void(const PlatformEvent&)>;

    // A diagnostic line, as the game writes it.
    static void line(std::string_view text);
    // A line the player should see wherever they play (see Severity).
    static void warning(std::string_view text);
    // Something the platform was asked to do.
    static void event(EventKind kind, std::string_view detail);

    static int subscribe(Listener listener);
    static void unsubscribe(int id);

private:
    static void publish(const PlatformEvent& e);
};

// Records every line and event while it lives; what tests use to observe the platform.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<PlatformEvent>& events() const { return events_; }
    std::vector<std::string> lines() const;  // the diagnostic lines only
    std::vector<std::string> details(EventKind kind) const;
    bool hasLine(std::string_view text) const;
    int count(EventKind kind, std::string_view detail) const;
    void clear() { events_.clear(); }

private:
    int id_;
    std::vector<PlatformEvent> events_;
};

}  // namespace sw
