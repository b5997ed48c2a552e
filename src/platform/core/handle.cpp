#include "platform/core/handle.h"

#include <vector>

// Where the standard library allows it the tables are constant-initialised, so no instance
// made while other files' statics are set up can find them unbuilt (the browser build's
// library cannot make a vector constinit).
#if defined(__cpp_lib_constexpr_vector)
#define SW_TABLE_INIT constinit
#else
#define SW_TABLE_INIT
#endif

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
    if (++g == 0)
        g = 1;
    freeSlots.push_back(slot_);
}

}  // namespace sw
