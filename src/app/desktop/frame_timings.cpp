/*
 * Sums the seconds of each benchmark frame by stage and the seconds of named drawing passes, then
 * divides by the frame count to print one line of averages. Adding only accumulates; all division
 * waits for the report. The passes are kept apart from the four stage sums, so they change neither
 * the frame time nor the frame rate.
 */
#include "app/desktop/frame_timings.h"

#include <algorithm>
#include <cstdio>

namespace sw::app {

void FrameTimings::add(double frameSeconds, double oceanSeconds, double drawingSeconds,
                       double presentingSeconds) {
    ++frames_;
    // Held within the frame so that the simulation's share cannot go negative: a 5 ms frame with 6
    // ms of ocean counts as 0 ms and 5 ms.
    oceanSeconds = std::clamp(oceanSeconds, 0.0, frameSeconds);
    simulation_ += frameSeconds - oceanSeconds;
    ocean_ += oceanSeconds;
    drawing_ += drawingSeconds;
    presenting_ += presentingSeconds;
}

void FrameTimings::addPass(const std::string& name, double seconds) {
    auto same = [&name](const auto& p) { return p.first == name; };
    if (auto it = std::find_if(passes_.begin(), passes_.end(), same); it != passes_.end())
        it->second += seconds;
    else
        passes_.emplace_back(name, seconds);
}

double FrameTimings::framesPerSecond() const {
    double total = simulation_ + ocean_ + drawing_ + presenting_;
    return total > 0.0 ? static_cast<double>(frames_) / total : 0.0;
}

std::string FrameTimings::report(int width, int height) const {
    // Before the first frame the divisor is 1, so nothing is divided by zero.
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    auto ms = [n](double seconds) { return seconds / n * 1000.0; };
    char scene[64] = "";
    if (sceneWidth_ > 0 && (sceneWidth_ != width || sceneHeight_ != height))
        std::snprintf(scene, sizeof scene, " (3D scene at %dx%d)", sceneWidth_, sceneHeight_);
    char line[320];
    std::snprintf(
        line, sizeof line,
        "bench: %lld frames at %dx%d%s: %.1f fps; per frame %.2f ms = simulation %.2f ms + "
        "ocean %.2f ms + drawing %.2f ms + presenting %.2f ms; first frame after %.3f s",
        frames_, width, height, scene, framesPerSecond(),
        ms(simulation_ + ocean_ + drawing_ + presenting_), ms(simulation_), ms(ocean_),
        ms(drawing_), ms(presenting_), startup_);
    std::string report = line;
    for (size_t i = 0; i < passes_.size(); ++i) {
        char pass[96];
        std::snprintf(pass, sizeof pass, "%s%s %.2f", i == 0 ? "; drawing by pass: " : " + ",
                      passes_[i].first.c_str(), ms(passes_[i].second));
        report += pass;
    }
    if (!passes_.empty())
        report += " ms";
    return report;
}

}  // namespace sw::app
