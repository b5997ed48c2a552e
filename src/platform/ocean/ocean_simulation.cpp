#include "platform/ocean/ocean_simulation.h"

#include <fftw3.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/worker_threads.h"

namespace sw {

namespace {

constexpr int kMinGridSize = 8;
// With worker threads, the updates computed ahead per thread. With two, each sea is asked for
// twice as many frames before it is read, so a thread that a busy machine keeps from running
// for a moment is less often late.
constexpr int kSeasAheadPerThread = 2;
constexpr int kMostSeasAhead = 16;
constexpr int kMaxGridSize = 512;
constexpr float kDefaultTileSize = 128.0f;
constexpr float kMinTileSize = 1.0f;
constexpr float kMaxTileSize = 100000.0f;
constexpr float kMaxWindSpeed = 100.0f;  // metres per second, beyond any hurricane
constexpr float kMaxScale = 100.0f;
constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.81;

// Wave frequencies are rounded down to whole multiples (harmonics) of 2π / kRepeatPeriod. Every
// phase factor of an update is then a power of one unit complex number, which costs one complex
// product per harmonic instead of a sine and a cosine per wave, and the sea repeats after that
// many seconds, so time can be reduced modulo the period and stays precise however long the game
// runs.
constexpr double kRepeatPeriod = 1000.0;

// JONSWAP peak enhancement, the usual value for a wind sea.
constexpr double kPeakEnhancement = 3.3;

// Up to this grid size the fields go through inverse complex transforms, which FFTW's fixed-rule
// plans run faster there than its real ones: the two displacements share one (x in the real
// part, z in the imaginary part) and the height has one of its own. Above it the complex plans it
// picks are slower, and each field gets a real transform.
constexpr int kLargestComplexGrid = 128;

// Waves much shorter than a cell only alias; their energy is damped by exp(-k² l²) with l this
// fraction of a cell (about 8 % of the energy is left at the shortest wave the grid holds).
constexpr double kSuppressionCells = 0.5;

template <class... Parts>
void logLine(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    Log::line(text.str());
}

// Exactly a at t = 0, so grid values come back unchanged at grid points.
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Brings value within low … high (a value that is not a number goes to low), with a log line.
void keepWithin(const char* name, float& value, float low, float high) {
    float fixed = std::isnan(value) ? low : std::clamp(value, low, high);
    if (fixed == value)
        return;
    logLine("Ocean ", name, " ", value, " must be from ", low, " to ", high, "; using ", fixed,
            ".");
    value = fixed;
}

OceanSettings corrected(OceanSettings s) {
    if (s.gridSize < kMinGridSize || s.gridSize > kMaxGridSize || !isPowerOfTwo(s.gridSize)) {
        int fixed = kMinGridSize;
        while (fixed < s.gridSize && fixed < kMaxGridSize)
            fixed *= 2;
        logLine("Ocean grid size ", s.gridSize, " must be a power of two from ", kMinGridSize,
                " to ", kMaxGridSize, "; using ", fixed, ".");
        s.gridSize = fixed;
    }
    if (!(s.tileSize > 0.0f)) {
        logLine("Ocean tile size ", s.tileSize, " must be a length above 0; using ",
                kDefaultTileSize, ".");
        s.tileSize = kDefaultTileSize;
    }
    // Tiny tiles would need huge wave frequencies, so the bounds keep the tables small.
    keepWithin("tile size", s.tileSize, kMinTileSize, kMaxTileSize);
    keepWithin("wind speed", s.windSpeed, 0.0f, kMaxWindSpeed);
    float length = std::hypot(s.windDirection.x, s.windDirection.y);
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        logLine("Ocean wind direction (", s.windDirection.x, ", ", s.windDirection.y,
                ") has no direction; using (1, 0).");
        s.windDirection = Vec2{1.0f, 0.0f};
    } else {
        s.windDirection /= length;
    }
    keepWithin("amplitude scale", s.amplitudeScale, 0.0f, kMaxScale);
    keepWithin("choppy scale", s.choppyScale, 0.0f, kMaxScale);
    return s;
}

// The sea a steady wind raises once it is fully developed: significant wave height and peak
// frequency from the wind speed, a JONSWAP frequency spectrum, and a cos² spread of directions
// on the downwind side only, so that every wave runs with the wind.
struct WaveSpectrum {
    double significantHeight = 0.0;
    double peakFrequency = 0.0;  // rad/s
    double windX = 1.0;
    double windZ = 0.0;
    double suppressionLength = 0.0;

    // Variance of the height per unit area of the wave-number plane, m² per (rad/m)².
    double energy(double kx, double kz) const {
        double k = std::hypot(kx, kz);
        if (k == 0.0 || significantHeight == 0.0)
            return 0.0;
        double alongWind = (kx * windX + kz * windZ) / k;
        if (alongWind <= 0.0)
            return 0.0;
        double omega = std::sqrt(kGravity * k);
        double spread = 2.0 / kPi * alongWind * alongWind;
        // From (frequency, direction) to the wave-number plane: dω/dk / k for deep water.
        double jacobian = kGravity / (2.0 * omega * k);
        double suppression = std::exp(-k * k * suppressionLength * suppressionLength);
        return frequencyEnergy(omega) * spread * jacobian * suppression;
    }

