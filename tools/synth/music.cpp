#include <cmath>

#include "sounds.h"

namespace synth {

namespace {

double seconds(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// The tune's clock: 120 beats a minute, eight bars of four beats. A beat is a whole number of
// samples, so every note starts on an exact sample and the loop holds exactly 32 beats.
constexpr double kBeat = 0.5;
constexpr int kBars = 8;

std::ptrdiff_t beatSample(double beat) {
    return static_cast<std::ptrdiff_t>(samplesFor(beat * kBeat));
}

// A soft flute-like lead with a late vibrato.
Signal flute(double hz, double length) {
    Signal s(samplesFor(length + 0.1));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double env = smoothStep(t / 0.03) * (t > length ? std::exp(-(t - length) / 0.03) : 1.0);
        phase += kTwoPi * hz *
                 (1.0 + 0.003 * smoothStep((t - 0.15) / 0.2) * std::sin(kTwoPi * 5 * t)) / kRate;
        s[i] = static_cast<float>(
            env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)));
    }
    fadeEdges(s, 0.001, 0.02);
    return s;
}

// A struck wooden bar: quick decay, a knock at four times the pitch.
Signal marimba(double hz) {
    Signal s(samplesFor(0.8));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i), p = kTwoPi * hz * t;
        s[i] = static_cast<float>(std::exp(-t / 0.25) *
                                  (std::sin(p) + 0.2 * std::sin(4 * p) * std::exp(-t / 0.03)));
    }
    fadeEdges(s, 0.002, 0.05);
    return s;
}

// A plucked bass note.
Signal bass(double hz, double length) {
    Signal s(samplesFor(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i), p = kTwoPi * hz * t;
        s[i] = static_cast<float>(std::exp(-t / 0.5) *
                                  (std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p)));
    }
    fadeEdges(s, 0.004, 0.06);
    return s;
}

// A quiet held chord tone.
Signal pad(double hz, double length) {
    Signal s(samplesFor(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double p = kTwoPi * hz * seconds(i);
        s[i] = static_cast<float>(std::sin(p) + 0.12 * std::sin(3 * p));
    }
    fadeEdges(s, 0.3, 0.3);
    return s;
}

}  // namespace

Signal menuTune() {
    // Chords by bar (C, Am, F, G, C, Em, F, G): bass root and triad, as note numbers.
    struct Chord {
        int root;
        int tones[3];
    };
    const Chord chords[kBars] = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
        {48, {60, 64, 67}}, {40, {52, 55, 59}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
    };
    struct Note {
        int midi;
        double beats;
    };
    const Note melody[] = {
        {64, 1},   {67, 1},   {72, 1.5}, {71, 0.5},  // bar 1
        {69, 1},   {67, 1},   {64, 2},               // 2
        {65, 1},   {69, 1},   {72, 1},   {69, 1},    // 3
        {67, 2},   {62, 1},   {65, 1},               // 4
        {64, 1},   {67, 1},   {72, 1},   {76, 1},    // 5
        {74, 1},   {72, 0.5}, {71, 0.5}, {67, 2},    // 6
        {69, 1},   {72, 1},   {65, 1},   {69, 1},    // 7
        {67, 1.5}, {69, 0.5}, {71, 1},   {62, 1},    // 8, leading back to the start
    };

    Signal loop(samplesFor(kBars * 4 * kBeat));
    double beat = 0;
    for (const Note& n : melody) {
        mixWrapped(loop, beatSample(beat), flute(midiToHz(n.midi), n.beats * kBeat * 0.92), 0.35f);
        beat += n.beats;
    }

    const int arpeggio[8] = {0, 1, 2, 1, 3, 2, 1, 2};  // chord tone per eighth; 3 is the octave
    Noise noise(8);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        double start = bar * 4.0;
        mixWrapped(loop, beatSample(start), bass(midiToHz(c.root), 2 * kBeat), 0.4f);
        mixWrapped(loop, beatSample(start + 2), bass(midiToHz(c.root + 7), 2 * kBeat), 0.3f);
        for (int tone : c.tones)
            mixWrapped(loop, beatSample(start), pad(midiToHz(tone), 4 * kBeat + 0.3), 0.05f);
        for (int e = 0; e < 8; ++e) {
            int step = arpeggio[e];
            int midi = (step == 3 ? c.tones[0] + 12 : c.tones[step]) + 12;
            mixWrapped(loop, beatSample(start + 0.5 * e), marimba(midiToHz(midi)),
                       e % 2 ? 0.12f : 0.18f);

            // A soft shaker on every eighth, leaning on the off-beats.
            Signal shake(samplesFor(0.05));
            Biquad high = Biquad::highPass(5000, 0.7);
            for (std::size_t i = 0; i < shake.size(); ++i)
                shake[i] =
                    static_cast<float>(high.process(noise.white()) * std::exp(-seconds(i) / 0.015));
            fadeEdges(shake, 0.001, 0.01);
            mixWrapped(loop, beatSample(start + 0.5 * e), shake, e % 2 ? 0.08f : 0.04f);
        }
        // A gentle low thump on beats one and three.
        for (double b : {0.0, 2.0}) {
            Signal kick(samplesFor(0.3));
            double phase = 0;
            for (std::size_t i = 0; i < kick.size(); ++i) {
                double t = seconds(i);
                phase += kTwoPi * (55 + 40 * std::exp(-t / 0.03)) / kRate;
                kick[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.1));
            }
            fadeEdges(kick, 0.002, 0.03);
            mixWrapped(loop, beatSample(start + b), kick, 0.3f);
        }
    }
    removeDc(loop);
    return loop;
}

// Waves on the open sea: a low rumble under a wash that swells with each breaking wave and a
// hiss of foam at its top. Noise is filtered around the loop, and every swell is placed on the
// loop's circle, so the loop has no seam.
Signal sea() {
    const double length = 12.0;
    std::size_t n = samplesFor(length);
    Signal rumble = loopNoise(n, Biquad::lowPass(350, 0.5), 9);
    Signal wash = loopNoise(n, Biquad::bandPass(1200, 0.5), 10);
    Signal foam = loopNoise(n, Biquad::highPass(2500, 0.7), 11);
    filterLoop(foam, Biquad::lowPass(6000, 0.7));  // foam fizzes; it should not hiss

    struct Wave {
        double peakAt, rise, fall, height;
    };
    const Wave waves[] = {{0.7, 1.8, 2.5, 0.8}, {4.9, 2.0, 2.8, 1.0}, {8.6, 1.6, 2.4, 0.7}};
    Signal s(n);
    for (std::size_t i = 0; i < n; ++i) {
        double t = seconds(i), swell = 0;
        for (const Wave& w : waves) {
            double d = std::remainder(t - w.peakAt, length);  // nearest way round the loop
            if (d < 0 && d > -w.rise)
                swell += w.height * smoothStep(1 + d / w.rise);
            if (d >= 0 && d < w.fall)
                swell += w.height * (1 - smoothStep(d / w.fall));
        }
        double breathing = 1.0 + 0.2 * std::sin(kTwoPi * t / 6.0);  // two slow cycles a loop
        s[i] = static_cast<float>(0.5 * rumble[i] * breathing + wash[i] * (0.15 + 0.85 * swell) +
                                  0.25 * foam[i] * swell * swell);
    }
    removeDc(s);
    return s;
}

}  // namespace synth
