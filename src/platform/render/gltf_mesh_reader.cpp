// Reading a mesh asset from a glTF 2.0 binary file through tinygltf. tinygltf parses the container
// and the JSON; every index and byte range it leaves to the user is checked here before use, so
// that a damaged or hostile file is refused with a message, never read out of bounds.
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/file_bytes.h"
#include "platform/core/quote.h"
#include "platform/render/mesh_asset.h"

namespace sw {

namespace {

// A problem found in the file; caught once, at the top, and turned into the error line.
struct Refusal {
    // One sentence without the file's label, which parseMeshAsset puts in front.
    std::string problem;
};

// It never returns, so code after a failed test can rely on the test having passed. The throw
// unwinds through every reader below up to parseMeshAsset.
[[noreturn]] void refuse(std::string problem) {
    throw Refusal{std::move(problem)};
}

// tinygltf's messages may span lines and quote the file's own strings; ours are one line, and
// nothing from a file may steer the terminal.
std::string oneLine(std::string text) {
    // Trailing line ends go first, or the loop below would turn them into stray semicolons:
    // "bad\n" becomes "bad", while "a\nb" becomes "a;b".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // The cast to unsigned char matters: where char is signed, UTF-8 bytes from 0x80 up would
    // count as below 0x20 and be blanked.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ';';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

// Images are never decoded: meshes take no textures.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // Reporting success keeps a file with embedded images loadable; false would make tinygltf fail
    // the whole parse over a picture that nothing here reads.
    return true;
}

// A mesh is one file: nothing it names outside itself is opened.
bool noFileExists(const std::string&, void*) {
    return false;
}
std::string samePath(const std::string& path, void*) {
    return path;
}
bool noFileRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    // The false returned is what refuses; the message is appended, to keep what is already there,
    // and only when there is somewhere to put it.
    if (err)
        *err += "the file names another file (" + sw::quoted(path) + "); a mesh must be one .glb";
    return false;
}
bool noFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// The bytes of one accessor's elements, checked to lie inside its buffer.
struct Elements {
    // Points into the model's own buffer, so it is good only while the model lives unchanged.
    const uint8_t* data = nullptr;
    // Bytes from one element's start to the next: at least one element's size, and more where
    // attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    // Integer components stand for fractions of their type's range; readColors takes integers only
    // with this set.
    bool normalized = false;

    // Makes no check of its own: `i` must be below `count`, the range that elements() has checked.
    const uint8_t* at(size_t i) const { return data + i * stride; }
};

// Follows accessor to buffer view to buffer, checking each index before it is used, then checks
// the byte ranges from the outside in. It knows nothing of what the elements should be: callers
// must check component type and count themselves. `what` names the data in messages.
Elements elements(const tinygltf::Model& model, int index, const std::string& what) {
    const std::string name = what + " (accessor " + std::to_string(index) + ")";
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
        refuse(what + " names accessor " + std::to_string(index) + ", which does not exist");
    const tinygltf::Accessor& a = model.accessors[index];
    // A sparse accessor keeps replacement values in separate lists, which are not followed here;
    // its buffer view alone would give wrong numbers.
    if (a.sparse.isSparse)
        refuse(name + " is sparse, which is not supported");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size())
        refuse(name + " has no buffer view");
    const tinygltf::BufferView& v = model.bufferViews[a.bufferView];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= model.buffers.size())
        refuse(name + " lies in a buffer that does not exist");
    const tinygltf::Buffer& b = model.buffers[v.buffer];
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    // tinygltf answers -1 for a type it does not know, so this has to come before the conversion
    // to size_t, where -1 would become a huge size.
    if (components <= 0 || componentSize <= 0)
        refuse(name + " has an unknown type");
    const size_t elementSize = static_cast<size_t>(components) * componentSize;
    // A byteStride of 0 means tightly packed: three floats then lie 12 bytes apart. The stride is
    // never 0 after this, so it can divide below.
    const size_t stride = v.byteStride != 0 ? v.byteStride : elementSize;
    if (stride < elementSize)
        refuse(name + " has elements wider than their stride");
    // The offset is tested first so that the subtraction cannot wrap; adding offset and length
    // instead could overflow and pass.
    if (v.byteOffset > b.data.size() || v.byteLength > b.data.size() - v.byteOffset)
        refuse(name + " lies in a buffer view that reaches past its buffer");
    // The last element needs only its own size, not a whole stride. In a 40-byte view, 12-byte
    // elements at stride 14 fit three times: (40 - 12) / 14 = 2 is the highest index allowed, and
    // its bytes end at 28 + 12 = 40. An empty accessor has no last element, and count - 1 would
    // wrap.
    if (a.count > 0) {
        // Compared without a product that could overflow.
        if (a.byteOffset > v.byteLength || v.byteLength - a.byteOffset < elementSize ||
            (a.count - 1) > (v.byteLength - a.byteOffset - elementSize) / stride)
            refuse(name + " reaches past its buffer view");
    }
    Elements e;
    // The accessor's offset counts from the start of its view, and the view's from the start of
    // the buffer, so the two add up.
    e.data = b.data.data() + v.byteOffset + a.byteOffset;
    e.stride = stride;
    e.count = a.count;
    e.componentType = a.componentType;
    e.components = components;
    e.normalized = a.normalized;
    return e;
}

