// Shared instances: one object of a class that others reach through a static `Instance`.
// Reading an empty or destroyed reference searches the loaded scene for the first object of the
// class and keeps it; `StoredInstance` never searches (its class stores itself when created).
#pragma once

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace sw {

template <class T>
class SharedInstance {
public:
    T* get() {
        if (!ref_.get()) {
            Engine* engine = Engine::current();
            ref_ = engine ? Ref<T>(engine->scene().template findFirst<T>()) : Ref<T>();
        }
        return ref_.get();
    }
    void set(T* instance) { ref_ = Ref<T>(instance); }

private:
    Ref<T> ref_;
};

template <class T>
class StoredInstance {
public:
    T* get() const { return ref_.get(); }
    void set(T* instance) { ref_ = Ref<T>(instance); }

private:
    Ref<T> ref_;
};

}  // namespace sw
