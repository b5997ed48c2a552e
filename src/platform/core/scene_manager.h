// Loading scenes by name. A synchronous load is read and checked at once (a bad or unknown scene
// is refused then, and nothing changes) and takes effect at the start of the next frame. A
// background load spreads its work over frames; with activation held back its progress stops at
// 0.9 until activation is allowed.
#pragma once

#include <memory>
#include <string>

#include "platform/core/scene_loader.h"

namespace sw {

class Engine;

class AsyncLoad {
public:
    const std::string& sceneName() const { return name_; }
    // 0 … 0.9 while loading, 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::unique_ptr<SceneBuilder> builder_;
    bool parsed_ = false;
    bool built_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // False (with a log line naming the problem) when the scene is unknown or malformed.
    bool loadScene(const std::string& name);
    // Null (with a log line) when the build has no such scene.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);

    // The last activated scene's name; empty before the first.
    const std::string& activeSceneName() const { return active_; }
    const LoadError& lastError() const { return lastError_; }
    bool loadPending() const { return pending_ != nullptr || async_ != nullptr; }

    TemplateCache& templates() { return templates_; }

    // Frame start: applies a pending load, or does this frame's share of a background one.
    void frameStart();

    // Objects built per frame by a background load.
    static constexpr size_t kObjectsPerFrame = 256;

private:
    void activate(const std::string& name, std::vector<std::unique_ptr<SceneObject>> objects);
    void refuse(const LoadError& error);
    int64_t requestFrame() const;

    Engine& engine_;
    TemplateCache templates_;
    std::string active_;
    LoadError lastError_;
    struct Pending {
        std::string name;
        std::vector<std::unique_ptr<SceneObject>> objects;
        int64_t requestFrame = 0;  // takes effect only in a later frame
    };
    std::unique_ptr<Pending> pending_;
    std::shared_ptr<AsyncLoad> async_;
};

}  // namespace sw
