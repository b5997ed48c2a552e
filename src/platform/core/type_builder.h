// Registering a component type: its name, authored fields and bindable operations.
//
//   sw::registerType<Lamp>("Lamp")
//       .field("brightness", &Lamp::brightness)
//       .field("target", &Lamp::target)   // a Ref<SceneObject>, authored as a path
//       .op("TurnOn", &Lamp::TurnOn);
//
// Include this only where types are registered: it brings in the whole JSON library.
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"
#include "platform/core/quote.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"

namespace sw {

// --- reading one authored value of each field type ---

std::string jsonTypeName(const nlohmann::json& j);
// The readers share one contract: a value of the wrong kind goes to `ctx.fail`, and the code after
// that call relies on it not returning.
void readValue(const nlohmann::json& j, LoadContext& ctx, bool& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, int& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, float& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, double& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, std::string& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, Vec2& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, Vec3& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, Vec4& out);  // also colours
void readValue(const nlohmann::json& j, LoadContext& ctx, Quat& out);  // euler angles
void readValue(const nlohmann::json& j, LoadContext& ctx, TemplateRef& out);
// The reference is filled later, once the path can be resolved, so `out` must keep its address
// until then. The same holds for an `Event`, whose targets are deferred too.
void readValue(const nlohmann::json& j, LoadContext& ctx, Ref<SceneObject>& out);
void readValue(const nlohmann::json& j, LoadContext& ctx, Event& out);

// The component on `object` registered under `typeName`, or null.
Component* componentNamed(SceneObject& object, const std::string& typeName);
std::string typeNameOf(std::type_index type);

// Serves enumerations that have no overload of their own. The value goes through the int reader,
// so names and fractions are refused, but the cast does not check that the number matches an
// enumerator.
template <class E>
requires std::is_enum_v<E>
void readValue(const nlohmann::json& j, LoadContext& ctx, E& out) {
    int v = 0;
    readValue(j, ctx, v);
    out = static_cast<E>(v);
}

// An enumeration authored by name (one of `names`, in the enumeration's order) or by number.
template <class E, size_t N>
requires std::is_enum_v<E>
void readNamedEnum(const nlohmann::json& j, LoadContext& ctx, E& out,
                   const std::array<std::string_view, N>& names, const char* what) {
    if (j.is_number_integer()) {
        int v = 0;
        readValue(j, ctx, v);
        // With three names, 0 to 2 pass and 3 fails.
        if (v < 0 || v >= static_cast<int>(N))
            ctx.fail(std::string("no ") + what + " number " + std::to_string(v));
        out = static_cast<E>(v);
        return;
    }
    if (!j.is_string())
        ctx.fail(std::string("expected a ") + what + " name or number, got " + jsonTypeName(j));
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            // The position in `names` becomes the value, so the enumerators must count up from 0
            // without gaps and in the same order as the names.
            out = static_cast<E>(i);
            return;
        }
    // Lists the accepted names, as in "A, B, C", so that the message shows the author what to
    // choose from.
    std::string known;
    for (auto n : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    ctx.fail("unknown " + std::string(what) + " " + sw::quoted(name) + " (known: " + known + ")");
}

// A reference to a component: authored as the path of its object; the object must carry one.
template <class T>
requires std::derived_from<T, Component>
void readValue(const nlohmann::json& j, LoadContext& ctx, Ref<T>& out) {
    // Null is the authored way to say "no reference", and it takes effect at once, with no path to
    // defer.
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail("expected an object path, got " + jsonTypeName(j));
    // The callback runs after this reader has returned and writes through `out`, so the component
    // that holds the reference must stay where it is. It returns an error text, or an empty string
    // when the reference was set.
    ctx.defer(j.get<std::string>(), [&out](SceneObject& o) -> std::string {
        T* t = o.getComponent<T>();
        if (!t)
            return "object " + sw::quoted(o.path()) + " has no " + typeNameOf(typeid(T));
        out = Ref<T>(t);
        return {};
    });
}

template <class T>
void readValue(const nlohmann::json& j, LoadContext& ctx, std::vector<T>& out) {
    if (!j.is_array())
        ctx.fail("expected a list, got " + jsonTypeName(j));
    // Sized first: deferred references keep the address of their element.
    out.clear();
    // Growing the list element by element could move earlier elements and leave their deferred
    // callbacks writing to old memory.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Lives for one turn of the loop, so each element is read under its own index, such as
        // "[2]".
        LoadPlace place(ctx, "[" + std::to_string(i) + "]");
        readValue(j[i], ctx, out[i]);
    }
}

// --- the builder ---

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The type of the member picks the `readValue` overload at compile time, so a field type
    // without a reader does not build. The stored function casts the component to `T` unchecked:
    // it may only be called on a component of the type it was registered for.
    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        info_.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                 readValue(j, ctx, static_cast<T&>(c).*member);
             }});
        return *this;
    }

    // The overloads of `op` record the argument kind that fits the method's signature. Callers
    // must fill the matching member of `OpArg`, because the stored function reads that one without
    // looking at `kind`.
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back({std::move(name), OpArg::Kind::None,
                             [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.ops.push_back({std::move(name), OpArg::Kind::Int, [fn](Component& c, const OpArg& a) {
                                 (static_cast<T&>(c).*fn)(a.i);
                             }});
        return *this;
    }
    // An event binding may leave out the argument of a float operation; the event reader then
    // marks it to receive a passed value instead.
    TypeBuilder& op(std::string name, void (T::*fn)(float)) {
        info_.ops.push_back(
            {std::move(name), OpArg::Kind::Float,
             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
        info_.ops.push_back(
            {std::move(name), OpArg::Kind::String,
             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
        return *this;
    }
    // A method taking a const reference has a different pointer type from one taking a string by
    // value, so both forms need an overload. Both are authored as a string.
    TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
        info_.ops.push_back(
            {std::move(name), OpArg::Kind::String,
             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Creates or resets the registry entry first and hands back a builder that refers to it, so the
// chained `field` and `op` calls write straight into the registry.
template <class T>
requires std::derived_from<T, Component> && std::default_initializable<T> TypeBuilder<T>
registerType(std::string name) {
    TypeInfo& info = TypeRegistry::add(std::move(name), typeid(T),
                                       [] { return std::unique_ptr<Component>(new T()); });
    return TypeBuilder<T>(info);
}

}  // namespace sw
