// Bullet shapes shared by colliders of equal kind and size: thousands of equal boxes then use one
// shape, read by every step, instead of one each. Internal to the physics module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/physics/bullet.h"

namespace sw::physics {

class ShapeCache {
public:
    // The shapes as Bullet's own constructors build them. Equal means the same bits: a shape
    // built anew for the same values would be the same, bit for bit, and Bullet only reads
    // shapes while it steps (none of these is ever scaled or given another margin).
    std::shared_ptr<btCollisionShape> box(Vec3 halfExtents);
    std::shared_ptr<btCollisionShape> sphere(float radius);

private:
    enum class Kind : uint32_t { Box, Sphere };
    struct Key {
        Kind kind;
        std::array<uint32_t, 3> bits;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    template <class Make>
    std::shared_ptr<btCollisionShape> find(const Key& key, Make&& make);

    // Shapes no collider holds any more expire; their entries go at the next clean-up.
    std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash> shapes_;
    size_t cleanAt_ = 64;  // entries at which expired ones are next removed
};

}  // namespace sw::physics
