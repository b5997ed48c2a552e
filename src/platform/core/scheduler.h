// Delayed calls, repeating calls and timed sequences, each owned by a component and run by the
// frame loop in scaled game time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace sw {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void invoke(Component& owner, std::string name, float delay, float period,
                std::function<void()> call);
    bool isInvoking(const Component& owner, const std::string& name) const;
    void cancel(const Component& owner);  // every call of the owner
    void cancel(const Component& owner, const std::string& name);

    void start(Component& owner, Sequence sequence);
    void stopSequences(const Component& owner);
    int sequenceCount(const Component& owner) const;

    // Runs every due call once (calls made during this pass wait for the next one). When
    // `onlyAfter` is given, only calls made after that mark are run: the pass after the
    // after-frame updates takes just the zero-delay calls those updates made.
    void runDueCalls(uint64_t onlyAfter = 0);
    // Resumes every sequence whose wait is over (sequences started in this pass wait).
    void resumeSequences();
    uint64_t mark() const { return nextId_; }

    // Called when a sequence suspends on a wait.
    void suspended(Sequence::Handle handle);

private:
    struct Call {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float period;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Sequence::Handle handle;
        int64_t frame;  // frame of the last resumption, for NextFrame
        bool stopped = false;
    };

    void finish(Running& r);
    void resume(uint64_t id, Sequence::Handle h);
    void sweep();

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    uint64_t nextId_ = 1;
    int depth_ = 0;                            // passes and resumptions under way
    std::vector<Sequence::Handle> executing_;  // frames on the call stack now
};

}  // namespace sw
