#include <algorithm>
#include <cmath>
#include <vector>

#include "sounds.h"

namespace synth {

namespace {

// One firing rings a few damped resonances of the exhaust and the hull.
struct Resonance {
    double hz, decay, level;
};

// One engine block: `firesPerSecond` is whole, and a multiple of the cylinder pattern's length,
// so a one-second loop holds whole firing cycles.
struct Block {
    int firesPerSecond;
    std::vector<double> cylinders;  // relative strength of successive firings
    double level;
};

struct EngineSound {
    std::vector<Block> blocks;
    std::vector<Resonance> pulse;
    double jitter;                  // random variation of each firing's strength
    double rumbleHz, rumbleLevel;   // low noise of water and hull
    double hissHz, hissLevel;       // high mechanical noise, pulsing with the firings
    std::vector<Resonance> whines;  // steady tones (turbines, gears, the jet): whole hertz
    double toneHz;                  // the final low-pass
    unsigned seed;
};

// Distinct characters from the smallest ship to the largest: a buzzing two-stroke outboard, a
// burbling V8 speedboat, a clattering three-cylinder diesel, a whining water jet, twin diesels
// beating against each other, and a slow heavy diesel.
const EngineSound kEngines[kShipCount] = {
    {{{75, {1.0}, 1.0}},
     {{520, 0.004, 1.0}, {1650, 0.0012, 0.5}, {160, 0.006, 0.6}},
     0.12,
     300,
     0.1,
     3500,
     0.12,
     {},
     6000,
     20},
    {{{56, {1.0, 0.72, 0.9, 0.6, 0.95, 0.7, 0.85, 0.65}, 1.0}},
     {{140, 0.009, 1.0}, {380, 0.004, 0.5}, {900, 0.0015, 0.15}},
     0.08,
     180,
     0.25,
     2500,
     0.05,
     {},
     2500,
     21},
    {{{33, {1.0, 0.85, 0.93}, 1.0}},
     {{95, 0.012, 1.0}, {1900, 0.0008, 0.55}, {3100, 0.0005, 0.25}},
     0.06,
     150,
     0.3,
     4000,
     0.06,
     {},
     5000,
     22},
    {{{110, {1.0, 0.9}, 0.6}},
     {{300, 0.003, 0.7}, {90, 0.006, 0.5}},
     0.05,
     400,
     0.3,
     1500,
     0.25,
     {{1240, 0, 0.12}, {2480, 0, 0.05}, {620, 0, 0.06}},
     7000,
     23},
    {{{40, {1.0, 0.85, 0.95, 0.8}, 1.0}, {42, {1.0, 0.9}, 0.8}},
     {{120, 0.010, 1.0}, {520, 0.003, 0.4}, {1400, 0.001, 0.2}},
     0.06,
     160,
     0.25,
     3000,
     0.05,
     {{760, 0, 0.03}, {1520, 0, 0.015}},
     3500,
     24},
    {{{18, {1.0, 0.9, 0.95, 0.85, 1.0, 0.9}, 1.0}},
     {{55, 0.03, 1.0}, {180, 0.01, 0.6}, {2600, 0.0006, 0.12}},
     0.05,
     90,
     0.4,
     2500,
     0.03,
     {},
     2000,
     25},
};

}  // namespace

Signal engine(int ship) {
    const EngineSound& e = kEngines[ship];
    const std::size_t n = kRate;  // one second
    Noise noise(e.seed);
    Signal s(n);

    double longest = 0;
    for (const Resonance& r : e.pulse)
        longest = std::max(longest, 8 * r.decay);
    for (const Block& b : e.blocks) {
        for (int f = 0; f < b.firesPerSecond; ++f) {
            double at = static_cast<double>(f) * kRate / b.firesPerSecond;  // exact firing time
            auto first = static_cast<std::ptrdiff_t>(std::ceil(at));
            double strength =
                b.level * b.cylinders[f % b.cylinders.size()] * (1.0 + e.jitter * noise.white());
            Signal pulse(samplesFor(longest));
            for (std::size_t i = 0; i < pulse.size(); ++i) {
                double t = (static_cast<double>(first) + static_cast<double>(i) - at) / kRate;
                double v = 0;
                for (const Resonance& r : e.pulse)
                    v += r.level * std::sin(kTwoPi * r.hz * t) * std::exp(-t / r.decay);
                pulse[i] = static_cast<float>(strength * v);
            }
            fadeEdges(pulse, 0.0, longest / 4);  // the ringing is tiny by then; end it softly
            mixWrapped(s, first, pulse);
        }
    }

    Signal rumble = loopNoise(n, Biquad::lowPass(e.rumbleHz, 0.6), e.seed + 100);
    Signal hiss = loopNoise(n, Biquad::highPass(e.hissHz, 0.7), e.seed + 200);
    int beat = e.blocks[0].firesPerSecond;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double pulsing = 0.6 + 0.4 * std::cos(kTwoPi * beat * t);
        double v = e.rumbleLevel * rumble[i] + e.hissLevel * hiss[i] * pulsing;
        for (const Resonance& w : e.whines)
            v += w.level * std::sin(kTwoPi * w.hz * t);
        s[i] += static_cast<float>(v);
    }
    filterLoop(s, Biquad::lowPass(e.toneHz, 0.707));
    removeDc(s);
    return s;
}

}  // namespace synth
