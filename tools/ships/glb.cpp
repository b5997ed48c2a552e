// The .glb container: a 12-byte header, then a JSON chunk and a binary chunk, each padded to four
// bytes (the JSON with spaces, the binary with zeros).
#include "glb.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

namespace ships {

namespace {

using nlohmann::json;

constexpr uint32_t kMagic = 0x46546C67;  // "glTF"
// Low byte first, as putU32 writes it, this comes out as the letters JSON, and the next as BIN and
// a zero.
constexpr uint32_t kJsonChunk = 0x4E4F534A;
constexpr uint32_t kBinChunk = 0x004E4942;
// From here on the values are OpenGL's own enum numbers, which glTF uses, so they cannot be
// renumbered.
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kTriangles = 4;

// Four decimals are finer than any screen shows and keep the JSON short and readable.
double rounded(float v) {
    // Rounding in double keeps the printed number short: 0.85f comes out as 0.85 and not with the
    // float's long tail.
    return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

// The sRGB curve undone for one channel: a display value of 0.5 becomes about 0.214.
float linear(float display) {
    return display <= 0.04045f ? display / 12.92f : std::pow((display + 0.055f) / 1.055f, 2.4f);
}

json linearColor(vec3 c) {
    return json::array({rounded(linear(c.r)), rounded(linear(c.g)), rounded(linear(c.b))});
}

// Shifting instead of copying memory gives low byte first whatever the host's byte order.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void putFloat(std::vector<uint8_t>& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

// Counts from the start of `out`, and adds nothing when the size is already a multiple of four.
void pad(std::vector<uint8_t>& out, uint8_t fill) {
    while (out.size() % 4 != 0) {
        out.push_back(fill);
    }
}

// Gathers the binary chunk and the JSON lists that describe it. The three members only grow, and
// each accessor has the view of the same index, so an index once returned stays good. glbBytes
// reads them after the last primitive.
class Writer {
public:
    // Appends one accessor with its own buffer view over bytes already added to `bin_` from
    // `offset`; returns the accessor's index.
    int accessor(size_t offset, int componentType, size_t count, const char* type, int target,
                 json extra = json::object()) {
        // The length is everything from `offset` to the end of `bin_`, so it has to be taken
        // before the padding below goes in.
        json view{{"buffer", 0},
                  {"byteOffset", offset},
                  {"byteLength", bin_.size() - offset},
                  {"target", target}};
        views_.push_back(std::move(view));
        json a{{"bufferView", views_.size() - 1},
               {"componentType", componentType},
               {"count", count},
               {"type", type}};
        a.update(extra);
        accessors_.push_back(std::move(a));
        // The next view must start on a multiple of four for its floats: three short indices take
        // 6 bytes and get 2 zeros.
        pad(bin_, 0);
        return static_cast<int>(accessors_.size() - 1);
    }

    // Writes positions, normals and indices one after the other, closing each run with accessor()
    // before the next begins. Normals are mirrored like the positions, or the light would fall
    // from the wrong side.
    json primitive(const Part& part, int material) {
        size_t offset = bin_.size();
        vec3 lo{std::numeric_limits<float>::max()};
        vec3 hi{std::numeric_limits<float>::lowest()};
        for (const Vertex& v : part.vertices) {
            const vec3 p{-v.position.x, v.position.y, v.position.z};
            // The bounds are taken after mirroring, since that swaps the ends of x: a part from -1
            // to 3 is stored as -3 to 1. They stay unrounded so that they match the stored values.
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            putFloat(bin_, p.x);
            putFloat(bin_, p.y);
            putFloat(bin_, p.z);
        }
        const int positions = accessor(offset, kFloat, part.vertices.size(), "VEC3", kArrayBuffer,
                                       {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}});

        offset = bin_.size();
        for (const Vertex& v : part.vertices) {
            putFloat(bin_, -v.normal.x);
            putFloat(bin_, v.normal.y);
            putFloat(bin_, v.normal.z);
        }
        const int normals = accessor(offset, kFloat, part.vertices.size(), "VEC3", kArrayBuffer);

        offset = bin_.size();
        // With at most 65535 vertices the highest index is 65534, which leaves 65535 free; glTF
        // reserves it.
        const bool shortIndices = part.vertices.size() <= 0xFFFF;
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            // Mirroring turns the winding round; swapping two corners turns it back.
            for (uint32_t index : {part.indices[i], part.indices[i + 2], part.indices[i + 1]}) {
                if (shortIndices) {
                    bin_.push_back(static_cast<uint8_t>(index));
                    bin_.push_back(static_cast<uint8_t>(index >> 8));
                } else {
                    putU32(bin_, index);
                }
            }
        }
        // The count is the whole list's size, which equals the number written as long as indices
        // come in threes.
        const int indices = accessor(offset, shortIndices ? kUnsignedShort : kUnsignedInt,
                                     part.indices.size(), "SCALAR", kElementArrayBuffer);
        return json{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}}},
                    {"indices", indices},
                    {"material", material},
                    {"mode", kTriangles}};
    }

    std::vector<uint8_t> bin_;
    json views_ = json::array();
    json accessors_ = json::array();
};