    // JONSWAP in the form that keeps the significant wave height of the Pierson-Moskowitz shape.
    double frequencyEnergy(double omega) const {
        double wp = peakFrequency;
        double ratio = wp / omega;
        double pm = 5.0 / 16.0 * significantHeight * significantHeight * std::pow(wp, 4.0) /
                    std::pow(omega, 5.0) * std::exp(-1.25 * std::pow(ratio, 4.0));
        double sigma = omega <= wp ? 0.07 : 0.09;
        double d = (omega - wp) / (sigma * wp);
        double enhancement = std::pow(kPeakEnhancement, std::exp(-0.5 * d * d));
        return (1.0 - 0.287 * std::log(kPeakEnhancement)) * pm * enhancement;
    }
};

WaveSpectrum spectrumFor(const OceanSettings& s) {
    WaveSpectrum w;
    double wind = s.windSpeed;
    if (wind > 0.01) {
        w.significantHeight = 0.21 * wind * wind / kGravity * s.amplitudeScale;
        w.peakFrequency = 0.877 * kGravity / wind;
    }
    w.windX = s.windDirection.x;
    w.windZ = s.windDirection.y;
    w.suppressionLength = kSuppressionCells * s.tileSize / s.gridSize;
    return w;
}

// A source of normal deviates that gives the same numbers on every standard library (the
// library's own distributions are free to differ).
class Gaussian {
public:
    explicit Gaussian(std::uint32_t seed) : engine_(seed) {}

    void pair(double& a, double& b) {
        double u1 = 1.0 - uniform();  // (0, 1], so the logarithm is finite
        double u2 = uniform();
        double r = std::sqrt(-2.0 * std::log(u1));
        a = r * std::cos(2.0 * kPi * u2);
        b = r * std::sin(2.0 * kPi * u2);
    }

private:
    double uniform() { return (engine_() >> 5) * (1.0 / 134217728.0); }  // [0, 1)

    std::mt19937 engine_;
};

struct FftwFree {
    void operator()(void* p) const { fftwf_free(p); }
};
struct PlanDestroy {
    void operator()(fftwf_plan p) const { fftwf_destroy_plan(p); }
};

using ComplexArray = std::unique_ptr<fftwf_complex[], FftwFree>;
using RealArray = std::unique_ptr<float[], FftwFree>;
using Plan = std::unique_ptr<std::remove_pointer_t<fftwf_plan>, PlanDestroy>;

// Where a world coordinate falls on one axis of the repeating grid.
struct AxisCell {
    int lower;       // index of the cell's grid point
    int upper;       // the next grid point, wrapping at the edge
    float fraction;  // 0 … 1 from lower to upper
};

enum Field { kHeight = 0, kDisplacementX = 1, kDisplacementZ = 2, kFieldCount = 3 };

}  // namespace

struct OceanSimulation::Impl {
    OceanSettings settings;
    int n = 0;
    int bins = 0;                // half spectrum: n × (n/2 + 1), all a real field needs
    double cellsPerMetre = 0.0;  // n / tile size
    float time = 0.0f;
    double computeSeconds = 0.0;
    // Without worker threads an update is computed when something first reads the sea after it,
    // so that the update of a frame without a physics step, where nothing samples the sea, costs
    // nothing. When the whole grids were read since the update before (the sea is drawn), it is
    // computed at once, and its time stays part of the frame's simulation. With worker threads
    // `computed` means that the current sea has been waited for.
    bool computed = true;
    bool gridsRead = false;

    // Per bin of the half spectrum, the wave's parts that do not change with time. With the
    // initial amplitudes a = h0(k) and b = conj(h0(-k)), the height coefficient at time t is
    // a e^(-iωt) + b e^(iωt) = (sumRe c + crossRe s) + i (sumIm c + crossIm s) for c = cos ωt,
    // s = sin ωt; built this way it is exactly Hermitian (the bins at k and −k are exact
    // conjugates), so the inverse transform is real.
    std::vector<int> harmonic;  // ω = harmonic × 2π / kRepeatPeriod
    std::vector<float> sumRe, sumIm, crossRe, crossIm;
    int harmonicCount = 0;
    // Choppy scale × the wave's unit direction: the displacement coefficient is i × this × height.
    std::vector<float> dirX, dirZ;

