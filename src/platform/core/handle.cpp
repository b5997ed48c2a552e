/*
 * Gives each tracked instance a slot, taking the most recently freed one first; a dying instance
 * advances its slot's generation before offering it for reuse.
 */
#include "platform/core/handle.h"

#include <vector>

namespace sw {

SW_TABLE_INIT std::vector<uint32_t> Tracked::generations_;

namespace {

// Slots whose instance died, for reuse.
SW_TABLE_INIT std::vector<uint32_t> freeSlots;

}  // namespace

Tracked::Tracked() {
    if (freeSlots.empty()) {
        slot_ = static_cast<uint32_t>(generations_.size());
        generations_.push_back(1);
    } else {
        slot_ = freeSlots.back();
        freeSlots.pop_back();
    }
}

Tracked::~Tracked() {
    uint32_t& g = generations_[slot_];
    // Skips 0 on wrap-around, since unset handles carry it.
    if (++g == 0)
        g = 1;
    freeSlots.push_back(slot_);
}

}  // namespace sw
