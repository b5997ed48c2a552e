/*
 * Builds a tape from a starting state, the length of each frame and the events numbered by frame.
 * note holds events back until frameStart, which gives them the number of the frame they take
 * effect in. A mark remembers a frame's place in the tape and the engine's state; since copies the
 * tape from there, and keepFrom makes that copy the tape itself.
 */
#include "platform/input/input_recorder.h"

namespace sw {

void InputRecorder::begin(const std::string& scene) {
    tape_ = InputTape{};
    tape_.scene = scene;
    tape_.start = engine_.clockState();
    tape_.screenWidth = width_ = engine_.screenWidth();
    tape_.screenHeight = height_ = engine_.screenHeight();
    tape_.store = engine_.store().entries();
    pending_.clear();
    firstOfFrame_ = 0;
    recording_ = true;
}

InputRecorder::Mark InputRecorder::markThisFrame(const std::string& scene) const {
    Mark m;
    // frameStart has already added this frame's time, so with three times recorded the current
    // frame is number 2.
    m.frame = tape_.frameTimes.empty() ? 0 : tape_.frameTimes.size() - 1;
    m.event = firstOfFrame_;
    m.scene = scene;
    m.start = engine_.frameStartState();
    // Screen sizes change between frames only: this is the size the frame began with.
    m.screenWidth = engine_.screenWidth();
    m.screenHeight = engine_.screenHeight();
    m.store = engine_.store().entries();
    return m;
}

InputTape InputRecorder::since(const Mark& mark) const {
    InputTape t;
    t.scene = mark.scene;
    t.start = mark.start;
    t.screenWidth = mark.screenWidth;
    t.screenHeight = mark.screenHeight;
    t.store = mark.store;
    // A mark beyond the recorded times leaves the list empty instead of forming an invalid range.
    if (mark.frame < tape_.frameTimes.size())
        t.frameTimes.assign(tape_.frameTimes.begin() + static_cast<long>(mark.frame),
                            tape_.frameTimes.end());
    for (size_t i = mark.event; i < tape_.events.size(); ++i) {
        TapeEvent e = tape_.events[i];
        // The mark's own size already says what a change before its frame made.
        if (e.frame == mark.frame && e.kind == TapeEvent::Kind::Screen)
            continue;
        // Frames are counted from the mark: with a mark at frame 5, an event of frame 7 moves to
        // 2.
        e.frame -= static_cast<uint32_t>(mark.frame);
        t.events.push_back(std::move(e));
    }
    return t;
}

// The tape is replaced, so frame and event numbers in marks taken earlier no longer fit it; the
// returned mark points to the new beginning.
InputRecorder::Mark InputRecorder::keepFrom(const Mark& mark) {
    tape_ = since(mark);
    firstOfFrame_ = 0;
    Mark kept = mark;
    kept.frame = 0;
    kept.event = 0;
    return kept;
}

void InputRecorder::note(TapeEvent event) {
    if (recording_ && !engine_.inFrame())
        pending_.push_back(std::move(event));
}

void InputRecorder::frameStart() {
    if (!recording_)
        return;
    // Read before the new time is added, so the first frame is number 0.
    const uint32_t frame = static_cast<uint32_t>(tape_.frameTimes.size());
    tape_.frameTimes.push_back(engine_.time().unscaledDeltaTime());
    // Taken before the waiting events are appended, so it points at the first of them, or at the
    // end when there are none.
    firstOfFrame_ = tape_.events.size();
    // Compared with the size last put on the tape, so only a change adds an event. It joins the
    // queue behind the input already waiting and gets the same frame number.
    if (engine_.screenWidth() != width_ || engine_.screenHeight() != height_) {
        width_ = engine_.screenWidth();
        height_ = engine_.screenHeight();
        TapeEvent screen;
        screen.kind = TapeEvent::Kind::Screen;
        screen.position = {static_cast<float>(width_), static_cast<float>(height_)};
        pending_.push_back(screen);
    }
    for (TapeEvent& e : pending_) {
        e.frame = frame;
        tape_.events.push_back(std::move(e));
    }
    pending_.clear();
}

}  // namespace sw
