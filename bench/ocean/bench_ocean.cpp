// Cost of one ocean update against the bare FFTW transforms it is built on, and of the height
// queries floating objects make every step.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace {

// Updates of a sea of `state.range(0)` cells a side, 0.02 s apart, each followed by `read`:
// the transforms run only once something reads the sea after an update.
template <class Read>
void updates(benchmark::State& state, Read read) {
    sw::OceanSimulation ocean(sw::test::moderateSea(static_cast<int>(state.range(0))));
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.02f;
        ocean.update(time);
        benchmark::DoNotOptimize(read(ocean));
    }
}

// One update: the spectrum at the new time and its inverse transforms (height and the two
// horizontal displacements), then the whole grids as drawing reads them.
void OceanUpdate(benchmark::State& state) {
    updates(state, [](sw::OceanSimulation& ocean) { return ocean.heights()[0]; });
}
BENCHMARK(OceanUpdate)->Arg(64)->Arg(128);

// One update as a headless game makes it: floating objects query the sea, nothing reads the
// whole grids.
void OceanUpdateQueried(benchmark::State& state) {
    updates(state, [](sw::OceanSimulation& ocean) { return ocean.interpolatedHeight(3.0f, 5.0f); });
}
BENCHMARK(OceanUpdateQueried)->Arg(64)->Arg(128);

// The raw work of an update: three inverse real 2D transforms of the same size with the same
// planner flag. The real transform overwrites its input, so each is given a fresh spectrum first,
// as the update writes one.
class BareTransforms {
public:
    BareTransforms(int n, unsigned flags)
        : bins_(static_cast<size_t>(n) * (n / 2 + 1)), source_(bins_) {
        for (int f = 0; f < 3; ++f) {
            spectra_[f] = fftwf_alloc_complex(bins_);
            fields_[f] = fftwf_alloc_real(static_cast<size_t>(n) * n);
        }
        plan_ = fftwf_plan_dft_c2r_2d(n, n, spectra_[0], fields_[0], flags);
        std::mt19937 engine(7);
        std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
        for (auto& c : source_) {
            c[0] = uniform(engine);
            c[1] = uniform(engine);
        }
    }
    ~BareTransforms() {
        fftwf_destroy_plan(plan_);
        for (int f = 0; f < 3; ++f) {
            fftwf_free(spectra_[f]);
            fftwf_free(fields_[f]);
        }
    }
    BareTransforms(const BareTransforms&) = delete;
    BareTransforms& operator=(const BareTransforms&) = delete;

    void run() {
        for (int f = 0; f < 3; ++f) {
            std::memcpy(spectra_[f], source_.data(), bins_ * sizeof(fftwf_complex));
            fftwf_execute_dft_c2r(plan_, spectra_[f], fields_[f]);
        }
        benchmark::DoNotOptimize(fields_[0][0]);
    }

private:
    size_t bins_;
    std::vector<fftwf_complex> source_;
    fftwf_complex* spectra_[3];
    float* fields_[3];
    fftwf_plan plan_;
};

void bareTransforms(benchmark::State& state, unsigned flags) {
    BareTransforms bare(static_cast<int>(state.range(0)), flags);
    for (auto _ : state)
        bare.run();
}

void BareFftw(benchmark::State& state) {
    bareTransforms(state, FFTW_ESTIMATE);
}
BENCHMARK(BareFftw)->Arg(64)->Arg(128);

// Buoyancy-style sampling: a choppiness query, then a height query at the displaced position.
void HeightQueries(benchmark::State& state, bool interpolated) {
    sw::OceanSimulation ocean(sw::test::moderateSea(64));
    ocean.update(1.0f);
    std::vector<sw::Vec2> points(1024);
    std::mt19937 engine(3);
    std::uniform_real_distribution<float> uniform(-500.0f, 500.0f);
    for (auto& p : points)
        p = sw::Vec2{uniform(engine), uniform(engine)};
    for (auto _ : state) {
        float sum = 0.0f;
        for (const sw::Vec2& p : points) {
            float c = ocean.choppiness(p.x, p.y);
            sum += interpolated ? ocean.interpolatedHeight(p.x - c, p.y)
                                : ocean.cellHeight(p.x - c, p.y);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

void CellHeightQueries(benchmark::State& state) {
    HeightQueries(state, false);
}
void InterpolatedHeightQueries(benchmark::State& state) {
    HeightQueries(state, true);
}
BENCHMARK(CellHeightQueries);
BENCHMARK(InterpolatedHeightQueries);

// The same choppiness-displaced interpolated heights as InterpolatedHeightQueries, asked for
// a floating object's worth of points (16) at a time.
void DisplacedHeightsBatched(benchmark::State& state) {
    sw::OceanSimulation ocean(sw::test::moderateSea(64));
    ocean.update(1.0f);
    std::vector<sw::Vec3> points(1024);
    std::mt19937 engine(3);
    std::uniform_real_distribution<float> uniform(-500.0f, 500.0f);
    for (auto& p : points) {
        p.x = uniform(engine);
        p.z = uniform(engine);
    }
    constexpr size_t kPointsPerObject = 16;
    std::vector<float> heights(kPointsPerObject);
    for (auto _ : state) {
        float sum = 0.0f;
        for (size_t first = 0; first < points.size(); first += kPointsPerObject) {
            ocean.displacedHeights(std::span(points).subspan(first, kPointsPerObject), true,
                                   heights);
            for (float h : heights)
                sum += h;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(DisplacedHeightsBatched);

// For reference only: the plans FFTW_MEASURE would choose (the simulation keeps FFTW_ESTIMATE for
// reproducible results). Runs last and forgets its wisdom, which would otherwise change the plans
// FFTW_ESTIMATE makes later in the process.
void BareFftwMeasured(benchmark::State& state) {
    bareTransforms(state, FFTW_MEASURE);
    fftwf_forget_wisdom();
}
BENCHMARK(BareFftwMeasured)->Arg(64)->Arg(128);

// An update and the three measured transforms by turns, so that a busy machine slows them alike;
// the counters give the mean of each and their ratio (the goal: at most 1.2). The sea is built
// before the measured plan, whose wisdom is forgotten at the end, as above.
void UpdateOverMeasured(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    sw::OceanSimulation ocean(sw::test::moderateSea(n));
    {
        BareTransforms bare(n, FFTW_MEASURE);
        using Clock = std::chrono::steady_clock;
        Clock::duration updateTime{}, bareTime{};
        float time = 0.0f;
        for (auto _ : state) {
            time += 0.02f;
            auto t0 = Clock::now();
            ocean.update(time);
            benchmark::DoNotOptimize(ocean.heights()[0]);
            auto t1 = Clock::now();
            bare.run();
            auto t2 = Clock::now();
            updateTime += t1 - t0;
            bareTime += t2 - t1;
        }
        const double count = static_cast<double>(state.iterations());
        state.counters["update_us"] =
            std::chrono::duration<double, std::micro>(updateTime).count() / count;
        state.counters["bare_us"] =
            std::chrono::duration<double, std::micro>(bareTime).count() / count;
        state.counters["ratio"] = std::chrono::duration<double>(updateTime).count() /
                                  std::chrono::duration<double>(bareTime).count();
    }
    fftwf_forget_wisdom();
}
BENCHMARK(UpdateOverMeasured)->Arg(64)->Arg(128)->Arg(256);

}  // namespace
