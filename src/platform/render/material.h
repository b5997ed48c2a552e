// Materials: how a renderer's surface looks (colour, emission), where it falls in the drawing
// order (the queue: lower draws first), and named float properties that a shader reads (such as
// "_Progress", how far a bar is filled). A material named in scene data is shared by everything
// that names it, through the engine's material library.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/engine_service.h"
#include "platform/core/math.h"

namespace sw {

class Engine;

struct Material {
    static constexpr int kGeometryQueue = 2000;

    std::string name;
    Vec4 color{1.0f};
    Vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};  // black: none
    int renderQueue = kGeometryQueue;
    std::map<std::string, float> floats;

    void setFloat(const std::string& property, float value) { floats[property] = value; }
    // 0 for a property never set.
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats.count(property) > 0; }
};

// The shared materials of one engine, by name.
class MaterialLibrary : public EngineService {
public:
    explicit MaterialLibrary(Engine&) {}
    // The material of that name, made with default values on first use.
    std::shared_ptr<Material> named(const std::string& name);
    bool has(const std::string& name) const { return materials_.count(name) > 0; }

private:
    std::map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace sw
