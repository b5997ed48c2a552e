/*
 * Hands out one shared Bullet shape for each kind and exact size. The dimensions' raw float bits
 * form the key, under which a living shape is found or a new one built. The map holds only weak
 * pointers, so the callers' shared pointers decide how long a shape lives.
 */
#include "platform/physics/shape_cache.h"

#include <algorithm>
#include <bit>

namespace sw::physics {

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    // FNV-1a over the kind and the value bits.
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    mix(static_cast<uint32_t>(k.kind));
    for (uint32_t b : k.bits)
        mix(b);
    return static_cast<size_t>(h);
}

template <class Make>
std::shared_ptr<btCollisionShape> ShapeCache::find(const Key& key, Make&& make) {
    auto it = shapes_.find(key);
    if (it != shapes_.end())
        if (std::shared_ptr<btCollisionShape> shape = it->second.lock())
            return shape;
    std::shared_ptr<btCollisionShape> shape = make();
    shapes_[key] = shape;
    // The next sweep waits for twice the entries left: 100 living ones put it at 200. The new
    // shape survives this one, as `shape` holds it.
    if (shapes_.size() >= cleanAt_) {
        std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
        cleanAt_ = std::max<size_t>(64, 2 * shapes_.size());
    }
    return shape;
}

std::shared_ptr<btCollisionShape> ShapeCache::box(Vec3 halfExtents) {
    const Key key{Kind::Box,
                  {std::bit_cast<uint32_t>(halfExtents.x), std::bit_cast<uint32_t>(halfExtents.y),
                   std::bit_cast<uint32_t>(halfExtents.z)}};
    return find(key, [&] { return std::make_shared<btBoxShape>(toBt(halfExtents)); });
}

std::shared_ptr<btCollisionShape> ShapeCache::sphere(float radius) {
    const Key key{Kind::Sphere, {std::bit_cast<uint32_t>(radius), 0, 0}};
    return find(key, [&] { return std::make_shared<btSphereShape>(radius); });
}

}  // namespace sw::physics