    // What one update computes. Without worker threads there is one; with them, one more than
    // the updates computed ahead, so that those are computed while the current one is read.
    struct Sea {
        float time = std::numeric_limits<float>::quiet_NaN();  // NaN: none yet
        // cos and sin of (harmonic × 2π / kRepeatPeriod × t).
        std::vector<float> phaseCos, phaseSin;
        // The height coefficient of every bin (complex transforms only).
        std::vector<float> coefficientRe, coefficientIm;
        // The transforms' inputs; the complex ones are transformed in place.
        ComplexArray spectra[kFieldCount];
        // With worker threads, the three grids gathered from the transforms' outputs by the
        // thread that computed them: the queries then read half as many cache lines that another
        // core wrote.
        RealArray grids[kFieldCount];
        double seconds = 0.0;          // how long computing it took
        std::atomic<bool> done{true};  // raised by the thread that computed it
    };
    std::vector<std::unique_ptr<Sea>> seas;
    Sea* current = nullptr;  // the sea of the latest update, which the queries read
    // With worker threads: the sea this thread computes for itself when the thread computing
    // the one it needs is kept from running (a busy machine), rather than wait on it. It is
    // never given to a worker, so it is free whenever it is needed.
    std::unique_ptr<Sea> own;
    double latestSeconds = 0.0;  // how long the latest sea took to compute

    // Grids up to kLargestComplexGrid: the spectra of the height and of the displacements
    // packed as dx + i dz, and one inverse complex 2D transform in place (less memory to pass
    // through than a separate output). Larger grids: a half spectrum per field and one inverse
    // real 2D transform, run once per field.
    bool complexTransforms = false;
    RealArray fields[kFieldCount];
    Plan plan;

    // Where the queries read each field: every `stride`-th float from `values[f]`. The complex
    // transforms' outputs are read in place (the real part of the height's, both parts of the
    // packed displacements'), and copied into `fields` only when the whole grids are asked for,
    // which a headless game never does.
    const float* values[kFieldCount] = {};
    int stride = 1;
    bool fieldsCopied = true;

    // What the latest height queries remember.
    int cellX = 0, cellZ = 0;
    float row0 = 0.0f, row1 = 0.0f, rowFraction = 0.0f;

    // Last, so that its threads end before anything they compute into goes.
    std::unique_ptr<WorkerThreads> workers;

    explicit Impl(const OceanSettings& s);
    void build();
    std::unique_ptr<Sea> makeSea() const;
    void addGrids(Sea& sea) const;
    void read(Sea& sea);
    // These touch only `sea` (and the real transforms' `fields`), so a worker can run them.
    void compute(Sea& sea, float t);
    void computeWithComplexTransforms(Sea& sea, bool choppy);
    void computeWithRealTransforms(Sea& sea, bool choppy);
    void computeIfNeeded();
    // Worker threads: the sea that is or will be computed for time t, or none.
    Sea* holding(float t) const;
    // A sea for another time: not the current one, not computing, and none of `keep` times.
    Sea* spare(std::span<const float> keep) const;
    void start(Sea& sea, float t);
    void setWorkerThreads(int count);
    void copyFields();
    void gather(const Sea& from, float* h, float* dx, float* dz) const;
    const float* grid(Field f);
    AxisCell locate(float coordinate) const;
    const float& at(Field f, int x, int z) const {
        return values[f][(static_cast<size_t>(z) * n + x) * stride];
    }
};

// Queries ask for many cells a step: inline.
inline AxisCell OceanSimulation::Impl::locate(float coordinate) const {
    double u = coordinate * cellsPerMetre;
    // Far beyond any playing area (or not a number): answer from the origin rather than overflow.
    if (!(std::abs(u) < 1e15))
        u = 0.0;
    // The floor by way of the integer, which |u| < 1e15 holds exactly (std::floor takes several
    // more steps without SSE4.1). Adding 0 turns the fraction −0 of u = −0 into the +0 that
    // u − floor(u) gives.
    std::int64_t whole = static_cast<std::int64_t>(u);
    if (static_cast<double>(whole) > u)
        --whole;
    // n is a power of two, so masking the two's-complement index wraps negative cells too.
    int lower = static_cast<int>(whole & (n - 1));
    return {lower, (lower + 1) & (n - 1),
            static_cast<float>((u - static_cast<double>(whole)) + 0.0)};
}

OceanSimulation::Impl::Impl(const OceanSettings& s) : settings(corrected(s)) {
    n = settings.gridSize;
    complexTransforms = n <= kLargestComplexGrid;
    bins = n * (n / 2 + 1);
    cellsPerMetre = n / static_cast<double>(settings.tileSize);
    const auto points = static_cast<size_t>(n) * n;
    for (int f = 0; f < kFieldCount; ++f) {
        fields[f].reset(fftwf_alloc_real(points));
        std::fill_n(fields[f].get(), points, 0.0f);
    }
    // FFTW_ESTIMATE picks plans by fixed rules: measured plans are faster at some sizes, but the
    // choice depends on timing and different plans round differently, so two runs could give
    // seas that differ in the last bits. One plan serves every field it transforms (same sizes
    // and alignment). Planning is not thread-safe in FFTW; simulations are built on the main
    // thread.
    build();
    seas.push_back(makeSea());
    Sea& first = *seas.front();
    // Every sea's arrays come from FFTW's allocator, so they share the plan's alignment.
    if (complexTransforms)
        plan.reset(fftwf_plan_dft_2d(n, n, first.spectra[kHeight].get(),
                                     first.spectra[kHeight].get(), FFTW_BACKWARD, FFTW_ESTIMATE));
    else
        plan.reset(fftwf_plan_dft_c2r_2d(n, n, first.spectra[kHeight].get(), fields[kHeight].get(),
                                         FFTW_ESTIMATE));
    assert(plan && "FFTW plans any power-of-two size");
    first.time = 0.0f;
    compute(first, 0.0f);
    read(first);
}

