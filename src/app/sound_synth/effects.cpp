// Impacts, the explosion and the interface clicks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp.h"
#include "sounds.h"

namespace synth {

namespace {

constexpr double kRate = kEffectsRate;
constexpr double kPeak = 0.89;  // about -1 dBFS

Buffer silence(double seconds) { return Buffer(size_t(seconds * kRate), 0.0); }
double timeAt(size_t i) { return double(i) / kRate; }

// Short bursts of filtered noise scattered over [from, to) with falling
// density: grit, splinters or shards depending on the band.
struct Grains {
    int count;
    // Times are in seconds; `band` is the middle of the range of high-pass cutoffs in Hz, `tau`
    // the decay of a single grain.
    double from, to, band, tau, level;
};
void addGrains(Buffer& b, Rng& rng, const Grains& g) {
    for (int n = 0; n < g.count; ++n) {
        double u = rng.uniform();
        // Squaring pulls u = 0.5 down to a quarter of the range. The same u lowers the level
        // below, so late grains are also the quieter ones.
        double start = g.from + (g.to - g.from) * u * u;  // bunched towards the start
        double amp = g.level * (0.4 + 0.6 * rng.uniform()) * (1 - 0.7 * u);
        double cutoff = g.band * (0.6 + 0.8 * rng.uniform());
        // A new filter for each grain, so that no state carries over from the one before.
        HighPass hp;
        size_t s0 = size_t(start * kRate);
        // After six time constants a grain is down to about 0.25 %, quiet enough to cut without a
        // fade.
        size_t len = size_t(g.tau * 6 * kRate);
        for (size_t i = 0; i < len && s0 + i < b.size(); ++i)
            b[s0 + i] += hp.run(rng.bipolar(), cutoff, kRate) * amp * expDecay(timeAt(i), g.tau);
    }
}

// A damped sine whose pitch falls exponentially from f0 to f1.
struct Thump {
    double f0, f1, glide, tau, level;
};
void addThump(Buffer& b, const Thump& th) {
    // The phase is summed step by step because the pitch moves; sin(kTau * f * t) with a changing
    // f would sound at the wrong pitch.
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeAt(i);
        // With f0 150, f1 55 and glide 0.03 the pitch is about 90 Hz after 0.03 s.
        double f = th.f1 + (th.f0 - th.f1) * std::exp(-t / th.glide);
        phase += kTau * f / kRate;
        b[i] += std::sin(phase) * th.level * pluckEnvelope(t, 0.002, th.tau);
    }
}

// Band-limited noise with a sharp attack.
struct Burst {
    double lowCut, highCut, tau, level;
};
void addNoiseBurst(Buffer& b, Rng& rng, const Burst& burst) {
    HighPass hp;
    LowPass lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = timeAt(i);
        double env = pluckEnvelope(t, 0.001, burst.tau);
        // The time test is needed because the envelope also starts at 0. Stopping here saves work
        // and also ends the draws from `rng`, so it affects the noise that follows.
        if (env < 1e-5 && t > 0.01) break;
        b[i] += lp.run(hp.run(rng.bipolar(), burst.lowCut, kRate), burst.highCut, kRate) * env *
                burst.level;
    }
}

// A blip for the interface: a sine gliding from f0 to f1 with a soft octave.
void addBlip(Buffer& b, double at, double length, double f0, double f1, double level) {
    double phase = 0;
    size_t s0 = size_t(at * kRate);
    size_t len = size_t(length * kRate);
    for (size_t i = 0; i < len && s0 + i < b.size(); ++i) {
        double t = timeAt(i);
        // Linear glide: f0 at the start, f1 at `length`.
        double f = f0 + (f1 - f0) * t / length;
        phase += kTau * f / kRate;
        // Rises in 3 ms and falls as a square, a quarter left at half time and zero at `length`,
        // so the blip ends without a click.
        double env = std::min(1.0, t / 0.003) * std::pow(1 - t / length, 2.0);
        b[s0 + i] += (std::sin(phase) + 0.25 * std::sin(2 * phase)) * env * level;
    }
}

// A block being struck, as a recipe of the pieces above.
struct Impact {
    const char* name;
    double length;
    uint64_t seed;
    std::vector<Thump> thumps;
    std::vector<Partial> modes;
    std::vector<Burst> bursts;
    Grains grains;
};

