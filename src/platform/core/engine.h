// The engine: owns time, the scheduler, the live scene, scene loading, the settings store, the
// random source and the device, and runs one whole frame in a fixed order.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/engine_service.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/store/settings_store.h"

namespace sw {

// Where an engine stands in its run between two frames: its clocks, its place in the random
// sequence and its frame count. A run restored to this from the same scene, store and input
// goes on bit for bit as the one it was taken from.
struct ClockState {
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t fixedSteps = 0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t random = 0;
};

struct EngineOptions {
    Assets assets;
    std::unique_ptr<SettingsStore> store;  // in memory when not given
    uint64_t seed = 0;
    float fixedStep = 0.02f;
    int screenWidth = 1280;
    int screenHeight = 720;
    // Threads a subsystem may start for work it can do ahead of the frames (the sea); 0 keeps
    // everything on the thread that runs the frames. Results are the same either way.
    int workerThreads = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently created one that still lives).
    static Engine* current();

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return *scenes_; }
    Assets& assets() { return assets_; }
    SettingsStore& store() { return *store_; }
    Random& random() { return random_; }
    Device& device() { return device_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    int workerThreads() const { return workerThreads_; }
    void setScreenSize(int width, int height);

    // Runs one frame covering `realSeconds` of real time (see the order in engine.cpp).
    void frame(float realSeconds);
    // True while a frame runs.
    bool inFrame() const { return inFrame_; }

    // The state now (between frames), and as it was when the running (or last) frame began.
    ClockState clockState() const;
    const ClockState& frameStartState() const { return frameStartState_; }
    // Between frames only: the next frame goes on from `state`.
    void restoreClockState(const ClockState& state);

    // A copy of the template at a world position and rotation, awake at once; null (with a log
    // line) if it cannot be built.
    SceneObject* instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& source) {
        return instantiate(source, Vec3(0.0f), kIdentity);
    }
    void destroy(SceneObject& object, float delay = 0.0f) { scene_->destroy(object, delay); }
    void destroy(Component& component) { scene_->destroy(component); }

    // A service of type T (constructed from this engine on first use), called at its moments of
    // every frame in the order services were first used.
    template <class T>
    T& service() {
        const size_t slot = serviceSlot<T>();
        if (slot < services_.size() && services_[slot])
            return static_cast<T&>(*services_[slot]);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        if (slot >= services_.size())
            services_.resize(slot + 1, nullptr);
        services_[slot] = &ref;
        serviceOrder_.push_back(std::move(owned));
        return ref;
    }
    // Tells every service that a scene load takes effect (called by the scene manager).
    void sceneChanged() {
        for (size_t i = 0; i < serviceOrder_.size(); ++i)
            serviceOrder_[i]->sceneChanged();
    }

    template <class T>
    T* findService() {
        const size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

private:
    Engine* previous_;
    Assets assets_;
    std::unique_ptr<SettingsStore> store_;
    Time time_;
    Random random_;
    Device device_;
    int screenWidth_;
    int screenHeight_;
    int workerThreads_;
    int64_t fixedSteps_ = 0;
    bool inFrame_ = false;
    ClockState frameStartState_;
    // Services are looked up many times a frame: each type gets a small number, the same in
    // every engine, that indexes `services_` (null where this engine has none of that type).
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot_++;
        return slot;
    }
    inline static std::atomic<size_t> nextServiceSlot_ = 0;

    std::vector<std::unique_ptr<EngineService>> serviceOrder_;
    std::vector<EngineService*> services_;
    // Declared after what they use, so that the scene (and its components' destroy notifications)
    // goes before the scheduler, the services and the store.
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scene> scene_;
};

// A stable hash of every object's name and world pose, for determinism checks.
uint64_t transformHash(const Scene& scene);

}  // namespace sw