json materialJson(const Material& m) {
    json base = linearColor(m.color);
    base.push_back(1.0);
    json j{{"name", m.name},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", base},
             {"metallicFactor", rounded(m.metallic)},
             {"roughnessFactor", rounded(m.roughness)}}}};
    // Black is the format's default, so a material that does not glow leaves the key out.
    if (m.emission != vec3{0.0f}) {
        j["emissiveFactor"] = linearColor(m.emission);
    }
    return j;
}

}  // namespace

std::vector<uint8_t> glbBytes(const Mesh& mesh, const std::string& name) {
    Writer writer;
    json primitives = json::array();
    json materials = json::array();
    for (const Part& part : mesh.parts()) {
        if (part.indices.empty()) {
            continue;
        }
        materials.push_back(materialJson(part.material));
        // The material's number is its place among those written, not the part's place in the
        // mesh: if the second of three parts is empty, the third gets material 1.
        primitives.push_back(writer.primitive(part, static_cast<int>(materials.size() - 1)));
    }
    const json doc{{"asset", {{"version", "2.0"}, {"generator", "seaward_ships"}}},
                   {"scene", 0},
                   {"scenes", {{{"nodes", {0}}}}},
                   {"nodes", {{{"name", name}, {"mesh", 0}}}},
                   {"meshes", {{{"name", name}, {"primitives", primitives}}}},
                   {"materials", materials},
                   {"accessors", writer.accessors_},
                   {"bufferViews", writer.views_},
                   {"buffers", {{{"byteLength", writer.bin_.size()}}}}};

    std::vector<uint8_t> text;
    for (char ch : doc.dump()) {
        text.push_back(static_cast<uint8_t>(ch));
    }
    // Padding comes before the lengths are written, as they include it. The binary data needs none
    // here, because accessor() has padded it.
    pad(text, ' ');

    std::vector<uint8_t> out;
    putU32(out, kMagic);
    putU32(out, 2);
    // The file's header and one 8-byte heading per chunk count too: 1000 bytes of JSON and 600 of
    // data make 1628.
    putU32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + writer.bin_.size()));
    putU32(out, static_cast<uint32_t>(text.size()));
    putU32(out, kJsonChunk);
    out.insert(out.end(), text.begin(), text.end());
    putU32(out, static_cast<uint32_t>(writer.bin_.size()));
    putU32(out, kBinChunk);
    out.insert(out.end(), writer.bin_.begin(), writer.bin_.end());
    return out;
}

bool writeGlb(const std::string& folder, const std::string& name, const Mesh& mesh,
              std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) {
        error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".glb");
    const std::vector<uint8_t> bytes = glbBytes(mesh, name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below catches a failed open, write
    // or flush.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace ships