// Bursts and grains draw from one generator in this order, so changing a burst's decay or adding
// one also moves the grains after it. Thumps and modes draw nothing.
bf::AudioClip render(const Impact& impact) {
    Buffer b = silence(impact.length);
    Rng rng(impact.seed);
    for (const Thump& t : impact.thumps) addThump(b, t);
    addPartials(b, kRate, impact.modes, 0.0008);
    for (const Burst& burst : impact.bursts) addNoiseBurst(b, rng, burst);
    addGrains(b, rng, impact.grains);
    return finish(b, kEffectsRate, kPeak, 0.005, impact.name);
}

}  // namespace

// The values follow the field order of Impact. Stone has no ringing modes: a falling thump, two
// noise bands and coarse grit.
bf::AudioClip blockHitStone() {
    return render({"block_hit_stone",
                   0.55,
                   0x5701,
                   {{150, 55, 0.03, 0.07, 1.0}},
                   {},
                   {{900, 4000, 0.012, 0.9}, {80, 700, 0.05, 0.5}},
                   {40, 0.01, 0.4, 1800, 0.003, 0.35}});
}

// The higher a mode, the faster it dies, from 90 ms down to 15 ms, so the knock darkens as it
// fades.
bf::AudioClip blockHitWood() {
    return render({"block_hit_wood",
                   0.45,
                   0x3d0d,
                   {},
                   {{185, 0.9, 0.09},
                    {410, 0.6, 0.06},
                    {730, 0.4, 0.04},
                    {1160, 0.25, 0.025},
                    {1690, 0.15, 0.015}},
                   {{400, 3000, 0.008, 0.6}},
                   {12, 0.02, 0.25, 900, 0.004, 0.2}});
}

// The modes ring far longer than wood's, and the shards start anywhere up to 0.75 s, inside the
// 0.9 s buffer.
bf::AudioClip blockHitGlass() {
    return render({"block_hit_glass",
                   0.9,
                   0x61a5,
                   {},
                   {{2130, 0.5, 0.35},
                    {3390, 0.4, 0.25},
                    {4870, 0.3, 0.18},
                    {6290, 0.2, 0.12},
                    {7740, 0.12, 0.08}},
                   {{3000, 12000, 0.01, 0.7}},
                   {90, 0.01, 0.75, 5000, 0.0025, 0.45}});
}

bf::AudioClip explosion() {
    Buffer b = silence(2.8);
    Rng rng(0xb00b);
    // The blast: noise whose bright edge closes fast.
    {
        LowPass lp1, lp2;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = timeAt(i);
            // Falls from 6180 Hz at the start to about 2390 Hz after 0.12 s and settles at 180 Hz.
            double cutoff = 180 + 6000 * std::exp(-t / 0.12);
            double n = lp2.run(lp1.run(rng.bipolar(), cutoff, kRate), cutoff, kRate);
            b[i] += n * 1.4 * pluckEnvelope(t, 0.004, 0.3);
        }
    }
    // The rumble: brown noise, low and long.
    {
        LowPass lp;
        double brown = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = timeAt(i);
            // The factor 0.998 leaks the running sum away; without it the walk could drift without
            // limit, with it the value stays within 30.
            brown = brown * 0.998 + rng.bipolar() * 0.06;
            b[i] += lp.run(brown, 160, kRate) * 1.6 * pluckEnvelope(t, 0.03, 0.7);
        }
    }
    addThump(b, {70, 28, 0.15, 0.3, 0.9});
    addGrains(b, rng, {160, 0.08, 2.0, 1500, 0.004, 0.25});
    // Saturation gives the front its punch; the high-pass takes out the drift
    // of the brown noise.
    HighPass dcBlock;
    for (double& v : b) v = dcBlock.run(std::tanh(v * 1.2), 20, kRate);
    return finish(b, kEffectsRate, kPeak, 0.01, "explosion");
}

// The second blip starts as the first ends and sits higher; it is over at 0.085 s, just inside the
// buffer.
bf::AudioClip okClick() {
    Buffer b = silence(0.09);
    addBlip(b, 0.0, 0.03, 880, 920, 0.8);
    addBlip(b, 0.03, 0.055, 1320, 1400, 0.9);
    return finish(b, kEffectsRate, 0.7, 0.002, "ok_click");
}

// Same timing as okClick, but both blips glide down and the second is lower.
bf::AudioClip closeClick() {
    Buffer b = silence(0.09);
    addBlip(b, 0.0, 0.03, 990, 940, 0.8);
    addBlip(b, 0.03, 0.055, 620, 540, 0.9);
    return finish(b, kEffectsRate, 0.7, 0.002, "close_click");
}

}  // namespace synth
