#include "platform/core/engine.h"

#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace sw {

namespace {
Engine* currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

Engine::Engine(EngineOptions options)
    : previous_(currentEngine),
      assets_(std::move(options.assets)),
      store_(options.store ? std::move(options.store) : SettingsStore::inMemory()),
      random_(options.seed),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      workerThreads_(options.workerThreads),
      scheduler_(time_) {
    time_.setFixedDeltaTime(options.fixedStep);
    scenes_ = std::make_unique<SceneManager>(*this);
    scene_ = std::make_unique<Scene>(*this);
    currentEngine = this;
}

Engine::~Engine() {
    scene_->destroyEverything();
    store_->commit();
    scene_.reset();
    if (currentEngine == this)
        currentEngine = previous_;
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

// One frame, in this order and nowhere else. Services are walked by index: a service's moment
// may bring another service into being.
void Engine::frame(float realSeconds) {
    frameStartState_ = clockState();
    // Time: the real frame time, clamped, then scaled.
    float unscaled = std::isfinite(realSeconds) && realSeconds > 0.0f ? realSeconds : 0.0f;
    time_.unscaledDeltaTime_ = unscaled;
    time_.unscaledTime_ += unscaled;
    time_.deltaTime_ = std::min(unscaled, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    inFrame_ = true;

    // Services read their input for the frame.
    for (size_t i = 0; i < serviceOrder_.size(); ++i)
        serviceOrder_[i]->frameStart();

    // A load requested in an earlier frame takes effect: old objects go, survivors stay, the new
    // objects awake and enable; a background load does its share of work.
    scenes_->frameStart();
    scene_->runPendingStarts();

    // Physics steps catch up with game time, at most a third of a second's worth per frame.
    const double step = time_.fixedDeltaTime_;
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime_ / step));
    int steps = 0;
    while (static_cast<double>(fixedSteps_ + 1) * step <= time_.time_ + 1e-9) {
        if (steps == maxSteps) {
            // Too far behind: drop the backlog instead of spiralling.
            fixedSteps_ = static_cast<int64_t>(std::floor(time_.time_ / step + 1e-9));
            break;
        }
        ++fixedSteps_;
        ++steps;
        time_.fixedTime_ = static_cast<double>(fixedSteps_) * step;
        time_.inFixedStep_ = true;
        scene_->fixedUpdateAll();
        for (size_t i = 0; i < serviceOrder_.size(); ++i)
            serviceOrder_[i]->physicsStep(time_.fixedDeltaTime_);
        time_.inFixedStep_ = false;
        scene_->runPendingStarts();
    }

    // Frame updates, then starts of components made during them, due delayed and repeating
    // calls, and timed sequences whose wait is over.
    scene_->updateAll();
    scene_->runPendingStarts();
    scheduler_.runDueCalls();
    scheduler_.resumeSequences();

    // After-frame updates (cameras follow here), then what they started or called with no delay.
    const uint64_t mark = scheduler_.mark();
    scene_->lateUpdateAll();
    scene_->runPendingStarts();
    scheduler_.runDueCalls(mark);

    // End of frame: destruction, the services' own end, the store's one commit per frame, then
    // the address openers that have finished are collected.
    scene_->destroyMarked();
    for (size_t i = 0; i < serviceOrder_.size(); ++i)
        serviceOrder_[i]->frameEnd();
    store_->commit();
    device_.reapOpeners();
    ++time_.frameCount_;
    inFrame_ = false;
}

ClockState Engine::clockState() const {
    ClockState s;
    s.time = time_.time_;
    s.unscaledTime = time_.unscaledTime_;
    s.fixedSteps = fixedSteps_;
    s.frameCount = time_.frameCount_;
    s.timeScale = time_.timeScale_;
    s.fixedDeltaTime = time_.fixedDeltaTime_;
    s.maximumDeltaTime = time_.maximumDeltaTime_;
    s.random = random_.state();
    return s;
}

void Engine::restoreClockState(const ClockState& s) {
    time_.time_ = s.time;
    time_.unscaledTime_ = s.unscaledTime;
    fixedSteps_ = s.fixedSteps;
    time_.fixedTime_ = static_cast<double>(s.fixedSteps) * s.fixedDeltaTime;
    time_.frameCount_ = s.frameCount;
    time_.setTimeScale(s.timeScale);
    time_.setFixedDeltaTime(s.fixedDeltaTime);
    time_.maximumDeltaTime_ = s.maximumDeltaTime;
    random_.setState(s.random);
}

SceneObject* Engine::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    if (!source) {
        Log::line("Cannot copy an empty template");
        return nullptr;
    }
    std::vector<std::unique_ptr<SceneObject>> objects;
    LoadError error;
    if (!buildTemplate(scenes_->templates(), *source, objects, error) || objects.empty()) {
        Log::line("Cannot copy template \"" + source->name + "\": " + error.message());
        return nullptr;
    }
    SceneObject* root = objects.front().get();
    root->transform().setLocalPosition(position);
    root->transform().setLocalRotation(rotation);
    scene_->adopt(std::move(objects));
    if (parent)
        root->setParent(parent, true);
    return root;
}

namespace {

uint64_t mix(uint64_t h, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001B3ull;  // FNV-1a
    }
    return h;
}

void hashTree(const SceneObject& o, uint64_t& h) {
    h = mix(h, o.name().data(), o.name().size());
    Pose p = o.transform().worldPose();
    float v[10] = {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x,
                   p.rotation.y, p.rotation.z, p.scale.x,    p.scale.y,    p.scale.z};
    h = mix(h, v, sizeof v);
    for (auto* c : o.children())
        hashTree(*c, h);
}

}  // namespace

uint64_t transformHash(const Scene& scene) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (auto* root : scene.roots())
        hashTree(*root, h);
    return h;
}

}  // namespace sw
