/*
 * Turns lines, warnings and events into one PlatformEvent each, which publish passes to the
 * listeners of a process-wide list in the order they subscribed. LogCapture is such a listener: it
 * stores what it receives, and its queries filter that store.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <utility>

namespace sw {

namespace {

struct Subscription {
    int id;
    Log::Listener listener;
};

// Built at the first call, so a subscription made while other static objects are being set up
// still finds a list.
std::vector<Subscription>& subscriptions() {
    static std::vector<Subscription> list;
    return list;
}

// Ids are not handed out again after an unsubscribe, so a stale id cannot remove a later listener.
int nextId = 1;

}  // namespace

std::string_view eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Log:
            return "log";
        case EventKind::Load:
            return "load";
        case EventKind::Scene:
            return "scene";
        case EventKind::Sound:
            return "sound";
        case EventKind::MusicStart:
            return "music-start";
        case EventKind::MusicStop:
            return "music-stop";
        case EventKind::Url:
            return "url";
        case EventKind::Vibrate:
            return "vibrate";
        case EventKind::Ad:
            return "ad";
    }
    return "?";
}

void Log::line(std::string_view text) {
    event(EventKind::Log, text);
}

void Log::warning(std::string_view text) {
    publish(PlatformEvent{EventKind::Log, std::string(text), Severity::Warning});
}

void Log::event(EventKind kind, std::string_view detail) {
    publish(PlatformEvent{kind, std::string(detail)});
}

void Log::publish(const PlatformEvent& e) {
    // A listener may subscribe or unsubscribe while we walk, so walk a copy.
    auto list = subscriptions();
    // A listener removed during this walk still gets the current event, and one added gets its
    // first with the next event.
    for (auto& s : list)
        s.listener(e);
}

int Log::subscribe(Listener listener) {
    int id = nextId++;
    subscriptions().push_back({id, std::move(listener)});
    return id;
}

void Log::unsubscribe(int id) {
    auto& list = subscriptions();
    std::erase_if(list, [id](const Subscription& s) { return s.id == id; });
}

LogCapture::LogCapture() {
    // The listener holds `this`, so the capture must stay at its address and unsubscribe before it
    // dies.
    id_ = Log::subscribe([this](const PlatformEvent& e) { events_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::unsubscribe(id_);
}

std::vector<std::string> LogCapture::lines() const {
    // Warnings carry the Log kind as well, so they are in the result too.
    return details(EventKind::Log);
}

std::vector<std::string> LogCapture::details(EventKind kind) const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (e.kind == kind)
            out.push_back(e.detail);
    return out;
}

bool LogCapture::hasLine(std::string_view text) const {
    return count(EventKind::Log, text) > 0;
}

int LogCapture::count(EventKind kind, std::string_view detail) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](auto& e) {
        return e.kind == kind && e.detail == detail;
    }));
}

}  // namespace sw
