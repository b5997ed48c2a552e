#include <cmath>
#include <vector>

#include "sounds.h"

namespace synth {

namespace {

double seconds(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

// A burst of band-passed noise with an exponential decay: the grit of debris and crackle.
Signal grain(Noise& noise, double hz, double q, double decay, double length) {
    Signal s(samplesFor(length));
    Biquad band = Biquad::bandPass(hz, q);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(band.process(noise.white()) * std::exp(-seconds(i) / decay));
    fadeEdges(s, 0.0005, 0.002);
    return s;
}

// A struck bell or chime: a few partials, the higher ones dying sooner.
Signal bell(double hz, double length, double decay) {
    struct Partial {
        double ratio, level, decayScale;
    };
    const Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.5}, {3.0, 0.15, 0.3}, {4.16, 0.08, 0.15}};
    Signal s(samplesFor(length));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i), v = 0;
        for (const Partial& p : partials)
            if (p.ratio * hz < 0.45 * kRate)
                v += p.level * std::sin(kTwoPi * p.ratio * hz * t) *
                     std::exp(-t / (decay * p.decayScale));
        s[i] = static_cast<float>(v);
    }
    fadeEdges(s, 0.002, 0.02);
    return s;
}

// How loud something passing by sounds: 1 when nearest at `closest`, falling off either side.
double passing(double t, double closest, double spread) {
    double d = (t - closest) / spread;
    return 1.0 / (1.0 + d * d);
}

}  // namespace

Signal buttonClick() {
    Noise noise(1);
    Biquad tick = Biquad::bandPass(3500, 1.5);
    Signal s(samplesFor(0.07));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double body = 0.8 * std::sin(kTwoPi * 1100 * t) * std::exp(-t / 0.010) +
                      0.4 * std::sin(kTwoPi * 2400 * t) * std::exp(-t / 0.004);
        double snap = tick.process(noise.white()) * std::exp(-t / 0.0015);
        s[i] = static_cast<float>(body + 0.6 * snap);
    }
    fadeEdges(s, 0.0008, 0.01);
    return s;
}

// A propeller aeroplane flying over: a buzzing engine that swells, brightens and drops in pitch
// as it passes.
Signal airPlane() {
    const double length = 5.0, closest = 2.6;
    Noise noise(2);
    Biquad air = Biquad::lowPass(400, 0.7);
    Biquad wind = Biquad::lowPass(700, 0.5);
    std::vector<double> level(128);
    for (std::size_t k = 1; k < level.size(); ++k)
        level[k] = 1.0 / std::pow(double(k), 0.9);
    Signal s(samplesFor(length));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double near = passing(t, closest, 1.1);
        double hz = 92.0 * (1.0 - 0.06 * std::tanh((t - closest) / 0.7));
        phase += kTwoPi * hz / kRate;
        double buzz = harmonics(phase, hz, 5000, [&](int k) { return level[std::size_t(k)]; });
        double propeller = 1.0 + 0.3 * std::sin(phase / 2);  // two blades beat at half the firing
        if (i % 16 == 0)
            air.setLowPass(400 + 2600 * near, 0.7);
        double v = air.process(static_cast<float>(buzz * propeller)) * near;
        v += 0.15 * wind.process(noise.white()) * near;
        s[i] = static_cast<float>(v);
    }
    fadeEdges(s, 0.4, 0.6);
    return s;
}

// A ship's horn: two deep reedy tones a fifth apart, bending up into pitch at the start.
Signal horn() {
    const double length = 1.8, release = 1.35;
    Noise noise(3);
    Biquad body = Biquad::lowPass(1800, 0.7);
    Biquad throat = Biquad::bandPass(350, 1.0);
    Biquad breath = Biquad::bandPass(500, 0.8);
    Biquad breathTop = Biquad::lowPass(1500, 0.7);
    Signal s(samplesFor(length));
    double low = 0, high = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double bend =
            (1.0 - 0.04 * std::exp(-t / 0.06)) * (1.0 + 0.002 * std::sin(kTwoPi * 5.5 * t));
        low += kTwoPi * 98.0 * bend / kRate;
        high += kTwoPi * 146.8 * bend / kRate;
        auto reed = [](int k) { return 1.0 / k; };
        double tone = harmonics(low, 98.0, 4000, reed) + 0.8 * harmonics(high, 146.8, 4000, reed);
        double env = smoothStep(t / 0.07) * (t < release ? 1.0 : std::exp(-(t - release) / 0.12));
        auto x = static_cast<float>(tone);
        double v = 0.6 * body.process(x) + 0.5 * throat.process(x) +
                   0.3 * breathTop.process(breath.process(noise.white()));
        s[i] = static_cast<float>(v * env);
    }
    fadeEdges(s, 0.001, 0.05);
    return s;
}