std::unique_ptr<OceanSimulation::Impl::Sea> OceanSimulation::Impl::makeSea() const {
    auto sea = std::make_unique<Sea>();
    sea->phaseCos.assign(static_cast<size_t>(harmonicCount), 1.0f);
    sea->phaseSin.assign(static_cast<size_t>(harmonicCount), 0.0f);
    const auto points = static_cast<size_t>(n) * n;
    if (complexTransforms) {
        sea->coefficientRe = sea->coefficientIm = std::vector<float>(static_cast<size_t>(bins));
        for (Field f : {kHeight, kDisplacementX}) {
            sea->spectra[f].reset(fftwf_alloc_complex(points));
            // A sea without displacement never fills the packed one: it reads as zero.
            std::fill_n(&sea->spectra[f][0][0], 2 * points, 0.0f);
        }
    } else {
        for (auto& spectrum : sea->spectra)
            spectrum.reset(fftwf_alloc_complex(static_cast<size_t>(bins)));
    }
    return sea;
}

void OceanSimulation::Impl::addGrids(Sea& sea) const {
    const auto points = static_cast<size_t>(n) * n;
    for (auto& g : sea.grids)
        g.reset(fftwf_alloc_real(points));
}

// The queries read `sea` from now on.
void OceanSimulation::Impl::read(Sea& sea) {
    current = &sea;
    if (sea.grids[0]) {
        for (int f = 0; f < kFieldCount; ++f)
            values[f] = sea.grids[f].get();
        stride = 1;
        fieldsCopied = true;
        return;
    }
    if (complexTransforms) {
        values[kHeight] = &sea.spectra[kHeight][0][0];
        values[kDisplacementX] = &sea.spectra[kDisplacementX][0][0];
        values[kDisplacementZ] = &sea.spectra[kDisplacementX][0][1];
        stride = 2;
    } else {
        for (int f = 0; f < kFieldCount; ++f)
            values[f] = fields[f].get();
    }
    // The real transforms write the grids themselves.
    fieldsCopied = !complexTransforms;
}

void OceanSimulation::Impl::build() {
    WaveSpectrum spectrum = spectrumFor(settings);
    double dk = 2.0 * kPi / settings.tileSize;
    auto waveNumber = [this](int index) { return index < n / 2 ? index : index - n; };

    // Initial amplitudes for every wave number of the full grid, drawn in a fixed order whatever
    // the wind, so that the wind changes the heights of the waves but not their pattern.
    std::vector<double> h0Re(static_cast<size_t>(n) * n), h0Im(h0Re.size());
    Gaussian gaussian(settings.seed);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            size_t index = static_cast<size_t>(j) * n + i;
            gaussian.pair(h0Re[index], h0Im[index]);
            // The Nyquist rows and columns cannot hold a travelling wave; they stay empty.
            double amplitude = 0.0;
            if (i != n / 2 && j != n / 2) {
                double energy = spectrum.energy(waveNumber(i) * dk, waveNumber(j) * dk);
                // Half the bin's variance here, the other half in its mirror term at -k.
                amplitude = std::sqrt(energy) * dk / 2.0;
            }
            h0Re[index] *= amplitude;
            h0Im[index] *= amplitude;
        }
    }

    double frequencyStep = 2.0 * kPi / kRepeatPeriod;
    int columns = n / 2 + 1;
    harmonic.assign(static_cast<size_t>(bins), 0);
    sumRe.assign(static_cast<size_t>(bins), 0.0f);
    sumIm = crossRe = crossIm = dirX = dirZ = sumRe;
    int highestHarmonic = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < columns; ++i) {
            size_t bin = static_cast<size_t>(j) * columns + i;
            size_t plus = static_cast<size_t>(j) * n + i;
            size_t minus = static_cast<size_t>((n - j) % n) * n + ((n - i) % n);
            double aRe = h0Re[plus], aIm = h0Im[plus];
            double bRe = h0Re[minus], bIm = -h0Im[minus];
            sumRe[bin] = static_cast<float>(aRe + bRe);
            sumIm[bin] = static_cast<float>(aIm + bIm);
            crossRe[bin] = static_cast<float>(aIm - bIm);
            crossIm[bin] = static_cast<float>(bRe - aRe);

            double kx = waveNumber(i) * dk, kz = waveNumber(j) * dk;
            double k = std::hypot(kx, kz);
            if (k > 0.0) {
                double w = std::sqrt(kGravity * k);
                harmonic[bin] = static_cast<int>(w / frequencyStep);
                highestHarmonic = std::max(highestHarmonic, harmonic[bin]);
                dirX[bin] = static_cast<float>(settings.choppyScale * kx / k);
                dirZ[bin] = static_cast<float>(settings.choppyScale * kz / k);
            }
        }
    }
    harmonicCount = highestHarmonic + 1;
}

