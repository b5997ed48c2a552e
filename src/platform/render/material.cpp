/*
 * Looks up float properties without adding missing ones, and keeps one shared material for each
 * name, created when first asked for.
 */
#include "platform/render/material.h"

namespace sw {

float Material::getFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

std::shared_ptr<Material> MaterialLibrary::named(const std::string& name) {
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_shared<Material>();
        slot->name = name;
    }
    return slot;
}

}  // namespace sw
