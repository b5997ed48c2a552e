// Reading authored values of each field type from scene data.
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/quote.h"
#include "platform/core/type_builder.h"

namespace sw {

using nlohmann::json;

// Words the kind of a value for error messages, with its article, so that it can follow "got"
// directly.
std::string jsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

// A type that was never registered falls back to the implementation's own name for it, which may
// be hard to read but still tells types apart in a message.
std::string typeNameOf(std::type_index type) {
    const TypeInfo* info = TypeRegistry::find(type);
    return info ? info->name : std::string(type.name());
}

Component* componentNamed(SceneObject& object, const std::string& typeName) {
    // The first match in component order wins. Components whose type is null are passed over, and
    // the name must match exactly: a derived type registered under another name is not found by
    // its base's name.
    for (auto& c : object.components())
        if (const TypeInfo* t = c->type(); t && t->name == typeName)
            return c.get();
    return nullptr;
}

void readValue(const json& j, LoadContext& ctx, bool& out) {
    if (!j.is_boolean())
        ctx.fail("expected true or false, got " + jsonTypeName(j));
    out = j.get<bool>();
}

// Only whole numbers written as such are taken: 2 passes, 2.0 is a float to the JSON library and
// fails.
void readValue(const json& j, LoadContext& ctx, int& out) {
    if (!j.is_number_integer())
        ctx.fail("expected an integer, got " + jsonTypeName(j));
    // The library keeps non-negative parsed integers as unsigned. They are compared as unsigned
    // before the cast, since 4294967297 would otherwise turn into 1.
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT_MAX))
            ctx.fail("integer out of range");
        out = static_cast<int>(v);
        return;
    }
    // What is left is signed, normally a negative number: -2147483648 is the lowest that passes.
    auto v = j.get<long long>();
    if (v < INT_MIN || v > INT_MAX)
        ctx.fail("integer out of range");
    out = static_cast<int>(v);
}

void readValue(const json& j, LoadContext& ctx, float& out) {
    // Integers count as numbers here, so 1 and 1.0 are both accepted.
    if (!j.is_number())
        ctx.fail("expected a number, got " + jsonTypeName(j));
    // Past the float range a number would silently become infinite.
    double v = j.get<double>();
    if (std::fabs(v) > FLT_MAX)
        ctx.fail("number out of range");
    out = static_cast<float>(v);
}

void readValue(const json& j, LoadContext& ctx, double& out) {
    if (!j.is_number())
        ctx.fail("expected a number, got " + jsonTypeName(j));
    out = j.get<double>();
}

void readValue(const json& j, LoadContext& ctx, std::string& out) {
    if (!j.is_string())
        ctx.fail("expected a string, got " + jsonTypeName(j));
    out = j.get<std::string>();
}

namespace {

// Writes `N` floats from `out` onward. The callers pass the address of a vector's `x`, which
// relies on the components lying next to each other in the order of the list.
template <size_t N>
void readNumbers(const json& j, LoadContext& ctx, float* out) {
    if (!j.is_array() || j.size() != N)
        ctx.fail("expected a list of " + std::to_string(N) + " numbers, got " + jsonTypeName(j));
    for (size_t i = 0; i < N; ++i) {
        LoadPlace p(ctx, "[" + std::to_string(i) + "]");
        // Goes through the float reader, so each element gets the same kind and range checks as a
        // single number.
        readValue(j[i], ctx, out[i]);
    }
}

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; the caller has to test for
// it before using the result.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

void readValue(const json& j, LoadContext& ctx, Vec2& out) {
    readNumbers<2>(j, ctx, &out.x);
}

void readValue(const json& j, LoadContext& ctx, Vec3& out) {
    readNumbers<3>(j, ctx, &out.x);
}

void readValue(const json& j, LoadContext& ctx, Vec4& out) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Alpha starts at 1, so the six-digit form gives an opaque colour.
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Takes one pair of digits per turn: three turns for a length of 7, four for 9. A bad
        // length or prefix skips the loop and a bad digit ends it, so `c` is never written past
        // its fourth element.
        for (size_t k = 0; ok && 2 + 2 * k < s.size(); ++k) {
            int hi = hexDigit(s[1 + 2 * k]), lo = hexDigit(s[2 + 2 * k]);
            ok = hi >= 0 && lo >= 0;
            // "#FF8000" gives 1, 128 / 255 (about 0.502) and 0. After a bad digit the value stored
            // here is meaningless, but the check below fails before it is used.
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok)
            ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + sw::quoted(s));
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    // A list of three is a colour or vector without its last part, which becomes 1.
    if (j.is_array() && j.size() == 3) {
        readNumbers<3>(j, ctx, &out.x);
        out.w = 1.0f;
        return;
    }
    // Anything else ends up here, so a value of the wrong kind is reported as a missing list of 4
    // numbers.
    readNumbers<4>(j, ctx, &out.x);
}

