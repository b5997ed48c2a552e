/*
 * Keeps the component types in one process-wide table, owned by name and indexed a second time by
 * C++ type. Registration fills an entry, and the builder then adds its fields and operations in
 * place. Lookups return pointers into the table, or null for an unknown name or type.
 */
#include "platform/core/type_registry.h"

#include <map>
#include <unordered_map>

namespace sw {

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& registry() {
    // Built on first use, so a static initialiser in another source file can register a type
    // whatever the initialisation order.
    static Registry r;
    return r;
}

}  // namespace

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& opName) const {
    for (auto& o : ops)
        if (o.name == opName)
            return &o;
    return nullptr;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create) {
    auto& r = registry();
    auto& slot = r.byName[name];
    // Registering a name again resets the existing entry instead of replacing the allocation, so a
    // `TypeInfo` pointer handed out earlier still points at the entry.
    if (!slot)
        slot = std::make_unique<TypeInfo>();
    *slot = TypeInfo{};
    slot->name = std::move(name);
    slot->type = type;
    slot->create = std::move(create);
    r.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::find(const std::string& name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() {
    std::vector<std::string> out;
    for (auto& [name, info] : registry().byName)
        out.push_back(name);
    return out;
}

}  // namespace sw