void OceanSimulation::Impl::compute(Sea& sea, float t) {
    std::vector<float>& phaseCos = sea.phaseCos;
    std::vector<float>& phaseSin = sea.phaseSin;
    double reduced = t - kRepeatPeriod * std::floor(t / kRepeatPeriod);
    double angle = 2.0 * kPi / kRepeatPeriod * reduced;
    // Powers of e^(i angle) by repeated products; in double precision the drift over a few
    // thousand harmonics stays far below what the floats keep.
    double stepRe = std::cos(angle), stepIm = std::sin(angle);
    double re = 1.0, im = 0.0;
    for (size_t h = 0; h < phaseCos.size(); ++h) {
        phaseCos[h] = static_cast<float>(re);
        phaseSin[h] = static_cast<float>(im);
        double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
    }

    if (complexTransforms)
        computeWithComplexTransforms(sea, settings.choppyScale > 0.0f);
    else
        computeWithRealTransforms(sea, settings.choppyScale > 0.0f);
}

namespace {

// The loops that build a spectrum, each over contiguous arrays that cannot overlap, so that the
// compiler makes vector code of them.

// Height coefficients re + i im of `count` bins at the phases of their harmonics.
void heightCoefficients(float* __restrict re, float* __restrict im, const float* __restrict sumRe,
                        const float* __restrict sumIm, const float* __restrict crossRe,
                        const float* __restrict crossIm, const int* __restrict harmonic,
                        const float* __restrict cosines, const float* __restrict sines, int count) {
    for (int b = 0; b < count; ++b) {
        const float c = cosines[harmonic[b]];
        const float s = sines[harmonic[b]];
        re[b] = sumRe[b] * c + crossRe[b] * s;
        im[b] = sumIm[b] * c + crossIm[b] * s;
    }
}

// Bins [from, to) of one row as they are, into `row` (interleaved complex values).
void heightDirect(float* __restrict row, const float* __restrict re, const float* __restrict im,
                  int from, int to) {
    for (int i = from; i < to; ++i) {
        row[2 * i] = re[i];
        row[2 * i + 1] = im[i];
    }
}

// Their conjugates, bin i going to column n − i of `row`, for 0 < i < n.
void heightMirror(float* __restrict row, const float* __restrict re, const float* __restrict im,
                  int n, int from, int to) {
    for (int column = n - to + 1; column <= n - from; ++column) {
        row[2 * column] = re[n - column];
        row[2 * column + 1] = -im[n - column];
    }
}

// Bins [from, to) of one row as they are into `heightRow`, and the packed displacement spectrum
// H (−dirZ + i dirX) of them into `packedRow`.
void bothDirect(float* __restrict heightRow, float* __restrict packedRow,
                const float* __restrict re, const float* __restrict im, const float* __restrict x,
                const float* __restrict z, int from, int to) {
    for (int i = from; i < to; ++i) {
        heightRow[2 * i] = re[i];
        heightRow[2 * i + 1] = im[i];
        packedRow[2 * i] = -z[i] * re[i] - x[i] * im[i];
        packedRow[2 * i + 1] = x[i] * re[i] - z[i] * im[i];
    }
}

// Their mirror images, bin i going to column n − i, for 0 < i < n: the conjugates into
// `heightRow`, conj(H) (dirZ − i dirX) into `packedRow`.
void bothMirror(float* __restrict heightRow, float* __restrict packedRow,
                const float* __restrict re, const float* __restrict im, const float* __restrict x,
                const float* __restrict z, int n, int from, int to) {
    for (int column = n - to + 1; column <= n - from; ++column) {
        const int i = n - column;
        heightRow[2 * column] = re[i];
        heightRow[2 * column + 1] = -im[i];
        packedRow[2 * column] = z[i] * re[i] - x[i] * im[i];
        packedRow[2 * column + 1] = -x[i] * re[i] - z[i] * im[i];
    }
}

}  // namespace

