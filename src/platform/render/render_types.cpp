// Authored fields of cameras and renderers. Scene data example:
//   { "type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 800,
//     "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200] }
//   { "type": "MeshRenderer", "shape": "box",
//     "material": { "color": "#C03020", "emission": "#000000", "renderQueue": 2000,
//                   "floats": { "_Progress": 0 } } }
//   { "type": "MeshRenderer", "mesh": "Tug" }   (meshes/Tug.glb among the assets, drawn instead
//     of the shape; a file that cannot be read refuses the scene)
//   { "type": "ParticleEffect", "kind": "fire", "scale": 1.2, "tint": "#FFFFFF", "duration": 0,
//     "loop": false, "playOnEnable": true }
//   { "type": "Wake", "width": 3, "sternOffset": -3, "bowOffset": 3, "intensity": 1,
//     "fullSpeed": 10, "lifetime": 8 }   (the foam, spray and shadow of a hull: see wake.h)
//   { "type": "Environment", "sunElevation": 6, "ambient": 0.45, ... } (see environment.h)
// A material given by name ("material": "ProgressBar") is the engine's shared material of that
// name; an object may name it too ({ "name": "ProgressBar", "color": ... }), and its values then
// apply to the shared material.
#include "platform/render/render_types.h"

#include <array>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/quote.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/render/wake.h"

namespace sw {

using nlohmann::json;

// The position in the list is the enum value: "cone" is at index 3 and becomes
// PrimitiveShape::Cone. The names must therefore stay in the enum's order, and a new shape needs
// its name at the same place in both, as well as in the error text.
void readValue(const json& j, LoadContext& ctx, PrimitiveShape& out) {
    static constexpr std::array<std::string_view, 6> names = {"box",  "sphere",  "cylinder",
                                                              "cone", "capsule", "plane"};
    if (!j.is_string())
        ctx.fail("expected a shape name, got " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<PrimitiveShape>(i);
            return;
        }
    ctx.fail("unknown shape " + sw::quoted(name) +
             " (known: box, sphere, cylinder, cone, capsule, plane)");
}

// Matches by position as the shape reader does, so the names must follow the order of
// ParticleEffect::Kind: "blast" is at index 2, as Blast is. Matching is exact, so "Blast" with a
// capital is refused.
void readValue(const json& j, LoadContext& ctx, ParticleEffect::Kind& out) {
    static constexpr std::array<std::string_view, 5> names = {"fire", "firework", "blast",
                                                              "sparkle", "splash"};
    if (!j.is_string())
        ctx.fail("expected an effect kind, got " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            out = static_cast<ParticleEffect::Kind>(i);
            return;
        }
    ctx.fail("unknown effect kind " + sw::quoted(name) +
             " (known: fire, firework, blast, sparkle, splash)");
}

// Takes either a number, which sets the strength and turns the colour off, or a colour as a string
// or array. The kind of JSON value alone decides which.
void readValue(const json& j, LoadContext& ctx, AmbientLight& out) {
    if (j.is_number()) {
        float strength = 0.0f;
        readValue(j, ctx, strength);
        out = AmbientLight{strength, false, Vec3(0.0f)};
        return;
    }
    if (!j.is_string() && !j.is_array())
        ctx.fail("expected a strength from 0 to 1 or a colour, got " + jsonTypeName(j));
    Vec4 color{0.0f};
    readValue(j, ctx, color);
    // The strength that was there before stays, since a colour says nothing about it; the colour's
    // fourth component is dropped.
    out = AmbientLight{out.strength, true, Vec3(color)};
}

// Gives the renderer either a material of its own or the engine's shared one. A bare string or an
// object with a name leads to the shared one, so what is written there shows on all its users; an
// object without a name makes a new material.
void readValue(const json& j, LoadContext& ctx, std::shared_ptr<Material>& out) {
    // Depends on fail not returning, as the engine pointer is used right after the test.
    auto shared = [&](const std::string& name) {
        Engine* e = Engine::current();
        if (!e)
            ctx.fail("no engine holds the shared material " + sw::quoted(name));
        return e->service<MaterialLibrary>().named(name);
    };
    if (j.is_string()) {
        out = shared(j.get<std::string>());
        return;
    }
    if (!j.is_object())
        ctx.fail("expected a material name or a material, got " + jsonTypeName(j));
    // An unknown key is an error, so that a misspelt one is not silently ignored. Searching
    // backwards from position 0 can match only at the start, which makes this a test for the
    // prefix "//": such keys pass as remarks.
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "color" && key != "emission" && key != "renderQueue" &&
            key != "floats" && key.rfind("//", 0) != 0)
            ctx.fail("unknown key " + sw::quoted(key) + " in a material");
    // Read everything first, so that a bad material changes no shared one.
    Material m;
    if (j.contains("name")) {
        LoadPlace p(ctx, "name");
        readValue(j["name"], ctx, m.name);
    }
    if (j.contains("color")) {
        LoadPlace p(ctx, "color");
        readValue(j["color"], ctx, m.color);
    }
    if (j.contains("emission")) {
        LoadPlace p(ctx, "emission");
        readValue(j["emission"], ctx, m.emission);
    }
    if (j.contains("renderQueue")) {
        LoadPlace p(ctx, "renderQueue");
        readValue(j["renderQueue"], ctx, m.renderQueue);
    }
    if (j.contains("floats")) {
        LoadPlace p(ctx, "floats");
        const json& floats = j["floats"];
        if (!floats.is_object())
            ctx.fail("expected property names with numbers, got " + jsonTypeName(floats));
        // Indexing creates the entry, and the value is read straight into it. This fills the
        // temporary material, not the shared one.
        for (auto& [key, value] : floats.items()) {
            LoadPlace q(ctx, key);
            readValue(value, ctx, m.floats[key]);
        }
    }
    // A missing name and an empty one count the same. Keys that were not given keep the defaults
    // of a fresh Material.
    if (m.name.empty()) {
        out = std::make_shared<Material>(std::move(m));
        return;
    }
    // The shared material is fetched only now, when every value has been read without failure.
    out = shared(m.name);
    Material& target = *out;
    // Asks whether the key was given, not whether the value differs from the default: a key left
    // out must not reset the shared material, and one given with the default value must still
    // apply. With only a name and a colour, emission and renderQueue stay as they were. When
    // several objects set the same key, the last one read wins.
    if (j.contains("color"))
        target.color = m.color;
    if (j.contains("emission"))
        target.emission = m.emission;
    if (j.contains("renderQueue"))
        target.renderQueue = m.renderQueue;
    // Merged one by one, so shared properties that are not among the values read keep their own.
    for (auto& [key, value] : m.floats)
        target.floats[key] = value;
}

