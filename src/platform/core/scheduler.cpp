/*
 * Runs delayed calls and coroutines for the components that own them. invoke and start add entries
 * numbered from one shared counter, and the passes runDueCalls and resumeSequences pick out what
 * is due, doing nothing while the time scale is zero or below. The code they run may add, cancel
 * or stop entries in the middle of a pass, so entries are found again by id, and flagged or
 * emptied before they are erased.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace sw {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrowing is how the handler gets at the exception by type. It ends here, so the
        // coroutine goes on to its final suspend and resume() then destroys it as done.
        throw;
    } catch (const std::exception& e) {
        Log::line(std::string("A timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::line("A timed sequence stopped on an unknown error");
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // The wait is stored first because suspended() reads its kind and seconds to work out the
    // resume time.
    h.promise().wait = {Sequence::Wait::Seconds, seconds, {}};
    if (h.promise().scheduler)
        h.promise().scheduler->suspended(h);
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {Sequence::Wait::NextFrame, 0.0f, {}};
    if (h.promise().scheduler)
        h.promise().scheduler->suspended(h);
}

void WaitUntil::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = {Sequence::Wait::Until, 0.0f, condition};
    if (h.promise().scheduler)
        h.promise().scheduler->suspended(h);
}

Scheduler::~Scheduler() {
    // A coroutine handle does not free its frame, so frames still waiting are destroyed here.
    for (auto& r : sequences_)
        if (r.handle)
            r.handle.destroy();
}

void Scheduler::invoke(Component& owner, std::string name, float delay, float period,
                       std::function<void()> call) {
    double due = time_.time() + std::max(0.0f, delay);
    calls_.push_back(
        {nextId_++, Ref<Component>(&owner), &owner, std::move(name), due, period, std::move(call)});
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        // A new component may sit at a dead owner's address, so the address match counts only
        // while the Ref still resolves.
        return !c.cancelled && c.ownerKey == &owner && c.name == name && c.owner.get();
    });
}

void Scheduler::cancel(const Component& owner) {
    // Only sets the flag: runDueCalls passes over flagged calls, even ones it has already picked
    // for the current pass, and erases them at its end.
    for (auto& c : calls_)
        if (c.ownerKey == &owner)
            c.cancelled = true;
}

void Scheduler::cancel(const Component& owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && c.name == name)
            c.cancelled = true;
}

void Scheduler::runDueCalls(uint64_t onlyAfter) {
    if (time_.timeScale() <= 0.0f)
        return;
    const double now = time_.time();
    const uint64_t passStart = nextId_;
    std::vector<std::pair<double, uint64_t>> due;
    // mark() returns the id the next call will get, hence >=: after a mark of 8, call 8 is run and
    // call 7 is not.
    for (auto& c : calls_)
        if (!c.cancelled && c.id < passStart && c.id >= onlyAfter && c.due <= now + kTimeEpsilon)
            due.push_back({c.due, c.id});
    // Sorted by due time, then id, so calls due at the same moment run in the order they were
    // made.
    std::sort(due.begin(), due.end());

    for (auto& entry : due) {
        const uint64_t id = entry.second;
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](auto& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled)
            continue;
        if (!it->owner.get()) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> fn = it->fn;  // the call may add calls and move the list
        // Settled before the call runs, so a one-time call no longer counts as invoking inside
        // itself. The next due time builds on the old one, not on now: period 0.5, due 1.0 and now
        // 2.2 runs once and leaves 1.5 for the next pass.
        if (it->period > 0.0f)
            it->due += it->period;
        else
            it->cancelled = true;
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner.get(); });
}

void Scheduler::start(Component& owner, Sequence sequence) {
    if (!sequence.valid())
        return;
    Sequence::Handle h = sequence.release();
    // The scheduler and the list entry must be in place before the first resume, which runs the
    // sequence up to its first wait inside this call; suspended() and stopSequences() rely on
    // both.
    h.promise().scheduler = this;
    uint64_t id = nextId_++;
    sequences_.push_back({id, Ref<Component>(&owner), &owner, h, time_.frameCount()});
    resume(id, h);
    sweep();
}

void Scheduler::resume(uint64_t id, Sequence::Handle h) {
    ++depth_;
    executing_.push_back(h);
    h.resume();
    executing_.pop_back();
    --depth_;
    // The list may have changed while the sequence ran; find the entry again.
    auto it =
        std::find_if(sequences_.begin(), sequences_.end(), [id](auto& s) { return s.id == id; });
    // A finished coroutine stays at its final suspend, so its frame has to be destroyed here, as
    // does one stopped while it was running.
    if (it != sequences_.end() && it->handle && (it->stopped || h.done()))
        finish(*it);
}

void Scheduler::sweep() {
    // A sequence may start another from within a pass; erasing then would shift entries under the
    // outer loop, so only the outermost caller cleans up.
    if (depth_ == 0)
        std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
}

void Scheduler::suspended(Sequence::Handle handle) {
    auto& p = handle.promise();
    // Counted from the moment of suspension: a wait of 0.5 begun at 3.0 ends at 3.5.
    if (p.wait.kind == Sequence::Wait::Seconds)
        p.resumeAt = time_.time() + p.wait.seconds;
    for (auto& r : sequences_)
        if (r.handle == handle)
            r.frame = time_.frameCount();
}

void Scheduler::finish(Running& r) {
    if (r.handle)
        r.handle.destroy();
    r.handle = {};
}

void Scheduler::stopSequences(const Component& owner) {
    for (auto& r : sequences_)
        if (r.ownerKey == &owner && r.handle) {
            // A sequence may stop its own owner's sequences, itself included: never destroy the
            // frame that is running; it is dropped when it next suspends.
            if (std::find(executing_.begin(), executing_.end(), r.handle) != executing_.end())
                r.stopped = true;
            else
                finish(r);
        }
}

int Scheduler::sequenceCount(const Component& owner) const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [&](auto& r) {
        return r.ownerKey == &owner && r.handle && !r.stopped;
    }));
}

void Scheduler::resumeSequences() {
    if (time_.timeScale() <= 0.0f)
        return;
    const double now = time_.time();
    const uint64_t passStart = nextId_;
    ++depth_;
    // Goes by index because a resumed sequence may start others and make the list reallocate. For
    // the same reason r must not be used after resume(), which takes its arguments by value.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        if (!r.handle || r.stopped || r.id >= passStart)
            continue;
        if (!r.owner.get()) {
            finish(r);
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait.kind) {
            case Sequence::Wait::Seconds:
                ready = now + kTimeEpsilon >= p.resumeAt;
                break;
            case Sequence::Wait::NextFrame:
                // A sequence that suspended in frame 12 is ready from frame 13 on.
                ready = time_.frameCount() > r.frame;
                break;
            case Sequence::Wait::Until:
                ready = p.wait.condition && p.wait.condition();
                break;
            case Sequence::Wait::None:
                ready = true;
                break;
        }
        if (!ready)
            continue;
        resume(r.id, r.handle);
    }
    // Lowered before sweep(), which does nothing while a pass is counted as under way.
    --depth_;
    sweep();
}

}  // namespace sw
