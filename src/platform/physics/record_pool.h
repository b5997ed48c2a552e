// Storage for the physics world's records: side by side in blocks, in the order they were made,
// each at one address for its life. A step walks every body's record and Bullet body in that
// order; records allocated one by one among the scene's own objects would lie far apart.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sw::physics {

template <class T, size_t kBlockSize = 32>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // A new record in the first free place: one given back, else the next of the last block.
    T& make() {
        std::optional<T>* slot = nullptr;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (blocks_.empty() || used_ == kBlockSize) {
                blocks_.push_back(std::make_unique<Block>());
                used_ = 0;
            }
            slot = &(*blocks_.back())[used_++];
        }
        return slot->emplace();
    }

    // Destroys a record made here; its place is used again.
    void release(T& record) {
        const std::byte* at = reinterpret_cast<const std::byte*>(&record);
        for (auto& block : blocks_) {
            const std::byte* begin = reinterpret_cast<const std::byte*>(block->data());
            if (std::less<>()(at, begin) || !std::less<>()(at, begin + sizeof(Block)))
                continue;
            std::optional<T>& slot =
                (*block)[static_cast<size_t>(at - begin) / sizeof(std::optional<T>)];
            slot.reset();
            free_.push_back(&slot);
            return;
        }
    }

private:
    using Block = std::array<std::optional<T>, kBlockSize>;
    std::vector<std::unique_ptr<Block>> blocks_;
    size_t used_ = 0;  // places taken in the last block
    std::vector<std::optional<T>*> free_;
};

}  // namespace sw::physics
