// Mesh assets: triangle meshes read from glTF 2.0 binary files (assets "meshes/<Name>.glb"), for
// the renderer to draw and for colliders and visibility to measure, headless too. A mesh keeps
// every triangle primitive of the file's default scene, placed by its nodes, with its material's
// base colour, vertex colours and emission; textures are not read. glTF's colours are linear; they
// are kept here as display (sRGB) values, as the engine's materials give theirs.
//
// glTF's axes are right-handed (+y up, the front facing +z, the asset's right toward −x); the
// engine's are left-handed with the right toward +x. Positions and normals are therefore mirrored
// in x, and triangles turned round so that their front stays outward.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/engine_service.h"
#include "platform/core/math.h"

namespace sw {

class Engine;
class LoadContext;

struct MeshPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // one per position, unit length
    std::vector<Vec4> colors;       // one per position (COLOR_0), white where the file has none
    std::vector<uint32_t> indices;  // three per triangle, front faces wound as the engine's
    Vec4 baseColor{1.0f};           // the material's base colour factor
    Vec3 emission{0.0f};            // the material's emissive factor (times its strength)
    bool blend = false;             // the material's alpha mode is BLEND; otherwise alpha is 1
    bool doubleSided = false;
};

class MeshAsset {
public:
    std::string file;  // where it was read from, for messages
    std::vector<MeshPrimitive> primitives;

    // The largest distance of a vertex from the origin, and the box around every vertex.
    float radius() const { return radius_; }
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    // The corners of the convex hull around every vertex: what a convex collider needs. Worked
    // out at the first call, since most meshes are only ever drawn and a hull is dear to find;
    // a mesh belongs to one engine, so that call never races another.
    const std::vector<Vec3>& hullPoints() const;
    bool anyBlend() const;
    bool anyDoubleSided() const;
    size_t vertexCount() const;
    size_t triangleCount() const;

    // Unique among the meshes read in this run, so that caches of derived data (GPU buffers)
    // never mistake one mesh for another that later took its address.
    uint64_t id() const { return id_; }

    // Computes the bounds and gives the mesh its id; for readers and tests that fill
    // `primitives` themselves.
    void finish();

private:
    float radius_ = 0.0f;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    mutable std::vector<Vec3> hull_;
    mutable bool hullFound_ = false;
    uint64_t id_ = 0;
};

// Reads a .glb file; null, with `error` one line naming the file and the problem, when it cannot
// be read or holds no triangles. A file that names other files (external buffers) is refused, so
// that a mesh is always the one file.
std::shared_ptr<const MeshAsset> readMeshAsset(const std::filesystem::path& file,
                                               std::string& error);
// The same from bytes in memory; `label` names them in errors.
std::shared_ptr<const MeshAsset> parseMeshAsset(const std::vector<uint8_t>& bytes,
                                                const std::string& label, std::string& error);

// The meshes of one engine, by name, read once from its assets.
class MeshLibrary : public EngineService {
public:
    explicit MeshLibrary(Engine& engine) : engine_(engine) {}
    // The mesh "meshes/<name>.glb"; null with `error` when the name is not a valid asset name,
    // no asset folder holds it, or it cannot be read.
    std::shared_ptr<const MeshAsset> get(const std::string& name, std::string& error);

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const MeshAsset>> meshes_;
};

// Scene data names a mesh by its asset name ("mesh": "Tug"); the file is read while the scene
// loads, and one that cannot be read refuses the scene.
void readValue(const nlohmann::json& j, LoadContext& ctx, std::shared_ptr<const MeshAsset>& out);

}  // namespace sw