// The displacement coefficients are i × direction × height: crests draw the water in, troughs
// spread it out. Both displacement fields are real, so the inverse complex transform of
// DX + i DZ holds dx in its real part and dz in its imaginary part. With DX = i dirX H and
// DZ = i dirZ H that spectrum is H (−dirZ + i dirX) at a bin k of the half spectrum, and
// conj(H) (dirZ − i dirX) at −k, as is the height's conj(H).
//
// Row by row of the half spectrum: row j's coefficients, which fill the first n/2 + 1 bins of
// row j of both spectra in order, and their mirror images the last n/2 − 1 bins of row −j in
// reverse order, in one pass over the row. The bins of columns 0 and n/2 are their own mirrors'
// mirrors: both rows that reach one give the same value but for the signs of zeros, and it keeps
// the value of the later row in row order (its mirror image when j = −j): recordings depend on the
// sea's exact bits.
void OceanSimulation::Impl::computeWithComplexTransforms(Sea& sea, bool choppy) {
    float* const height = &sea.spectra[kHeight][0][0];
    float* const packed = &sea.spectra[kDisplacementX][0][0];
    const int half = n / 2;
    const int columns = half + 1;
    for (int j = 0; j < n; ++j) {
        const int m = (n - j) & (n - 1);
        const size_t first = static_cast<size_t>(j) * columns;
        // A row's coefficients are made just before they are spread, while they are in cache.
        float* const rowRe = sea.coefficientRe.data() + first;
        float* const rowIm = sea.coefficientIm.data() + first;
        heightCoefficients(rowRe, rowIm, sumRe.data() + first, sumIm.data() + first,
                           crossRe.data() + first, crossIm.data() + first, harmonic.data() + first,
                           sea.phaseCos.data(), sea.phaseSin.data(), columns);
        float* const h = height + static_cast<size_t>(j) * n * 2;
        float* const hm = height + static_cast<size_t>(m) * n * 2;
        const float* const x = dirX.data() + first;
        const float* const z = dirZ.data() + first;
        float* const p = packed + static_cast<size_t>(j) * n * 2;
        float* const pm = packed + static_cast<size_t>(m) * n * 2;
        if (choppy) {
            bothDirect(h, p, rowRe, rowIm, x, z, 0, columns);
            bothMirror(hm, pm, rowRe, rowIm, x, z, n, 1, half);
        } else {
            heightDirect(h, rowRe, rowIm, 0, columns);
            heightMirror(hm, rowRe, rowIm, n, 1, half);
        }
        // Columns 0 and n/2 are their own mirror columns.
        if (j < m)
            continue;
        for (int i : {0, half}) {
            hm[2 * i] = rowRe[i];
            hm[2 * i + 1] = -rowIm[i];
            if (choppy) {
                pm[2 * i] = z[i] * rowRe[i] - x[i] * rowIm[i];
                pm[2 * i + 1] = -x[i] * rowRe[i] - z[i] * rowIm[i];
            }
        }
    }
    // FFTW runs one plan on other arrays of the same alignment from any thread.
    fftwf_execute_dft(plan.get(), sea.spectra[kHeight].get(), sea.spectra[kHeight].get());
    if (choppy)
        fftwf_execute_dft(plan.get(), sea.spectra[kDisplacementX].get(),
                          sea.spectra[kDisplacementX].get());
}

// The three grids out of the complex transforms' outputs, in one pass.
void OceanSimulation::Impl::gather(const Sea& from, float* __restrict h, float* __restrict dx,
                                   float* __restrict dz) const {
    const float* __restrict const height = &from.spectra[kHeight][0][0];
    const float* __restrict const packed = &from.spectra[kDisplacementX][0][0];
    const size_t points = static_cast<size_t>(n) * n;
    for (size_t q = 0; q < points; ++q) {
        h[q] = height[2 * q];
        dx[q] = packed[2 * q];
        dz[q] = packed[2 * q + 1];
    }
}

void OceanSimulation::Impl::copyFields() {
    if (fieldsCopied)
        return;
    gather(*current, fields[kHeight].get(), fields[kDisplacementX].get(),
           fields[kDisplacementZ].get());
    fieldsCopied = true;
}

// A whole grid for drawing, of the latest update.
const float* OceanSimulation::Impl::grid(Field f) {
    computeIfNeeded();
    gridsRead = true;
    if (current->grids[0])
        return current->grids[f].get();
    copyFields();
    return fields[f].get();
}

void OceanSimulation::Impl::computeWithRealTransforms(Sea& sea, bool choppy) {
    fftwf_complex* height = sea.spectra[kHeight].get();
    fftwf_complex* dx = sea.spectra[kDisplacementX].get();
    fftwf_complex* dz = sea.spectra[kDisplacementZ].get();
    for (int b = 0; b < bins; ++b) {
        float c = sea.phaseCos[harmonic[b]];
        float s = sea.phaseSin[harmonic[b]];
        float re = sumRe[b] * c + crossRe[b] * s;
        float im = sumIm[b] * c + crossIm[b] * s;
        height[b][0] = re;
        height[b][1] = im;
        if (choppy) {
            dx[b][0] = -dirX[b] * im;
            dx[b][1] = dirX[b] * re;
            dz[b][0] = -dirZ[b] * im;
            dz[b][1] = dirZ[b] * re;
        }
    }
    int transforms = choppy ? kFieldCount : 1;
    for (int f = 0; f < transforms; ++f)
        fftwf_execute_dft_c2r(plan.get(), sea.spectra[f].get(), fields[f].get());
}