// glTF's colours are linear; the engine's, like the scene files' "#RRGGBB", are display (sRGB)
// values, which its lighting works on as they are.
float display(float linear) {
    // A straight line near black and a power curve above it: 0 stays 0, 1 stays 1, and linear 0.5
    // becomes about 0.735. Negative input takes the straight branch, so pow never sees it. Nothing
    // is clamped.
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// For colour channels only; callers carry alpha past it unchanged.
Vec3 display(Vec3 linear) {
    return {display(linear.r), display(linear.g), display(linear.b)};
}

// Copied rather than read through a cast pointer, because the file's offsets need not leave the
// bytes at an address aligned for a float.
float floatAt(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

// Infinities and NaNs would spoil the bounds and the hull; glTF does not allow them either.
float finite(float f, const std::string& what) {
    if (!std::isfinite(f))
        refuse(what + " holds a number that is not finite");
    return f;
}

// Serves positions and normals alike, in the file's own axes; readPrimitive turns them into the
// engine's.
std::vector<Vec3> readVec3s(const tinygltf::Model& model, int index, const std::string& what) {
    Elements e = elements(model, index, what);
    // The fixed 4-byte steps below depend on this test: elements() checked the range for the
    // accessor's own type, so narrower elements would be read past their end.
    if (e.components != 3 || e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        refuse(what + " must be three floats per vertex");
    std::vector<Vec3> out(e.count);
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < 3; ++c)
            out[i][c] = finite(floatAt(e.at(i) + 4 * c), what);
    return out;
}

std::vector<Vec4> readColors(const tinygltf::Model& model, int index) {
    Elements e = elements(model, index, "COLOR_0");
    if (e.components != 3 && e.components != 4)
        refuse("COLOR_0 must be three or four components per vertex");
    // Chosen once for the whole accessor: `component` turns one stored value into a float and
    // `size` is its width in bytes, so the loop below needs no cases.
    std::function<float(const uint8_t*)> component;
    size_t size = 0;
    if (e.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
        component = floatAt;
        size = 4;
    } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && e.normalized) {
        // Byte 255 gives 1 and byte 51 gives 0.2; shorts work the same way over 65535.
        component = [](const uint8_t* p) { return *p / 255.0f; };
        size = 1;
    } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT && e.normalized) {
        component = [](const uint8_t* p) {
            uint16_t v;
            std::memcpy(&v, p, sizeof v);
            return v / 65535.0f;
        };
        size = 2;
    } else {
        refuse("COLOR_0 must be floats or normalised unsigned bytes or shorts");
    }
    // Alpha starts at 1 and stays there when the file gives only three components.
    std::vector<Vec4> out(e.count, Vec4(1.0f));
    for (size_t i = 0; i < e.count; ++i) {
        for (int c = 0; c < e.components; ++c)
            out[i][c] = finite(component(e.at(i) + size * c), "COLOR_0");
        out[i] = Vec4(display(Vec3(out[i])), out[i].a);
    }
    return out;
}