// Later calls return at once, so each type is registered a single time however many callers ask.
void registerRenderTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    // The strings are the keys that scene data uses. Renaming a member is free, but renaming a
    // string breaks the scenes that contain it.
    registerType<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView_)
        .field("nearClipPlane", &Camera::nearClipPlane_)
        .field("farClipPlane", &Camera::farClipPlane_)
        .field("layerCullDistances", &Camera::layerCullDistances_)
        .field("cullingMask", &Camera::cullingMask_)
        .field("depth", &Camera::depth_)
        .field("backgroundColor", &Camera::backgroundColor_);

    // material_ is declared in Renderer, so its member pointer has the base's type; the cast turns
    // it into one of MeshRenderer, like the other fields. Friendship is not inherited, which is
    // why both classes name this function as a friend. When data gives both a shape and a mesh,
    // both are stored and the mesh wins for the bounds.
    registerType<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape_)
        .field("mesh", &MeshRenderer::mesh_)
        .field("material",
               static_cast<std::shared_ptr<Material> MeshRenderer::*>(&Renderer::material_));

    // Loaded values go straight into the members without a range check here; awake puts bad scales
    // and durations right.
    registerType<ParticleEffect>("ParticleEffect")
        .field("kind", &ParticleEffect::kind)
        .field("scale", &ParticleEffect::scale)
        .field("tint", &ParticleEffect::tint)
        .field("duration", &ParticleEffect::duration)
        .field("loop", &ParticleEffect::loop)
        .field("playOnEnable", &ParticleEffect::playOnEnable)
        .op("Play", &ParticleEffect::play)
        .op("Stop", &ParticleEffect::stop);

    // As with the effects, Wake::awake checks these values, including that the bow lies ahead of
    // the stern.
    registerType<Wake>("Wake")
        .field("width", &Wake::width)
        .field("sternOffset", &Wake::sternOffset)
        .field("bowOffset", &Wake::bowOffset)
        .field("intensity", &Wake::intensity)
        .field("fullSpeed", &Wake::fullSpeed)
        .field("lifetime", &Wake::lifetime);

    registerType<Environment>("Environment")
        .field("sunElevation", &Environment::sunElevation)
        .field("sunAzimuth", &Environment::sunAzimuth)
        .field("sunColor", &Environment::sunColor)
        .field("sunIntensity", &Environment::sunIntensity)
        .field("ambient", &Environment::ambient)
        .field("zenithColor", &Environment::zenithColor)
        .field("horizonColor", &Environment::horizonColor)
        .field("fogDensity", &Environment::fogDensity)
        .field("cloudCover", &Environment::cloudCover)
        .field("cloudColor", &Environment::cloudColor);
}

}  // namespace sw
