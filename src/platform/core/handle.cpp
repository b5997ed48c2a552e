#include "platform/core/handle.h"

#include <cassert>
#include <vector>

namespace sw {

namespace {

struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Tracked::Tracked() {
    auto& t = table();
    if (t.free.empty()) {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[slot_].target = this;
}

Tracked::~Tracked() {
    auto& t = table();
    Slot& s = t.slots[slot_];
    assert(s.target == this);
    s.target = nullptr;
    if (++s.generation == 0)
        s.generation = 1;
    t.free.push_back(slot_);
}

uint32_t Tracked::generation() const {
    return table().slots[slot_].generation;
}

bool Tracked::alive(uint32_t slot, uint32_t generation) {
    auto& t = table();
    return slot < t.slots.size() && t.slots[slot].generation == generation;
}

}  // namespace sw
