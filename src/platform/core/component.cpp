/*
 * Passes a component's questions to its object and books its delayed calls and sequences with the
 * engine's scheduler under the component itself. The overloads that take an operation name look it
 * up in the registered type, wrap it in a closure and hand that to the overload taking a function,
 * which is the one that reaches the scheduler.
 */
#include "platform/core/component.h"

#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace sw {

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return *object_->engine();
}

const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The flag is already changed when the scene hears of it; with no object or scene yet, only
    // the flag is kept.
    if (object_ && object_->scene_)
        object_->scene_->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

const TypeInfo* Component::type() const {
    // Only a successful lookup is kept, so an unregistered type is searched for again on every
    // call.
    if (!type_)
        type_ = TypeRegistry::find(std::type_index(typeid(*this)));
    return type_;
}

void Component::invoke(const std::string& operation, float delay) {
    const TypeInfo* t = type();
    const OpInfo* op = t ? t->op(operation) : nullptr;
    // An operation that takes an argument is refused like an unknown one, because the closure
    // below has only an empty argument to pass.
    if (!op || op->arg != OpArg::Kind::None) {
        Log::line("\"" + name() + "\" has no operation \"" + operation + "\" to call later");
        return;
    }
    invoke(operation, delay, [this, op] { op->call(*this, OpArg{}); });
}

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    // A period of 0 marks a single call, which is why invokeRepeating turns away 0 and below.
    engine().scheduler().invoke(*this, name, delay, 0.0f, std::move(call));
}

void Component::invokeRepeating(const std::string& operation, float delay, float period) {
    const TypeInfo* t = type();
    const OpInfo* op = t ? t->op(operation) : nullptr;
    if (!op || op->arg != OpArg::Kind::None) {
        Log::line("\"" + name() + "\" has no operation \"" + operation + "\" to repeat");
        return;
    }
    invokeRepeating(operation, delay, period, [this, op] { op->call(*this, OpArg{}); });
}

void Component::invokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> call) {
    if (period <= 0.0f) {
        Log::line("A repeating call \"" + name + "\" needs a period above 0");
        return;
    }
    engine().scheduler().invoke(*this, name, delay, period, std::move(call));
}

bool Component::isInvoking(const std::string& name) const {
    return object_->engine() && engine().scheduler().isInvoking(*this, name);
}

void Component::cancelInvoke() {
    engine().scheduler().cancel(*this);
}

void Component::cancelInvoke(const std::string& name) {
    engine().scheduler().cancel(*this, name);
}

bool Component::startSequence(Sequence sequence) {
    // Only the object's active state counts here: a disabled component on an active object can
    // still start a sequence.
    if (!object_->activeInHierarchy()) {
        Log::line("Cannot start a timed sequence on \"" + name() + "\": the object is inactive");
        return false;
    }
    engine().scheduler().start(*this, std::move(sequence));
    return true;
}

void Component::stopAllSequences() {
    engine().scheduler().stopSequences(*this);
}

}  // namespace sw
