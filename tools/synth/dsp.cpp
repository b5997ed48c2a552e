/*
 * Generates, filters, mixes and levels float signals at kRate, then turns them into 16-bit
 * samples. Noise and Biquad work one sample at a time and carry state between calls, so the order
 * of calls changes the result. The other functions take whole signals and keep nothing afterwards.
 * Levelling belongs after mixing and fading, and toWav comes last because it rounds and clamps.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // A zero state would stay zero through every shift and xor, giving the same output forever.
    if (state_ == 0)
        state_ = 1;
}

double Noise::uniform() {
    // xorshift64*: small, fast and the same on every machine.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t out = state_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: 0 can occur,
    // 1 cannot.
    return static_cast<double>(out >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::white() {
    return static_cast<float>(2.0 * uniform() - 1.0);
}

Biquad Biquad::lowPass(double hz, double q) {
    Biquad f;
    f.setLowPass(hz, q);
    return f;
}

Biquad Biquad::highPass(double hz, double q) {
    Biquad f;
    f.setHighPass(hz, q);
    return f;
}

Biquad Biquad::bandPass(double hz, double q) {
    Biquad f;
    f.setBandPass(hz, q);
    return f;
}

void Biquad::setLowPass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setHighPass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setBandPass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Dividing by a0 here saves process() a division per sample. The sample history is left alone, so
// a sweep can change settings midway.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; otherwise x1_ would be overwritten before x2_ received it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void filterLoop(Signal& loop, Biquad filter) {
    for (float x : loop)
        filter.process(x);
    for (float& x : loop)
        x = filter.process(x);
}

Signal loopNoise(std::size_t n, Biquad filter, std::uint64_t seed) {
    Noise noise(seed);
    Signal s(n);
    for (float& x : s)
        x = noise.white();
    filterLoop(s, filter);
    return s;
}

void mixAt(Signal& out, std::ptrdiff_t start, const Signal& part, float level) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        // Signed, so a negative start drops the beginning of the part instead of wrapping to a
        // huge index.
        std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(i);
        if (at >= 0 && at < static_cast<std::ptrdiff_t>(out.size()))
            out[static_cast<std::size_t>(at)] += level * part[i];
    }
}

void mixWrapped(Signal& loop, std::ptrdiff_t start, const Signal& part, float level) {
    auto n = static_cast<std::ptrdiff_t>(loop.size());
    if (n == 0)
        return;
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::ptrdiff_t at = (start + static_cast<std::ptrdiff_t>(i)) % n;
        // The remainder keeps the sign of a negative start: with n = 100, -30 stays -30 and
        // becomes 70 here.
        if (at < 0)
            at += n;
        loop[static_cast<std::size_t>(at)] += level * part[i];
    }
}

double smoothStep(double x) {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

void fadeEdges(Signal& s, double attack, double release) {
    double n = static_cast<double>(s.size());
    double a = attack * kRate, r = release * kRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double fromStart = static_cast<double>(i), fromEnd = n - 1 - static_cast<double>(i);
        // Where the two fades overlap in a short signal, their gains multiply. A zero-length fade
        // is skipped, so nothing divides by zero.
        double g = 1.0;
        if (fromStart < a)
            g *= smoothStep(fromStart / a);
        if (fromEnd < r)
            g *= smoothStep(fromEnd / r);
        s[i] = static_cast<float>(s[i] * g);
    }
}

void removeDc(Signal& s) {
    if (s.empty())
        return;
    double sum = 0;
    for (float x : s)
        sum += x;
    auto mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& x : s)
        x -= mean;
}

void normalise(Signal& s, float peak) {
    float loudest = 0;
    for (float x : s)
        loudest = std::max(loudest, std::abs(x));
    if (loudest <= 0)
        return;
    float scale = peak / loudest;
    for (float& x : s)
        x *= scale;
}

double loudness(const Signal& s) {
    const std::size_t window = std::min(samplesFor(0.05), s.size());
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        // Slides the window by dropping the square that has just left it, so the cost doesn't grow
        // with window length. Signals shorter than 50 ms are measured as one window.
        if (i >= window)
            sum -= double(s[i - window]) * s[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    // The mean square is a power, hence 10 rather than 20; silence returns -200 instead of taking
    // the log of zero.
    return loudest > 0 ? 10 * std::log10(loudest) : -200.0;
}

void setLoudness(Signal& s, double loudnessDb, float maxPeak) {
    float loudest = 0;
    for (float x : s)
        loudest = std::max(loudest, std::abs(x));
    if (loudest <= 0)
        return;
    // Raising -20 dB to -14 dB gives 10^(6/20), about 2; the peak limit below may reduce it.
    double scale = std::pow(10.0, (loudnessDb - loudness(s)) / 20);
    scale = std::min(scale, double(maxPeak) / loudest);
    for (float& x : s)
        x = static_cast<float>(x * scale);
}

void saturate(Signal& s, double drive) {
    normalise(s, 1.0f);
    // Dividing by tanh(drive) keeps a full-scale peak at 1 while quieter samples rise: with drive
    // 2, 0.5 becomes about 0.79.
    double top = std::tanh(drive);
    for (float& x : s)
        x = static_cast<float>(std::tanh(drive * x) / top);
}

sw::WavData toWav(const Signal& s) {
    sw::WavData wav{kRate, 1, {}};
    wav.samples.reserve(s.size());
    for (float x : s) {
        long v = std::lround(static_cast<double>(x) * 32767.0);
        // Clamping before the narrowing cast keeps an overshoot from wrapping: 1.2 gives 39320,
        // stored as 32767.
        wav.samples.push_back(static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L)));
    }
    return wav;
}

}  // namespace synth
