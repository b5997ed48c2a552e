// Building objects from scene and template files. A file is refused whole, with one error naming
// the file, the place in it and the problem; nothing of a refused file reaches the scene.
//
// Scene file:    { "objects": [ <object>, ... ] }
// Template file: { "object": <object> }
// Object:        { "name": "Boat", "tag": "BoatPlayer", "layer": 0, "active": true,
//                  "position": [x,y,z], "rotation": [x,y,z] (euler, degrees), "scale": [x,y,z],
//                  "components": [ { "type": "Buoyancy", "enabled": true, <field>: <value> } ],
//                  "children": [ <object>, ... ] }
// An object may instead copy a template: { "template": "Boat", <any object key as an override>,
//   "overrides": [ { "path": "Hull/Light", "type": "Lamp", <field>: <value> },
//                  { "path": "Hull", "active": false } ] }
// References are object paths: in a scene file from one of its top-level objects ("HUD/Wheel"),
// in a template from the template's root ("Hull/Light"; "." is the root itself). Keys starting
// with "//" are comments.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/template.h"

namespace sw {

class Assets;

// How deep objects may nest in objects (a template's objects count where they are copied), and
// templates in templates: far more than any authored file needs, far less than would exhaust the
// stack or make an error naming every template in the chain unreadable.
inline constexpr int kMaxObjectNesting = 256;
inline constexpr size_t kMaxTemplateNesting = 16;

struct LoadError {
    std::string file;
    std::string place;  // e.g. "objects[2].components[0].speed"; empty for the whole file
    std::string problem;
    std::string message() const;
};

// Templates read once per run, by name.
class TemplateCache {
public:
    explicit TemplateCache(const Assets& assets) : assets_(assets) {}
    // The template, or null with `error` set.
    TemplateRef get(const std::string& name, LoadError& error);
    void clear() { cache_.clear(); }

private:
    const Assets& assets_;
    std::map<std::string, TemplateRef> cache_;
    std::vector<std::string> reading_;  // templates being checked now, to catch cycles
};

// One file being built. Parse, then build a share of the top-level entries at a time (so that a
// background load can spread the work over frames), then resolve references.
class SceneBuilder {
public:
    SceneBuilder(TemplateCache& templates, std::string fileLabel);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    bool parseFile(const std::filesystem::path& file);
    bool parseText(const std::string& text);
    // Builds entries until at least `objectBudget` objects were made; true when all are built.
    bool buildSome(size_t objectBudget);
    bool resolve();
    bool failed() const { return failed_; }
    const LoadError& error() const { return error_; }
    // 0 … 1: the share of the work done.
    float progress() const;
    // Every built object, parents before children; the builder is spent afterwards.
    std::vector<std::unique_ptr<SceneObject>> take();

    // All steps at once.
    bool buildAll();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool failed_ = false;
    LoadError error_;
};

// Copies a template into new objects (not yet in any scene).
bool buildTemplate(TemplateCache& templates, const Template& source,
                   std::vector<std::unique_ptr<SceneObject>>& out, LoadError& error);

}  // namespace sw
