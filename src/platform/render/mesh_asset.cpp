/*
 * Works out what a mesh needs beyond its triangles, namely bounds, radius and convex hull, and
 * shares loaded meshes by name. The primitives must be complete before finish() runs, since it
 * measures them and discards any earlier hull; the hull itself is computed on first request and
 * kept. A mesh name in JSON is resolved through the current engine's MeshLibrary, which reads the
 * file only while the name is not yet held.
 */
#include "platform/render/mesh_asset.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/quote.h"
#include "platform/core/type_builder.h"

namespace sw {

namespace {

// The count is tested first, so `points[0]` is never touched for an empty set. Bullet then steps
// through the points by the size of a Vec3, and a negative result means it failed.
std::vector<Vec3> convexHull(const std::vector<Vec3>& points) {
    btConvexHullComputer hull;
    // A hull needs volume; for flat or tiny point sets Bullet gives nothing, and the points
    // themselves are the hull.
    if (points.size() < 4 ||
        hull.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()),
                     0.0f, 0.0f) < 0.0f ||
        hull.vertices.size() == 0)
        return points;
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i)
        out.emplace_back(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    return out;
}

}  // namespace

bool MeshAsset::anyBlend() const {
    return std::any_of(primitives.begin(), primitives.end(),
                       [](const MeshPrimitive& p) { return p.blend; });
}

bool MeshAsset::anyDoubleSided() const {
    return std::any_of(primitives.begin(), primitives.end(),
                       [](const MeshPrimitive& p) { return p.doubleSided; });
}

size_t MeshAsset::vertexCount() const {
    size_t n = 0;
    for (const MeshPrimitive& p : primitives)
        n += p.positions.size();
    return n;
}

size_t MeshAsset::triangleCount() const {
    size_t n = 0;
    for (const MeshPrimitive& p : primitives)
        n += p.indices.size() / 3;
    return n;
}

void MeshAsset::finish() {
    // Shared by all meshes and atomic, so each call gets a number of its own, starting at 1;
    // finishing a mesh again gives it a new one.
    static std::atomic<uint64_t> lastId{0};
    id_ = ++lastId;
    radius_ = 0.0f;
    bool first = true;
    for (const MeshPrimitive& p : primitives)
        for (Vec3 v : p.positions) {
            // The first vertex starts both corners. Starting from zero would stretch the box to
            // the origin: a mesh from x = 2 to 5 would get 0 to 5.
            if (first)
                boundsMin_ = boundsMax_ = v;
            first = false;
            // Measured from the asset's origin, not from the middle of the box.
            radius_ = std::max(radius_, glm::length(v));
            boundsMin_ = glm::min(boundsMin_, v);
            boundsMax_ = glm::max(boundsMax_, v);
        }
    if (first)
        boundsMin_ = boundsMax_ = Vec3(0.0f);
    hull_.clear();
    hullFound_ = false;
}

const std::vector<Vec3>& MeshAsset::hullPoints() const {
    if (!hullFound_) {
        std::vector<Vec3> all;
        all.reserve(vertexCount());
        for (const MeshPrimitive& p : primitives)
            all.insert(all.end(), p.positions.begin(), p.positions.end());
        hull_ = convexHull(all);
        hullFound_ = true;
    }
    return hull_;
}

std::shared_ptr<const MeshAsset> MeshLibrary::get(const std::string& name, std::string& error) {
    if (auto it = meshes_.find(name); it != meshes_.end())
        return it->second;
    if (!Assets::validName(name)) {
        error = sw::quoted(name) + " is not a mesh name (letters, digits, '_' and '-' only)";
        return nullptr;
    }
    auto file = engine_.assets().meshFile(name);
    if (!file) {
        error = "no mesh named " + sw::quoted(name) + " (meshes/" + name + ".glb) among the assets";
        return nullptr;
    }
    auto mesh = readMeshAsset(*file, error);
    // Only a success is kept, so a name that failed is tried again on the next call.
    if (mesh)
        meshes_[name] = mesh;
    return mesh;
}

void readValue(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<const MeshAsset>& out) {
    if (!j.is_string())
        ctx.fail("expected a mesh name, got " + jsonTypeName(j));
    Engine* engine = Engine::current();
    if (!engine)
        ctx.fail("no engine holds the meshes");
    std::string error;
    out = engine->service<MeshLibrary>().get(j.get<std::string>(), error);
    if (!out)
        ctx.fail(error);
}

}  // namespace sw
