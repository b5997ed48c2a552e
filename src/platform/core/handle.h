// Handles with a generation: a reference to a scene object or component that notices when its
// target has been destroyed, so a stale reference is detected and never dereferenced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// The handle tables are constant-initialised where the standard library can make a vector so
// (the browser build's cannot); there they are plain statics, set up before any scene exists.
#if defined(__cpp_lib_constexpr_vector)
#define SW_TABLE_INIT constinit
#else
#define SW_TABLE_INIT
#endif

namespace sw {

// Base of everything a handle may point at. Each instance owns one slot of a process-wide table;
// the slot's generation moves on when the instance dies, which invalidates every handle to it.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generations_[slot_]; }

    // True while the instance that had `generation` in `slot` lives. Inline: every handle read
    // asks it, many times a frame.
    static bool alive(uint32_t slot, uint32_t generation) {
        return slot < generations_.size() && generations_[slot] == generation;
    }

private:
    // The current generation of every slot. Constant-initialised where it can be, so that it is
    // there before any instance is made and still there after the last static one dies.
    static SW_TABLE_INIT std::vector<uint32_t> generations_;

    uint32_t slot_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Through the base, so that a target class with members of the same names is no obstacle.
    Ref(T* target) : target_(target) {
        if (target) {
            const Tracked* tracked = target;
            slot_ = tracked->slot();
            generation_ = tracked->generation();
        }
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return target_ && Tracked::alive(slot_, generation_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle was never set, or its target is gone.
    bool empty() const { return get() == nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live instance
};

}  // namespace sw
