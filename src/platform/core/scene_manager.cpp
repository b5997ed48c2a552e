/*
 * Loads scenes by name and swaps them in at the start of a frame. loadScene builds everything at
 * once and parks it in pending_, while loadSceneAsync leaves a builder in async_ for frameStart to
 * work through. Both draw on one template cache and end in activate. At most one of the two slots
 * is filled, as each accepted request empties the other.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

SceneManager::SceneManager(Engine& engine) : engine_(engine), templates_(engine.assets()) {}

SceneManager::~SceneManager() = default;

void SceneManager::refuse(const LoadError& error) {
    lastError_ = error;
    Log::warning("Scene load refused: " + error.message());
}

// A refusal returns before pending_ and async_ are touched, so an earlier accepted request still
// goes ahead.
bool SceneManager::loadScene(const std::string& name) {
    Log::event(EventKind::Load, name);
    auto file = engine_.assets().sceneFile(name);
    if (!file) {
        refuse({name, "", "the build has no scene named \"" + name + "\""});
        return false;
    }
    SceneBuilder builder(templates_, file->string());
    if (!builder.parseFile(*file) || !builder.buildAll()) {
        refuse(builder.error());
        return false;
    }
    // The latest request wins over one that has not taken effect yet.
    async_.reset();
    pending_ = std::make_unique<Pending>(Pending{name, builder.take(), requestFrame()});
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    Log::event(EventKind::Load, name);
    auto file = engine_.assets().sceneFile(name);
    if (!file) {
        refuse({name, "", "the build has no scene named \"" + name + "\""});
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = name;
    op->builder_ = std::make_unique<SceneBuilder>(templates_, file->string());
    pending_.reset();
    if (async_)
        async_->failed_ = true;  // superseded
    async_ = op;
    return op;
}

// Requests between frames belong to the frame that comes next.
int64_t SceneManager::requestFrame() const {
    int64_t now = engine_.time().frameCount();
    // With the counter at 10, a request inside the frame is stamped 10 and has to wait until
    // frameStart reads 11; one made between frames is stamped 9, so a frameStart that reads 10
    // already applies it.
    return engine_.inFrame() ? now : now - 1;
}

void SceneManager::frameStart() {
    // A load asked for earlier in this frame (a tap handled at the frame's start, say) waits for
    // the next frame like any other.
    if (pending_ && pending_->requestFrame < engine_.time().frameCount()) {
        auto p = std::move(pending_);
        activate(p->name, std::move(p->objects));
        return;
    }
    if (pending_ || !async_)
        return;
    AsyncLoad& op = *async_;
    if (!op.parsed_) {
        auto file = engine_.assets().sceneFile(op.name_);
        if (!file || !op.builder_->parseFile(*file)) {
            refuse(file ? op.builder_->error() : LoadError{op.name_, "", "the scene file is gone"});
            op.failed_ = true;
            op.done_ = true;
            async_.reset();
            return;
        }
        op.parsed_ = true;
    } else if (!op.built_) {
        // 600 top-level objects without children take three of these passes (256, 256, 88).
        // References are resolved only in the last, since a path may name an object built later.
        bool finished = op.builder_->buildSome(kObjectsPerFrame);
        if (op.builder_->failed() || (finished && !op.builder_->resolve())) {
            refuse(op.builder_->error());
            op.failed_ = true;
            op.done_ = true;
            async_.reset();
            return;
        }
        op.built_ = finished;
    } else if (op.allowSceneActivation) {
        // The caller may have dropped its pointer, so this copy keeps op alive until the last
        // write to it.
        auto keep = async_;
        async_.reset();
        activate(op.name_, op.builder_->take());
        // The return below keeps this 1 from being overwritten with 0.9.
        op.progress_ = 1.0f;
        op.done_ = true;
        return;
    }
    // The last tenth stands for activation, which waits for permission.
    op.progress_ = op.built_ ? 0.9f : 0.9f * op.builder_->progress();
}

void SceneManager::activate(const std::string& name,
                            std::vector<std::unique_ptr<SceneObject>> objects) {
    engine_.scene().unloadAllButSurvivors();
    active_ = name;
    Log::event(EventKind::Scene, name);
    engine_.sceneChanged();
    engine_.scene().adopt(std::move(objects));
}

}  // namespace sw