// Widens every index type to 32 bits and checks each value against `vertexCount`, so that
// flatNormals can index the vertex arrays without checks of its own.
std::vector<uint32_t> readIndices(const tinygltf::Model& model, int index, size_t vertexCount) {
    Elements e = elements(model, index, "the indices");
    if (e.components != 1)
        refuse("the indices (accessor " + std::to_string(index) + ") must be scalars");
    std::vector<uint32_t> out(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        const uint8_t* p = e.at(i);
        uint32_t v = 0;
        if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            v = *p;
        } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t s;
            std::memcpy(&s, p, sizeof s);
            v = s;
        } else if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            std::memcpy(&v, p, sizeof v);
        } else {
            refuse("the indices must be unsigned bytes, shorts or ints");
        }
        // With 4 vertices, index 3 passes and 4 is refused; with none, every index is refused.
        if (v >= vertexCount)
            refuse("index " + std::to_string(v) + " names a vertex past the last (" +
                   std::to_string(vertexCount) + " vertices)");
        out[i] = v;
    }
    return out;
}

// A full matrix of 16 numbers wins, and the separate parts are then not looked at. A node with
// neither gets the identity.
glm::mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);  // both column-major
        return m;
    }
    // Each step multiplies on the right, so the last one acts on a vertex first: scale, then
    // rotation, then translation. With translation (1, 0, 0) and scale 2, the point (1, 0, 0) goes
    // to (3, 0, 0); the opposite order would give (4, 0, 0).
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores x, y, z, w, while this constructor takes w first, hence index 3 in front.
    // Normalising keeps a quaternion that is slightly off unit length from distorting the mesh.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::normalize(
            Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    if (node.scale.size() == 3)
        m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Sets only what the material gives; whatever it leaves out keeps the value already in `out`.
void readMaterial(const tinygltf::Model& model, int index, MeshPrimitive& out) {
    if (index < 0)
        return;  // glTF's default material: white, no emission, opaque
    if (static_cast<size_t>(index) >= model.materials.size())
        refuse("a primitive names material " + std::to_string(index) + ", which does not exist");
    const tinygltf::Material& m = model.materials[index];
    const std::vector<double>& base = m.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4)
        out.baseColor = Vec4(display(Vec3(base[0], base[1], base[2])), base[3]);
    if (m.emissiveFactor.size() == 3)
        out.emission = display(Vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]));
    // glTF holds emissive factors to 0 … 1; this extension lets a light shine brighter.
    if (auto it = m.extensions.find("KHR_materials_emissive_strength");
        it != m.extensions.end() && it->second.IsObject()) {
        // A missing key comes back as a null value, which fails the number test and leaves the
        // emission as it is. The strength is applied after the conversion to display values, so 2
        // doubles the display value, not the linear light.
        const tinygltf::Value& strength = it->second.Get("emissiveStrength");
        if (strength.IsNumber())
            out.emission *= static_cast<float>(strength.GetNumberAsDouble());
    }
    // glTF's third mode, MASK, counts as not blended, just like OPAQUE.
    out.blend = m.alphaMode == "BLEND";
    out.doubleSided = m.doubleSided;
}

// Without normals in the file, glTF asks for flat ones: every triangle gets vertices of its own.
void flatNormals(MeshPrimitive& p) {
    // Built aside, because a vertex shared by triangles facing different ways must be split. Two
    // triangles sharing an edge go from 4 vertices to 6, still with 6 indices. It needs checked
    // indices and one colour for each position, so readPrimitive calls it only after both are in
    // place.
    MeshPrimitive flat;
    for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
        // In glTF's own right-handed axes, counter-clockwise triangles face along this product.
        Vec3 n = normalized(
            glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]));
        for (uint32_t i : {a, b, c}) {
            flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
            flat.positions.push_back(p.positions[i]);
            flat.normals.push_back(n);
            flat.colors.push_back(p.colors[i]);
        }
    }
    // Vertices that no triangle named are dropped by this, and positions, normals and colours
    // again have equal lengths.
    p.positions = std::move(flat.positions);
    p.normals = std::move(flat.normals);
    p.colors = std::move(flat.colors);
    p.indices = std::move(flat.indices);
}

