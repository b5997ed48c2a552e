// The registry of component types that scene data may name: how to create each one, its authored
// fields (filled by name from scene files) and its bindable operations (called by name from
// delayed calls and UI events).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sw {

class Component;
class LoadContext;

// The argument of a bound operation: none, one int, one float or one string.
struct OpArg {
    enum class Kind { None, Int, Float, String };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0.0f;
    std::string s;
};

struct OpInfo {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct FieldInfo {
    std::string name;
    // Reads the authored value into the component; reports problems through the context.
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(const std::string& fieldName) const;
    const OpInfo* op(const std::string& opName) const;
};

class TypeRegistry {
public:
    // Adds (or replaces) a type; returns it for the builder in type_builder.h.
    static TypeInfo& add(std::string name, std::type_index type,
                         std::function<std::unique_ptr<Component>()> create);
    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<std::string> names();
};

}  // namespace sw
