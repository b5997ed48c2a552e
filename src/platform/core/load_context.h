// What a field reader sees while a scene or template file is built: the place in the file for
// error messages, references to resolve once every object exists, and templates by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/template.h"

namespace sw {

class SceneObject;
class Component;

class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Refuses the whole file with a problem at the current place.
    [[noreturn]] virtual void fail(const std::string& problem) const = 0;

    // The place in the file being read, as a path of keys and indices ("objects[2].components[0]").
    virtual void enter(const std::string& segment) = 0;
    virtual void leave() = 0;

    // Resolves `path` to an object once all objects of the file exist, then calls `set`, which
    // returns a problem text or an empty string.
    virtual void defer(std::string path, std::function<std::string(SceneObject&)> set) = 0;

    // A template by name, read and checked once.
    virtual TemplateRef templateNamed(const std::string& name) = 0;
};

// Enters a segment for the life of the scope.
class LoadPlace {
public:
    LoadPlace(LoadContext& ctx, const std::string& segment) : ctx_(ctx) { ctx_.enter(segment); }
    ~LoadPlace() { ctx_.leave(); }
    LoadPlace(const LoadPlace&) = delete;
    LoadPlace& operator=(const LoadPlace&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace sw