// Gathers the primitive in its node's space, fills in what the file leaves out, and only then
// transforms it. Positions come first because their count is the measure for the other arrays and
// the indices. `toAsset` holds the transforms of the node and all its ancestors.
MeshPrimitive readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                            const glm::mat4& toAsset) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES)
        refuse("a primitive of mode " + std::to_string(prim.mode) +
               " is not made of triangles (only mode 4 is supported)");
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end())
        refuse("a primitive has no POSITION attribute");
    MeshPrimitive p;
    p.positions = readVec3s(model, position->second, "POSITION");
    const size_t n = p.positions.size();
    // The arrays are indexed together by vertex further down, so a shorter one would be read past
    // its end.
    auto sameCount = [n](size_t count, const char* what) {
        if (count != n)
            refuse(std::string(what) + " has " + std::to_string(count) + " elements for " +
                   std::to_string(n) + " vertices");
    };
    bool hasNormals = false;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
        p.normals = readVec3s(model, it->second, "NORMAL");
        sameCount(p.normals.size(), "NORMAL");
        hasNormals = true;
    }
    if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
        p.colors = readColors(model, it->second);
        sameCount(p.colors.size(), "COLOR_0");
    } else {
        p.colors.assign(n, Vec4(1.0f));
    }
    // Without indices the vertices are taken in order, three to a triangle. Giving them counting
    // indices lets all later steps treat both kinds alike.
    if (prim.indices >= 0) {
        p.indices = readIndices(model, prim.indices, n);
    } else {
        p.indices.resize(n);
        for (size_t i = 0; i < n; ++i)
            p.indices[i] = static_cast<uint32_t>(i);
    }
    // Integer division drops an unfinished last triangle: 8 indices become 6. Fewer than three
    // leave none, and readModel then removes the primitive.
    p.indices.resize(p.indices.size() / 3 * 3);
    if (!hasNormals)
        flatNormals(p);
    readMaterial(model, prim.material, p);

    // Into the asset's frame, then from glTF's right-handed axes into the engine's (x mirrored).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toAsset));
    for (size_t i = 0; i < p.positions.size(); ++i) {
        Vec3 v = Vec3(toAsset * Vec4(p.positions[i], 1.0f));
        // The file's own positions are finite, but the transform can still overflow a float: 1e30
        // scaled by 1e10 is infinite.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            refuse("a node's transform takes a vertex out of finite space");
        // Normals go by the inverse transpose, since the plain matrix would tilt them under uneven
        // scale. With x doubled, a surface direction (1, -1) becomes (2, -1), and its normal (1,
        // 1) becomes (0.5, 1), still at right angles to it.
        Vec3 nrm = normalized(normalMatrix * p.normals[i]);
        p.positions[i] = Vec3(-v.x, v.y, v.z);
        p.normals[i] = Vec3(-nrm.x, nrm.y, nrm.z);
    }
    // The mirror turns every triangle's winding round, and so does a node that mirrors; two
    // mirrors cancel.
    if (glm::determinant(glm::mat3(toAsset)) > 0.0f)
        for (size_t t = 0; t + 2 < p.indices.size(); t += 3)
            std::swap(p.indices[t + 1], p.indices[t + 2]);
    return p;
}

