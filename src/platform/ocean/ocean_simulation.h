// The ocean simulation: a wind-driven sea computed with inverse FFTs on a repeating square grid.
// It answers the water height and the horizontal (choppy) displacement at world positions for
// floating objects, and exposes the whole height and displacement grids for drawing.
//
// Conventions: world y up, still water at height 0, x and z horizontal, heights and distances in
// metres. Grids are stored row by row along z: value (x index i, z index j) is at [j * N + i], and
// grid point (i, j) lies at world (i * cellSize, j * cellSize) modulo the tile.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/math.h"

namespace sw {

// Authored values of one sea. Out-of-range values are corrected when the simulation is built, with
// one log line per corrected value; the corrected settings are readable from the simulation.
struct OceanSettings {
    int gridSize = 64;            // points per side: a power of two in 8 … 512
    float tileSize = 128.0f;      // 1 … 100000: the square the grid covers; the sea repeats on it
    float windSpeed = 6.0f;       // 0 … 100 m/s; sets how high and how long the waves are
    Vec2 windDirection{1, 0};     // (world x, world z); only the direction counts
    float amplitudeScale = 1.0f;  // 0 … 100, times every wave height (1: the sea the wind raises)
    float choppyScale = 1.0f;     // 0 … 100, times the horizontal displacement; 0: none
    std::uint32_t seed = 1;       // the same seed gives the same sea, bit for bit
    bool enabled = true;          // off: floating objects treat the water as still at height 0
    bool sampling = true;         // off: floating objects reuse their last sampled value
};

class OceanSimulation {
public:
    // The sea at time 0 is computed at once, so every query answers from the start.
    explicit OceanSimulation(const OceanSettings& settings = {});
    ~OceanSimulation();
    OceanSimulation(OceanSimulation&&) noexcept;
    OceanSimulation& operator=(OceanSimulation&&) noexcept;
    OceanSimulation(const OceanSimulation&) = delete;
    OceanSimulation& operator=(const OceanSimulation&) = delete;

    // Moves the sea to `time` seconds. The result depends on the time alone, never on earlier
    // updates. Skipped while the simulation is disabled, and for a time that is not finite.
    // The transforms run when the sea is first read after the update (a query or the grids), or
    // at once when the grids were read since the update before, as they are while it is drawn.
    // So neither the queries nor the grids are to be called from two threads at once.
    void update(float time);
    // Says when the next updates are likely: at float(time + step), float(time + step + step),
    // and so on, each in double precision the time before plus `step`, as a clock that adds
    // its frame time reaches them. With worker threads, two updates per thread are computed
    // ahead; a wrong guess costs time, never a different sea.
    void expectUpdates(double time, double step);

    // Computes the updates on `count` threads of the simulation's own (0, the default: on the
    // calling thread, when first read), each a full sea of its own. Grids of more than 128
    // points a side always stay on the calling thread. The sea is the same either way, bit for
    // bit.
    void setWorkerThreads(int count);
    int workerThreads() const;

    const OceanSettings& settings() const;  // after correction
    bool enabled() const;
    void setEnabled(bool enabled);
    // Raised while floating objects may sample the height field this step.
    bool samplingEnabled() const;
    void setSamplingEnabled(bool sampling);
    float choppyScale() const;
    Vec2 wind() const;  // wind velocity along (world x, world z), metres per second

    // --- queries for floating objects; all take world x and z, any value, wrapping every tile ---

    // Height at the grid point of the cell that contains (x, z): the cell's corner at the lower
    // x and z. The cell is remembered for lastCellChoppiness().
    float cellHeight(float x, float z);
    // Height interpolated bilinearly between the grid point of the cell that contains (x, z) and
    // its three neighbours at the higher x and z (wrapping at the grid's edges). The two values
    // interpolated along x and the fraction along z are remembered for lastInterpolatedHeight().
    float interpolatedHeight(float x, float z);
    // Horizontal displacement along x of the grid point of the cell that contains (x, z).
    float choppiness(float x, float z) const;
    // Choppiness of the cell remembered by the latest cellHeight(), read from the current field.
    float lastCellChoppiness() const;
    // The interpolation remembered by the latest interpolatedHeight(), done again: that query's
    // height, even after later updates or other queries.
    float lastInterpolatedHeight() const;

    // Many points of one floating object at once (x and z of each, y unused): for each, the
    // height interpolatedHeight() gives at its x less the choppiness() there (at its x itself
    // when `choppy` is false), bit for bit, into `heights` (the shorter span counts). The last
    // point's interpolation is remembered for lastInterpolatedHeight(), as those calls one
    // point after the other would leave it; each point's z cell is found once, not twice.
    void displacedHeights(std::span<const Vec3> points, bool choppy, std::span<float> heights);

    // --- the whole field, for drawing: gridSize() × gridSize() values each ---
    int gridSize() const;
    float tileSize() const;
    float cellSize() const;
    // The first of the next three calls after an update gathers the grids (a headless game
    // never asks for them). They hold until the next update.
    const float* heights() const;
    const float* displacementsX() const;  // horizontal displacement along world x
    const float* displacementsZ() const;  // horizontal displacement along world z
    float time() const;                   // the time of the field now held
    // Wall-clock seconds all updates so far have taken, for benchmarks.
    double computeSeconds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
