// Where the time of the benchmark mode's frames went: the simulation (the engine's frame, less the
// ocean's), the ocean's waves, the drawing, and presenting the picture, with the frame rate they
// add up to and the time to the first drawn frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sw::app {

class FrameTimings {
public:
    // `frameSeconds` is the engine's whole frame, `oceanSeconds` the part of it the ocean took.
    void add(double frameSeconds, double oceanSeconds, double drawingSeconds,
             double presentingSeconds);
    void setStartup(double seconds) { startup_ = seconds; }
    // The pixels the 3D scene was drawn at, when the render scale made them fewer than the
    // window's; the report names them.
    void setSceneSize(int width, int height) {
        sceneWidth_ = width;
        sceneHeight_ = height;
    }

    // Adds to the named drawing pass's time; the report lists the passes in the order first added.
    void addPass(const std::string& name, double seconds);

    long long frames() const { return frames_; }
    double framesPerSecond() const;
    // One line: "bench: N frames at WxH[ (3D scene at wxh)]: F fps; per frame X ms = simulation A
    // ms + ocean O ms + drawing B ms + presenting C ms; first frame after S s", then, when passes
    // were added, "; drawing by pass: name1 X + name2 Y + … ms".
    std::string report(int width, int height) const;

private:
    long long frames_ = 0;
    double simulation_ = 0.0, ocean_ = 0.0, drawing_ = 0.0, presenting_ = 0.0;
    double startup_ = 0.0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    std::vector<std::pair<std::string, double>> passes_;
};

}  // namespace sw::app
