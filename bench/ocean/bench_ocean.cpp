// Cost of one ocean update against the bare FFTW transforms it is built on, and of the height
// queries floating objects make every step.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace {

// One update: the spectrum at the new time and three inverse real transforms (height and the two
// horizontal displacements).
void OceanUpdate(benchmark::State& state) {
    sw::OceanSimulation ocean(sw::test::moderateSea(static_cast<int>(state.range(0))));
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.02f;
        ocean.update(time);
        benchmark::DoNotOptimize(ocean.heights()[0]);
    }
}
BENCHMARK(OceanUpdate)->Arg(64)->Arg(128);

// The raw work of an update: three inverse real 2D transforms of the same size with the same
// planner flag. The real transform overwrites its input, so each is given a fresh spectrum first,
// as the update writes one.
void bareTransforms(benchmark::State& state, unsigned flags) {
    const int n = static_cast<int>(state.range(0));
    const size_t bins = static_cast<size_t>(n) * (n / 2 + 1);
    fftwf_complex* spectra[3];
    float* fields[3];
    for (int f = 0; f < 3; ++f) {
        spectra[f] = fftwf_alloc_complex(bins);
        fields[f] = fftwf_alloc_real(static_cast<size_t>(n) * n);
    }
    fftwf_plan plan = fftwf_plan_dft_c2r_2d(n, n, spectra[0], fields[0], flags);
    std::vector<fftwf_complex> source(bins);
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (auto& c : source) {
        c[0] = uniform(engine);
        c[1] = uniform(engine);
    }
    for (auto _ : state) {
        for (int f = 0; f < 3; ++f) {
            std::memcpy(spectra[f], source.data(), bins * sizeof(fftwf_complex));
            fftwf_execute_dft_c2r(plan, spectra[f], fields[f]);
        }
        benchmark::DoNotOptimize(fields[0][0]);
    }
    fftwf_destroy_plan(plan);
    for (int f = 0; f < 3; ++f) {
        fftwf_free(spectra[f]);
        fftwf_free(fields[f]);
    }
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

// For reference only: the plans FFTW_MEASURE would choose (the simulation keeps FFTW_ESTIMATE for
// reproducible results). Runs last and forgets its wisdom, which would otherwise change the plans
// FFTW_ESTIMATE makes later in the process.
void BareFftwMeasured(benchmark::State& state) {
    bareTransforms(state, FFTW_MEASURE);
    fftwf_forget_wisdom();
}
BENCHMARK(BareFftwMeasured)->Arg(64)->Arg(128);

}  // namespace
