// Timed sequences: C++20 coroutines owned by a component, resumed by the frame loop.
//
//   sw::Sequence Blink() {
//       lamp->setActive(true);
//       co_await sw::wait(0.5f);   // scaled game seconds
//       lamp->setActive(false);
//   }
//   startSequence(Blink());
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace sw {

class Scheduler;

// A callable the sequence does not own: a named local of the sequence's own frame, which lives
// as long as the sequence waits on it.
struct ConditionRef {
    const void* target = nullptr;
    bool (*call)(const void*) = nullptr;

    template <class F>
    static ConditionRef to(const F& f) {
        return {&f, [](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); }};
    }
    explicit operator bool() const { return call != nullptr; }
    bool operator()() const { return call(target); }
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the sequence waits for before its next resumption.
    struct Wait {
        enum Kind { None, Seconds, NextFrame, Until } kind = None;
        float seconds = 0.0f;
        ConditionRef condition;
    };

    struct promise_type {
        Wait wait;
        double resumeAt = 0.0;  // game time, for Seconds
        Scheduler* scheduler = nullptr;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await wait(t): resume once t seconds of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await nextFrame(): resume in the next frame's pass.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await waitUntil(f): resume in the first pass in which f() is true (checked once per pass).
// `f` must be a named local of the sequence (a prvalue does not compile): GCC 12 mishandles
// temporaries with destructors that live across a co_await when a suspended sequence is dropped
// (destroying some twice, others never), so nothing in the awaiter owns anything.
struct WaitUntil {
    ConditionRef condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
template <class F>
WaitUntil waitUntil(const F& condition) {
    return {ConditionRef::to(condition)};
}
template <class F>
WaitUntil waitUntil(const F&& condition) = delete;

}  // namespace sw
