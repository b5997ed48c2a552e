// Small glTF 2.0 binary files for tests, made in code: triangle primitives (in glTF's own axes)
// with positions, and if given normals, vertex colours and indices, each with a material of its
// own, all in one mesh on one node. `edit` may change the JSON before it is packed, to make the
// damaged files that the reader must refuse.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace sw::test {

struct GlbPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // none: the reader makes flat ones
    std::vector<Vec4> colors;       // none: white
    std::vector<uint16_t> indices;  // none: every three positions are a triangle
    Vec4 baseColor{1.0f};
    Vec3 emission{0.0f};
    std::string alphaMode = "OPAQUE";
    bool doubleSided = false;
};

// The eight corners and twelve triangles of a box from `lo` to `hi`, wound counter-clockwise
// seen from outside (glTF's front), each face with its own four corners so normals stay flat.
inline GlbPrimitive glbBox(Vec3 lo, Vec3 hi, bool withNormals = true) {
    GlbPrimitive p;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            Vec3 n(0.0f);
            n[axis] = side == 0 ? -1.0f : 1.0f;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = static_cast<uint16_t>(p.positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                Vec3 c;
                c[axis] = side == 0 ? lo[axis] : hi[axis];
                c[u] = (corner == 1 || corner == 2) ? hi[u] : lo[u];
                c[v] = corner >= 2 ? hi[v] : lo[v];
                p.positions.push_back(c);
                if (withNormals)
                    p.normals.push_back(n);
            }
            // (u, v) runs counter-clockwise around +axis; the low side turns the other way.
            std::vector<uint16_t> quad = {0, 1, 2, 0, 2, 3};
            if (side == 0)
                quad = {0, 2, 1, 0, 3, 2};
            for (uint16_t i : quad)
                p.indices.push_back(static_cast<uint16_t>(first + i));
        }
    return p;
}

class GlbWriter {
public:
    std::vector<uint8_t> bytes(const std::vector<GlbPrimitive>& primitives,
                               const std::function<void(nlohmann::json&)>& edit = {}) {
        using nlohmann::json;
        bin_.clear();
        doc_ = json{{"asset", {{"version", "2.0"}, {"generator", "seaward tests"}}},
                    {"scene", 0},
                    {"scenes", json::array({json{{"nodes", json::array({0})}}})},
                    {"nodes", json::array({json{{"mesh", 0}}})},
                    {"accessors", json::array()},
                    {"bufferViews", json::array()},
                    {"materials", json::array()}};
        json prims = json::array();
        for (const GlbPrimitive& p : primitives) {
            json prim{{"attributes", json::object()}, {"mode", 4}};
            Vec3 lo = p.positions.empty() ? Vec3(0.0f) : p.positions[0], hi = lo;
            for (Vec3 v : p.positions) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            prim["attributes"]["POSITION"] =
                accessor(floats(p.positions), p.positions.size(), "VEC3", 5126, 34962,
                         json{{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}});
            if (!p.normals.empty())
                prim["attributes"]["NORMAL"] =
                    accessor(floats(p.normals), p.normals.size(), "VEC3", 5126, 34962, {});
            if (!p.colors.empty())
                prim["attributes"]["COLOR_0"] =
                    accessor(floats(p.colors), p.colors.size(), "VEC4", 5126, 34962, {});
            if (!p.indices.empty()) {
                std::vector<uint8_t> raw(p.indices.size() * 2);
                std::memcpy(raw.data(), p.indices.data(), raw.size());
                prim["indices"] = accessor(raw, p.indices.size(), "SCALAR", 5123, 34963, {});
            }
            json material{
                {"pbrMetallicRoughness",
                 {{"baseColorFactor", {p.baseColor.r, p.baseColor.g, p.baseColor.b, p.baseColor.a}},
                  {"metallicFactor", 0.0}}},
                {"emissiveFactor", {p.emission.r, p.emission.g, p.emission.b}},
                {"alphaMode", p.alphaMode},
                {"doubleSided", p.doubleSided}};
            prim["material"] = doc_["materials"].size();
            doc_["materials"].push_back(material);
            prims.push_back(prim);
        }
        doc_["meshes"] = json::array({json{{"primitives", prims}}});
        doc_["buffers"] = json::array({json{{"byteLength", bin_.size()}}});
        if (edit)
            edit(doc_);
        return pack(doc_.dump(), bin_);
    }

    // Writes the file, making its folder.
    static void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

private:
    template <class V>
    static std::vector<uint8_t> floats(const std::vector<V>& values) {
        std::vector<uint8_t> raw(values.size() * sizeof(V));
        std::memcpy(raw.data(), values.data(), raw.size());
        return raw;
    }

    // A buffer view over `raw` (appended to the binary chunk, 4-byte aligned) and an accessor over
    // it; returns the accessor's index.
    size_t accessor(const std::vector<uint8_t>& raw, size_t count, const char* type,
                    int componentType, int target, nlohmann::json extra) {
        while (bin_.size() % 4 != 0)
            bin_.push_back(0);
        doc_["bufferViews"].push_back({{"buffer", 0},
                                       {"byteOffset", bin_.size()},
                                       {"byteLength", raw.size()},
                                       {"target", target}});
        bin_.insert(bin_.end(), raw.begin(), raw.end());
        nlohmann::json a = extra.is_object() ? extra : nlohmann::json::object();
        a["bufferView"] = doc_["bufferViews"].size() - 1;
        a["count"] = count;
        a["type"] = type;
        a["componentType"] = componentType;
        doc_["accessors"].push_back(a);
        return doc_["accessors"].size() - 1;
    }

    static void put32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    // The GLB container: a 12-byte header, the JSON chunk (padded with spaces), the binary chunk
    // (padded with zeros).
    static std::vector<uint8_t> pack(std::string json, std::vector<uint8_t> bin) {
        while (json.size() % 4 != 0)
            json.push_back(' ');
        while (bin.size() % 4 != 0)
            bin.push_back(0);
        std::vector<uint8_t> out;
        put32(out, 0x46546C67);  // "glTF"
        put32(out, 2);
        put32(out,
              static_cast<uint32_t>(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
        put32(out, static_cast<uint32_t>(json.size()));
        put32(out, 0x4E4F534A);  // "JSON"
        out.insert(out.end(), json.begin(), json.end());
        if (!bin.empty()) {
            put32(out, static_cast<uint32_t>(bin.size()));
            put32(out, 0x004E4942);  // "BIN\0"
            out.insert(out.end(), bin.begin(), bin.end());
        }
        return out;
    }

    nlohmann::json doc_;
    std::vector<uint8_t> bin_;
};

}  // namespace sw::test