// Every mesh of the scene under `roots`, depth first with children in their order. A stack of our
// own rather than recursion, so that however deep a file's tree, it cannot overflow ours.
void readNodes(const tinygltf::Model& model, const std::vector<int>& roots, MeshAsset& out) {
    // A node still to be read, with the product of its ancestors' matrices; the roots start from
    // the identity.
    struct Pending {
        int node;
        glm::mat4 parent;
    };
    std::vector<Pending> pending;
    // Pushed in reverse because the last one in is the first one out: roots 3, 5 go in as 5, 3,
    // and node 3 is read first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        pending.push_back({*it, glm::mat4(1.0f)});
    // Without this, a cycle among the children would keep the loop running for ever.
    std::set<int> visited;
    while (!pending.empty()) {
        // Has to be a copy: the entry is destroyed by the pop, and the pushes below may move the
        // stack's storage.
        const Pending next = pending.back();
        pending.pop_back();
        const int index = next.node;
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size())
            refuse("node " + std::to_string(index) + " does not exist");
        if (!visited.insert(index).second)
            refuse("node " + std::to_string(index) + " is reached twice (a node has one parent)");
        const tinygltf::Node& node = model.nodes[index];
        // The parent stands on the left, so a vertex goes through its own node's transform first
        // and then up the tree.
        const glm::mat4 toAsset = next.parent * localMatrix(node);
        // A mesh named by several nodes is read afresh for each, since its vertices are stored
        // already transformed.
        if (node.mesh >= 0) {
            if (static_cast<size_t>(node.mesh) >= model.meshes.size())
                refuse("node " + std::to_string(index) + " names mesh " +
                       std::to_string(node.mesh) + ", which does not exist");
            for (const tinygltf::Primitive& prim : model.meshes[node.mesh].primitives)
                out.primitives.push_back(readPrimitive(model, prim, toAsset));
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            pending.push_back({*it, toAsset});
    }
}

// `out` may be partly filled when this throws, so the caller must drop it then.
void readModel(const tinygltf::Model& model, MeshAsset& out) {
    // Only extensions the file says it cannot do without are refused; those it merely uses pass,
    // and so the emissive strength can be read from its material.
    for (const std::string& ext : model.extensionsRequired)
        refuse("the file needs the glTF extension " + sw::quoted(ext) + ", which is not supported");
    if (model.scenes.empty())
        refuse("the file has no scene");
    // tinygltf leaves defaultScene negative when the file names none; the first scene is used
    // then.
    size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
    if (scene >= model.scenes.size())
        refuse("the default scene " + std::to_string(scene) + " does not exist");
    readNodes(model, model.scenes[scene].nodes, out);
    // Removed before the test below, so that a file whose primitives hold no whole triangle is
    // refused as well.
    std::erase_if(out.primitives, [](const MeshPrimitive& p) { return p.indices.empty(); });
    if (out.primitives.empty())
        refuse("the file's scene holds no triangles");
}

}  // namespace

// Works in two stages: tinygltf turns the bytes into a model, then readModel checks and converts
// it. A failure in either returns null and sets `error` to a message that begins with `label`;
// success leaves `error` untouched.
std::shared_ptr<const MeshAsset> parseMeshAsset(const std::vector<uint8_t>& bytes,
                                                const std::string& label, std::string& error) {
    // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = label + ": too large for a mesh";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    // Both hooks must be in place before the load, which would otherwise use tinygltf's defaults
    // for images and files.
    loader.SetImageLoader(skipImage, nullptr);
    loader.SetFsCallbacks({noFileExists, samePath, noFileRead, noFileWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    // Stays false when the call throws, so an exception and an ordinary failure end in the same
    // branch below.
    bool parsed = false;
    try {
        parsed = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(),
                                             static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& e) {
        // The JSON library under tinygltf may throw on some damaged texts.
        err = e.what();
    }
    if (!parsed) {
        error = label + ": not a readable glTF 2.0 binary file: " +
                (err.empty() ? std::string("no reason given") : oneLine(err));
        return nullptr;
    }
    auto mesh = std::make_shared<MeshAsset>();
    mesh->file = label;
    try {
        readModel(model, *mesh);
    } catch (const Refusal& r) {
        error = label + ": " + r.problem;
        return nullptr;
    }
    // Comes last, because bounds and radius are taken from the positions as they stand now.
    mesh->finish();
    return mesh;
}

// The path serves as the label, so messages from reading and from parsing alike begin with it.
std::shared_ptr<const MeshAsset> readMeshAsset(const std::filesystem::path& file,
                                               std::string& error) {
    std::vector<uint8_t> bytes;
    const FileRead read = readFileBytes(file, bytes);
    if (read != FileRead::Ok) {
        error = file.string() +
                (read == FileRead::CannotOpen ? ": cannot be opened" : ": cannot be read");
        return nullptr;
    }
    return parseMeshAsset(bytes, file.string(), error);
}

}  // namespace sw