void readValue(const json& j, LoadContext& ctx, Quat& out) {
    // The angles are read into a temporary, because the quaternion's own four numbers are not what
    // is authored.
    Vec3 e(0.0f);
    readNumbers<3>(j, ctx, &e.x);
    out = euler(e);
}

void readValue(const json& j, LoadContext& ctx, TemplateRef& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail("expected a template name, got " + jsonTypeName(j));
    out = ctx.templateNamed(j.get<std::string>());
}

void readValue(const json& j, LoadContext& ctx, Ref<SceneObject>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail("expected an object path, got " + jsonTypeName(j));
    // The object at this path may not exist yet while the data is being read, so the lookup waits
    // and the callback fills `out` later.
    ctx.defer(j.get<std::string>(), [&out](SceneObject& o) -> std::string {
        out = Ref<SceneObject>(&o);
        return {};
    });
}

// [{ "target": "Canvas/Panel/Game", "component": "Menu", "op": "Play", "arg": 2 }, ...]
void readValue(const json& j, LoadContext& ctx, Event& out) {
    if (!j.is_array())
        ctx.fail("expected a list of bindings, got " + jsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i) {
        LoadPlace p(ctx, "[" + std::to_string(i) + "]");
        const json& b = j[i];
        if (!b.is_object())
            ctx.fail("expected a binding, got " + jsonTypeName(b));
        // Unknown keys fail, so a misspelt "arg" is not silently dropped. Keys that start with
        // "//" are let through as notes; `rfind` with position 0 tests only the start of the key.
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "op" && key != "arg" &&
                key.rfind("//", 0) != 0)
                ctx.fail("unknown key " + sw::quoted(key) + " in a binding");
        if (!b.contains("target") || !b["target"].is_string())
            ctx.fail("a binding needs a \"target\" object path");
        if (!b.contains("component") || !b["component"].is_string())
            ctx.fail("a binding needs a \"component\" type name");
        if (!b.contains("op") || !b["op"].is_string())
            ctx.fail("a binding needs an \"op\" operation name");
        std::string component = b["component"].get<std::string>();
        std::string opName = b["op"].get<std::string>();
        // The type must be registered before the data is read. The operation is checked now, while
        // the object itself is checked only when the deferred callback runs.
        const TypeInfo* type = TypeRegistry::find(component);
        if (!type)
            ctx.fail("unknown component type " + sw::quoted(component));
        const OpInfo* op = type->op(opName);
        if (!op)
            ctx.fail(component + " has no operation " + sw::quoted(opName));

        Event::Binding binding;
        // This points into the type's list of operations, so that list must not grow or be reset
        // while bindings refer to it.
        binding.op = op;
        binding.arg.kind = op->arg;
        bool hasArg = b.contains("arg");
        // The registered signature decides whether "arg" is forbidden, required or optional, and
        // which reader checks it.
        switch (op->arg) {
            case OpArg::Kind::None:
                if (hasArg)
                    ctx.fail(component + "." + opName + " takes no argument");
                break;
            case OpArg::Kind::Int:
                if (!hasArg)
                    ctx.fail(component + "." + opName + " needs an integer \"arg\"");
                readValue(b["arg"], ctx, binding.arg.i);
                break;
            case OpArg::Kind::Float:
                // With "arg" the operation gets that fixed number; without it the binding is
                // marked to take the value passed along with the event.
                if (hasArg)
                    readValue(b["arg"], ctx, binding.arg.f);
                else
                    binding.passValue = true;
                break;
            case OpArg::Kind::String:
                if (!hasArg)
                    ctx.fail(component + "." + opName + " needs a string \"arg\"");
                readValue(b["arg"], ctx, binding.arg.s);
                break;
        }
        // Bound in authored order: reserve the slot now, fill it once the target exists.
        size_t index = out.bindings().size();
        // Bindings are added to those `out` already holds, so the slot's index is the size before
        // the call: with two present, the new one is number 2.
        out.bind(binding);
        // The callback outlives this turn of the loop, so it copies the index and the type name.
        // It holds `out` by reference, so the event must stay in place until it has run.
        ctx.defer(b["target"].get<std::string>(),
                  [&out, index, component](SceneObject& o) -> std::string {
                      Component* c = componentNamed(o, component);
                      if (!c)
                          return "object " + sw::quoted(o.path()) + " has no " + component;
                      out.setTarget(index, Ref<Component>(c));
                      return {};
                  });
    }
}

}  // namespace sw
