// Game time: the frame time scaled by the time scale, unscaled time, the fixed physics step and
// the frame count.
#pragma once

#include <cstdint>

namespace sw {

// Times are sums of float frame times; a call due "at 0.1 s" must not slip a frame because ten
// steps of 0.01f add up to a hair under 0.1. Comparisons of due times allow this much.
inline constexpr double kTimeEpsilon = 1e-5;

class Time {
public:
    // Game seconds since the engine started (inside a physics step: the time of that step).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Seconds of game time this frame covers (inside a physics step: the fixed step).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : fixedDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float limit) { maximumDeltaTime_ = limit; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace sw
