// Shared instances: one object of a class that others reach through a static `Instance`.
// Reading an empty or destroyed reference searches the loaded scene for the first object of the
// class and keeps it (a search that finds none is not repeated until the scene changes);
// `StoredInstance` never searches (its class stores itself when created).
#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"

namespace sw {

template <class T>
class SharedInstance {
public:
    T* get() {
        if (!ref_.get()) {
            Engine* engine = Engine::current();
            if (!engine) {
                ref_ = Ref<T>();
                return nullptr;
            }
            // A search that found nothing holds until the scene changes: a class that is absent
            // (a hidden control read every frame) costs no walk of the scene per read.
            const Scene& scene = engine->scene();
            if (scene.revision() == searchedEmpty_)
                return nullptr;
            ref_ = Ref<T>(scene.template findFirst<T>());
            searchedEmpty_ = ref_.get() ? 0 : scene.revision();
        }
        return ref_.get();
    }
    void set(T* instance) {
        ref_ = Ref<T>(instance);
        searchedEmpty_ = 0;
    }

private:
    Ref<T> ref_;
    std::uint64_t searchedEmpty_ = 0;  // the scene revision of the last search that found none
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
