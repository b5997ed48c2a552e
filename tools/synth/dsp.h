// Building blocks of the sound synthesiser: seeded noise, filters, envelopes, and the helpers that
// make one-shot clips start and end at silence and make loops join without a seam.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/wav.h"

namespace synth {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Signal = std::vector<float>;

std::size_t samplesFor(double seconds);
double midiToHz(double note);

// Noise from a fixed seed, so every run writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    double uniform();  // 0 … 1
    float white();     // -1 … 1

private:
    std::uint64_t state_;
};

// A second-order filter in the usual audio-cookbook forms. Its settings may change between
// samples for sweeps; the state carries over.
class Biquad {
public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad bandPass(double hz, double q);  // 0 dB at the centre

    void setLowPass(double hz, double q);
    void setHighPass(double hz, double q);
    void setBandPass(double hz, double q);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs `filter` over `loop` as if it repeated forever: a first pass settles the filter on the
// loop's own end, the second pass is kept. The result joins to itself without a seam.
void filterLoop(Signal& loop, Biquad filter);
// Filtered white noise of `n` samples that repeats seamlessly.
Signal loopNoise(std::size_t n, Biquad filter, std::uint64_t seed);

// Adds `part` into `out` from sample `start`, dropping what runs past the end.
void mixAt(Signal& out, std::ptrdiff_t start, const Signal& part, float level = 1.0f);
// Adds `part` into a loop from sample `start`, wrapping what runs past the end to the beginning.
void mixWrapped(Signal& loop, std::ptrdiff_t start, const Signal& part, float level = 1.0f);

// 0 → 1 along half a cosine, for attacks and releases without clicks.
double smoothStep(double x);
// Fades the first `attack` and last `release` seconds, so a one-shot starts and ends at zero.
void fadeEdges(Signal& s, double attack, double release);
void removeDc(Signal& s);
// Scales the loudest sample to `peak` (below 1, so nothing clips).
void normalise(Signal& s, float peak);
// The loudness of the loudest 50 ms, as an RMS level in dB of full scale.
double loudness(const Signal& s);
// Scales `s` to `loudnessDb`, or less if its loudest sample would pass `maxPeak`.
void setLoudness(Signal& s, double loudnessDb, float maxPeak);
// Rounds off the loudest peaks (drive > 0; more drive, more squashing), leaving `s` within ±1.
void saturate(Signal& s, double drive);

// A tone built from harmonics of a running phase; harmonics above `maxHz` (and near the Nyquist
// limit) are left out, so sweeps never alias. The top tenth of the band fades harmonics in and
// out, so a sweep never switches one on with a click. amplitude(k) gives the level of harmonic k.
template <typename Amplitude>
double harmonics(double phase, double hz, double maxHz, Amplitude amplitude) {
    double limit = maxHz < 0.45 * kRate ? maxHz : 0.45 * kRate;
    double sum = 0.0;
    // sin((k + 1) p) = 2 cos(p) sin(k p) - sin((k - 1) p): one sine and one cosine per sample.
    double twoCos = 2 * std::cos(phase), previous = 0.0, current = std::sin(phase);
    for (int k = 1; k * hz < limit; ++k) {
        double room = (limit - k * hz) / (0.1 * limit);
        sum += (room < 1 ? room : 1) * amplitude(k) * current;
        double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

sw::WavData toWav(const Signal& s);

}  // namespace synth
