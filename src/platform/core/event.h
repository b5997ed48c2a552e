// An event that UI controls fire (a click, a value change): listeners added in code, and bindings
// to named operations of components, made by scene data.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/type_registry.h"

namespace sw {

class Event {
public:
    struct Binding {
        Ref<Component> target;
        const OpInfo* op = nullptr;
        OpArg arg;               // the authored argument
        bool passValue = false;  // a float operation with no authored argument gets the value
    };

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void addValueListener(std::function<void(float)> listener) {
        valueListeners_.push_back(std::move(listener));
    }
    void bind(Binding binding) { bindings_.push_back(std::move(binding)); }
    void clear() {
        listeners_.clear();
        valueListeners_.clear();
        bindings_.clear();
    }
    const std::vector<Binding>& bindings() const { return bindings_; }
    void setTarget(size_t index, Ref<Component> target) { bindings_.at(index).target = target; }

    // Bindings run first, in authored order, then code listeners. A binding whose component is
    // gone is skipped.
    void invoke() const { fire(0.0f); }
    void invoke(float value) const { fire(value); }

private:
    void fire(float value) const;

    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void(float)>> valueListeners_;
    std::vector<Binding> bindings_;
};

}  // namespace sw