// A wailing siren: two slow rising and falling sweeps.
Signal warningSiren() {
    Signal s(samplesFor(2.6));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double hz = 520 + 560 * (0.5 - 0.5 * std::cos(kTwoPi * t / 1.3));
        phase += kTwoPi * hz / kRate;
        double v = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase) +
                   0.08 * std::sin(4 * phase);
        s[i] = static_cast<float>(v * (1.0 + 0.05 * std::sin(kTwoPi * 9 * t)));
    }
    fadeEdges(s, 0.05, 0.2);
    return s;
}

// Three quick beeps and a long higher one.
Signal hurryUp() {
    struct Beep {
        double start, length, hz;
    };
    const Beep beeps[] = {
        {0.0, 0.11, 988}, {0.16, 0.11, 988}, {0.32, 0.11, 988}, {0.48, 0.45, 1319}};
    Signal s(samplesFor(1.05));
    for (const Beep& b : beeps) {
        Signal tone(samplesFor(b.length));
        for (std::size_t i = 0; i < tone.size(); ++i) {
            double p = kTwoPi * b.hz * seconds(i);
            tone[i] = static_cast<float>(std::sin(p) + 0.23 * std::sin(3 * p) +
                                         0.1 * std::sin(5 * p) + 0.04 * std::sin(7 * p));
        }
        fadeEdges(tone, 0.004, 0.025);
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(b.start)), tone);
    }
    return s;
}

// A helicopter passing: rotor blade slaps over a turbine whine and a low rumble.
Signal helicopter() {
    const double length = 3.6, closest = 1.8;
    Noise noise(4);
    Signal s(samplesFor(length));

    // Blade passes, a little faster coming in than going away.
    double t = 0.02;
    while (t < length) {
        double near = passing(t, closest, 1.0);
        Signal slap(samplesFor(0.12));
        Biquad band = Biquad::bandPass(700, 1.2);
        for (std::size_t i = 0; i < slap.size(); ++i) {
            double u = seconds(i);
            slap[i] = static_cast<float>(std::sin(kTwoPi * 75 * u) * std::exp(-u / 0.03) +
                                         0.8 * band.process(noise.white()) * std::exp(-u / 0.018));
        }
        fadeEdges(slap, 0.001, 0.02);
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(t)), slap, static_cast<float>(near));
        double rate = 12.0 * (1.0 - 0.05 * std::tanh((t - closest) / 0.6));
        t += 1.0 / rate;
    }

    Biquad rumble = Biquad::lowPass(200, 0.6);
    Biquad tail = Biquad::lowPass(900, 0.7);
    double whine = 0, rotor = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double u = seconds(i);
        double near = passing(u, closest, 1.0);
        double shift = 1.0 - 0.05 * std::tanh((u - closest) / 0.6);
        whine += kTwoPi * 1650 * shift / kRate;
        rotor += kTwoPi * 62 * shift / kRate;
        double buzz = tail.process(
            static_cast<float>(harmonics(rotor, 62, 3000, [](int k) { return 1.0 / k; })));
        double v = 0.3 * rumble.process(noise.white()) + 0.04 * std::sin(whine) + 0.08 * buzz;
        s[i] += static_cast<float>(v * near);
    }
    fadeEdges(s, 0.3, 0.5);
    return s;
}

// The hull hitting rock: a dull thud, a crunch and scattering grit.
Signal rockEffect() {
    Noise noise(5);
    Biquad crunch = Biquad::bandPass(900, 0.8);
    Signal s(samplesFor(0.8));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        phase += kTwoPi * (40 + 50 * std::exp(-t / 0.05)) / kRate;
        double v = std::sin(phase) * std::exp(-t / 0.09) +
                   0.6 * crunch.process(noise.white()) * std::exp(-t / 0.12);
        s[i] = static_cast<float>(v);
    }
    for (int g = 0; g < 14; ++g) {
        double u = noise.uniform();
        double at = 0.45 * u * u;  // most grit falls early
        Signal bit = grain(noise, 1200 + 2300 * noise.uniform(), 2.0, 0.004, 0.015);
        float level = static_cast<float>((0.2 + 0.3 * noise.uniform()) * (1.0 - at / 0.5) * 3.0);
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(at)), bit, level);
    }
    saturate(s, 1.5);
    fadeEdges(s, 0.001, 0.05);
    return s;
}

