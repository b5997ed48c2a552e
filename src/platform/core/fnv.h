// FNV-1a, 64 bits: a small, fully specified hash for checksums and determinism checks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sw {

inline constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

// `h` with `size` more bytes mixed in; start from kFnvStart.
inline uint64_t fnv1a(uint64_t h, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace sw