OceanSimulation::OceanSimulation(const OceanSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

OceanSimulation::~OceanSimulation() = default;
OceanSimulation::OceanSimulation(OceanSimulation&&) noexcept = default;
OceanSimulation& OceanSimulation::operator=(OceanSimulation&&) noexcept = default;

void OceanSimulation::update(float time) {
    if (!impl_->settings.enabled)
        return;
    if (!std::isfinite(time)) {
        logLine("Ocean update at time ", time, " skipped: the time is not finite.");
        return;
    }
    Impl& m = *impl_;
    const bool drawn = m.gridsRead;
    m.gridsRead = false;
    m.time = time;
    if (!m.workers) {
        m.computed = false;
        if (drawn)
            m.computeIfNeeded();
        return;
    }
    Impl::Sea* sea = m.holding(time);
    if (sea == m.current)
        return;
    if (!sea) {
        // Not expected: any other sea will do once it is free, and one is soon, since every
        // job started is running or next in its thread's line.
        sea = m.spare({});
        while (!sea) {
            std::this_thread::yield();
            sea = m.spare({});
        }
        m.start(*sea, time);
    }
    m.read(*sea);
    m.computed = false;
}

void OceanSimulation::expectUpdates(double time, double step) {
    Impl& m = *impl_;
    if (!m.workers || !m.settings.enabled || !(step > 0.0))
        return;
    float expected[kMostSeasAhead];
    const int count = std::min(m.workers->count() * kSeasAheadPerThread, kMostSeasAhead);
    double t = time;
    for (int k = 0; k < count; ++k) {
        t += step;
        expected[k] = static_cast<float>(t);
    }
    const std::span<const float> keep(expected, static_cast<size_t>(count));
    for (float e : keep) {
        if (!std::isfinite(e) || m.holding(e))
            continue;
        Impl::Sea* sea = m.spare(keep);
        if (!sea)
            return;
        m.start(*sea, e);
    }
}

void OceanSimulation::Impl::computeIfNeeded() {
    if (computed)
        return;
    computed = true;
    if (workers) {
        // Waiting longer than computing the sea would take gains nothing.
        if (waitUntilRaised(current->done, std::max(latestSeconds, 20e-6))) {
            latestSeconds = current->seconds;
        } else {
            const auto started = std::chrono::steady_clock::now();
            compute(*own, time);
            gather(*own, own->grids[kHeight].get(), own->grids[kDisplacementX].get(),
                   own->grids[kDisplacementZ].get());
            own->time = time;
            read(*own);
            latestSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        computeSeconds += latestSeconds;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    compute(*current, time);
    current->time = time;
    read(*current);
    computeSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

OceanSimulation::Impl::Sea* OceanSimulation::Impl::holding(float t) const {
    for (const auto& sea : seas)
        if (sea->time == t)
            return sea.get();
    return nullptr;
}

OceanSimulation::Impl::Sea* OceanSimulation::Impl::spare(std::span<const float> keep) const {
    for (const auto& sea : seas) {
        if (sea.get() == current || !sea->done.load(std::memory_order_acquire))
            continue;
        if (std::find(keep.begin(), keep.end(), sea->time) == keep.end())
            return sea.get();
    }
    return nullptr;
}

void OceanSimulation::Impl::start(Sea& sea, float t) {
    sea.time = t;
    sea.done.store(false, std::memory_order_relaxed);
    // Two pointers, which std::function keeps without allocating.
    workers->post([this, &sea] {
        const auto started = std::chrono::steady_clock::now();
        compute(sea, sea.time);
        gather(sea, sea.grids[kHeight].get(), sea.grids[kDisplacementX].get(),
               sea.grids[kDisplacementZ].get());
        sea.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        sea.done.store(true, std::memory_order_release);
    });
}

void OceanSimulation::setWorkerThreads(int count) {
    impl_->setWorkerThreads(count);
}

void OceanSimulation::Impl::setWorkerThreads(int count) {
    // The larger grids write the shared grids themselves, so they stay on the calling thread.
    count = complexTransforms ? std::clamp(count, 0, 8) : 0;
    if (count == (workers ? workers->count() : 0))
        return;
    computeIfNeeded();
    workers.reset();  // finishes what was started
    if (own && current == own.get())
        seas.insert(seas.begin(), std::move(own));
    for (auto& sea : seas)
        if (sea.get() == current)
            std::swap(sea, seas.front());
    seas.resize(1);
    own.reset();
    if (count > 0) {
        workers = std::make_unique<WorkerThreads>(count);
        count = workers->count();
        if (count == 0)
            workers.reset();
    }
    Sea& first = *seas.front();
    if (count > 0 && !first.grids[0]) {
        addGrids(first);
        gather(first, first.grids[kHeight].get(), first.grids[kDisplacementX].get(),
               first.grids[kDisplacementZ].get());
    } else if (count == 0) {
        for (auto& g : first.grids)
            g.reset();
    }
    read(first);
    const int ahead = std::min(count * kSeasAheadPerThread, kMostSeasAhead);
    while (static_cast<int>(seas.size()) < ahead + 1) {
        seas.push_back(makeSea());
        addGrids(*seas.back());
    }
    if (count > 0) {
        own = makeSea();
        addGrids(*own);
    }
}

int OceanSimulation::workerThreads() const {
    return impl_->workers ? impl_->workers->count() : 0;
}

double OceanSimulation::computeSeconds() const {
    return impl_->computeSeconds;
}

const OceanSettings& OceanSimulation::settings() const {
    return impl_->settings;
}
bool OceanSimulation::enabled() const {
    return impl_->settings.enabled;
}
void OceanSimulation::setEnabled(bool enabled) {
    impl_->settings.enabled = enabled;
}
bool OceanSimulation::samplingEnabled() const {
    return impl_->settings.sampling;
}
void OceanSimulation::setSamplingEnabled(bool sampling) {
    impl_->settings.sampling = sampling;
}
float OceanSimulation::choppyScale() const {
    return impl_->settings.choppyScale;
}

Vec2 OceanSimulation::wind() const {
    return impl_->settings.windDirection * impl_->settings.windSpeed;
}

float OceanSimulation::cellHeight(float x, float z) {
    Impl& m = *impl_;
    m.computeIfNeeded();
    m.cellX = m.locate(x).lower;
    m.cellZ = m.locate(z).lower;
    return m.at(kHeight, m.cellX, m.cellZ);
}

float OceanSimulation::interpolatedHeight(float x, float z) {
    Impl& m = *impl_;
    m.computeIfNeeded();
    AxisCell cx = m.locate(x);
    AxisCell cz = m.locate(z);
    m.row0 = mix(m.at(kHeight, cx.lower, cz.lower), m.at(kHeight, cx.upper, cz.lower), cx.fraction);
    m.row1 = mix(m.at(kHeight, cx.lower, cz.upper), m.at(kHeight, cx.upper, cz.upper), cx.fraction);
    m.rowFraction = cz.fraction;
    return mix(m.row0, m.row1, m.rowFraction);
}

void OceanSimulation::displacedHeights(std::span<const Vec3> points, bool choppy,
                                       std::span<float> heights) {
    const size_t count = std::min(points.size(), heights.size());
    if (count == 0)
        return;
    Impl& m = *impl_;
    m.computeIfNeeded();
    float row0 = 0.0f, row1 = 0.0f, rowFraction = 0.0f;
    // Another core may have written the grids, and a load of a line it holds waits on that
    // core. In blocks of points, every line the block will read is first asked for, which lets
    // the loads overlap; one point at a time, each height waited on its own displacement.
    constexpr size_t kBlock = 32;
    // Kept field by field: read back whole, a cell written a field at a time would wait for
    // the writes to finish.
    int lowerRows[kBlock], upperRows[kBlock], columns[kBlock];
    float rowFractions[kBlock];
    for (size_t first = 0; first < count; first += kBlock) {
        const size_t last = std::min(count, first + kBlock);
        for (size_t p = first; p < last; ++p) {
            const AxisCell cz = m.locate(points[p].z);
            const int x = m.locate(points[p].x).lower;
            lowerRows[p - first] = cz.lower;
            upperRows[p - first] = cz.upper;
            rowFractions[p - first] = cz.fraction;
            columns[p - first] = x;
            if (choppy)
                __builtin_prefetch(&m.at(kDisplacementX, x, cz.lower));
            __builtin_prefetch(&m.at(kHeight, x, cz.lower));
            __builtin_prefetch(&m.at(kHeight, x, cz.upper));
        }
        for (size_t p = first; p < last; ++p) {
            const int z0 = lowerRows[p - first];
            const int z1 = upperRows[p - first];
            const float c = choppy ? m.at(kDisplacementX, columns[p - first], z0) : 0.0f;
            const AxisCell cx = m.locate(points[p].x - c);
            row0 = mix(m.at(kHeight, cx.lower, z0), m.at(kHeight, cx.upper, z0), cx.fraction);
            row1 = mix(m.at(kHeight, cx.lower, z1), m.at(kHeight, cx.upper, z1), cx.fraction);
            rowFraction = rowFractions[p - first];
            heights[p] = mix(row0, row1, rowFraction);
        }
    }
    m.row0 = row0;
    m.row1 = row1;
    m.rowFraction = rowFraction;
}

float OceanSimulation::choppiness(float x, float z) const {
    impl_->computeIfNeeded();
    const Impl& m = *impl_;
    return m.at(kDisplacementX, m.locate(x).lower, m.locate(z).lower);
}

float OceanSimulation::lastCellChoppiness() const {
    impl_->computeIfNeeded();
    return impl_->at(kDisplacementX, impl_->cellX, impl_->cellZ);
}

float OceanSimulation::lastInterpolatedHeight() const {
    return mix(impl_->row0, impl_->row1, impl_->rowFraction);
}

int OceanSimulation::gridSize() const {
    return impl_->n;
}
float OceanSimulation::tileSize() const {
    return impl_->settings.tileSize;
}
float OceanSimulation::cellSize() const {
    return impl_->settings.tileSize / impl_->n;
}
const float* OceanSimulation::heights() const {
    return impl_->grid(kHeight);
}
const float* OceanSimulation::displacementsX() const {
    return impl_->grid(kDisplacementX);
}
const float* OceanSimulation::displacementsZ() const {
    return impl_->grid(kDisplacementZ);
}
float OceanSimulation::time() const {
    return impl_->time;
}

}  // namespace sw