// An explosion: a crack, a roar whose brightness dies away, a deep thump and crackle.
Signal blast() {
    Noise noise(6);
    Biquad roar = Biquad::lowPass(3000, 0.7);
    Biquad rumble = Biquad::lowPass(90, 0.7);
    Signal s(samplesFor(2.0));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        if (i % 16 == 0)
            roar.setLowPass(120 + 3200 * std::exp(-t / 0.18), 0.7);
        phase += kTwoPi * (32 + 23 * std::exp(-t / 0.15)) / kRate;
        double v = 0.9 * noise.white() * std::exp(-t / 0.006);
        v += roar.process(noise.white()) * (1 - std::exp(-t / 0.004)) * std::exp(-t / 0.5);
        v += 1.5 * rumble.process(noise.white()) * std::exp(-t / 0.7);
        v += 0.7 * std::sin(phase) * std::exp(-t / 0.3);
        s[i] = static_cast<float>(v);
    }
    for (int g = 0; g < 25; ++g) {
        double at = 0.05 + 0.85 * noise.uniform();
        Signal bit = grain(noise, 2000 + 2000 * noise.uniform(), 1.5, 0.0015, 0.006);
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(at)), bit,
              static_cast<float>(1.2 * (1.0 - at)));
    }
    saturate(s, 2.0);  // a blast overloads the air; squashing the crack lets the roar through
    fadeEdges(s, 0.001, 0.25);
    return s;
}

// A rising sparkle of bells.
Signal medal() {
    Signal s(samplesFor(1.3));
    const double notes[] = {84, 88, 91, 96};  // C, E, G and the C above
    for (int n = 0; n < 4; ++n)
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(0.07 * n)),
              bell(midiToHz(notes[n]), 1.0, 0.5), n == 3 ? 1.0f : 0.7f);
    Noise noise(7);
    const double sparkle[] = {103, 100, 108};
    for (int n = 0; n < 3; ++n)
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(0.3 + 0.1 * n + 0.05 * noise.uniform())),
              bell(midiToHz(sparkle[n]), 0.4, 0.08), 0.2f);
    fadeEdges(s, 0.001, 0.2);
    return s;
}

// Coins tumbling out of a box: three quick bright chimes rising through a major chord, the last
// one ringing on.
Signal coinBox() {
    Signal s(samplesFor(0.6));
    const double notes[] = {88, 92, 95};  // E, G sharp, B
    for (int n = 0; n < 3; ++n)
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(0.045 * n)),
              bell(midiToHz(notes[n]), n == 2 ? 0.5 : 0.12, n == 2 ? 0.16 : 0.05),
              n == 2 ? 1.0f : 0.75f);
    fadeEdges(s, 0.001, 0.08);
    return s;
}

namespace {

// A brass note: a sawtooth whose brightness follows its loudness, with a late vibrato.
Signal brass(double hz, double length) {
    Signal s(samplesFor(length + 0.12));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds(i);
        double env = smoothStep(t / 0.03) * (0.8 + 0.2 * std::exp(-t / 0.08));
        if (t > length)
            env *= std::exp(-(t - length) / 0.03);
        double vibrato = 1.0 + 0.004 * smoothStep((t - 0.2) / 0.2) * std::sin(kTwoPi * 5 * t);
        phase += kTwoPi * hz * vibrato / kRate;
        double bright = 600 + 2800 * env;
        double v =
            harmonics(phase, hz, 6000, [&](int k) { return std::exp(-k * hz / bright) / k; });
        s[i] = static_cast<float>(v * env);
    }
    fadeEdges(s, 0.001, 0.02);
    return s;
}

}  // namespace

// A short fanfare rising to a held major chord.
Signal levelComplete() {
    struct Note {
        double start, length, midi;
        float level;
    };
    const Note notes[] = {
        {0.00, 0.14, 67, 0.8f}, {0.15, 0.14, 72, 0.8f}, {0.30, 0.14, 76, 0.8f},
        {0.45, 0.40, 79, 0.9f}, {0.90, 0.14, 76, 0.8f}, {1.05, 1.40, 84, 0.9f},
        {1.05, 1.40, 72, 0.5f}, {1.05, 1.40, 76, 0.5f}, {1.05, 1.40, 79, 0.5f},
        {1.05, 1.40, 48, 0.6f},
    };
    Signal s(samplesFor(2.9));
    for (const Note& n : notes)
        mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(n.start)),
              brass(midiToHz(n.midi), n.length), n.level);
    Signal drum(samplesFor(1.0));
    for (std::size_t i = 0; i < drum.size(); ++i) {
        double t = seconds(i);
        drum[i] = static_cast<float>(std::sin(kTwoPi * 98 * t) * std::exp(-t / 0.25));
    }
    fadeEdges(drum, 0.002, 0.05);
    mixAt(s, static_cast<std::ptrdiff_t>(samplesFor(1.05)), drum, 0.8f);
    fadeEdges(s, 0.001, 0.3);
    return s;
}

}  // namespace synth
