// The background loop: eight bars in A minor at 120 beats a minute. Every
// note is rendered on its own and added with wrap-around, so the tails of the
// last bar ring into the first and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp.h"
#include "sounds.h"

namespace synth {

namespace {

constexpr double kRate = kMusicRate;
constexpr double kBeat = 0.5;  // seconds
constexpr int kBars = 8;
constexpr double kBar = 4 * kBeat;

struct Chord {
    int bass;      // MIDI note
    int tones[3];  // the pad's voicing
};
// Am F C G Am F Dm E
constexpr Chord kChords[kBars] = {
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {53, 57, 60}}, {38, {53, 57, 62}}, {40, {52, 56, 59}},
};

size_t sampleAt(double seconds) { return size_t(std::lround(seconds * kRate)); }

// Two slightly detuned saw-like voices through a soft low-pass.
Buffer padNote(int midi, double hold) {
    const double release = 0.6, attack = 0.3;
    Buffer b(sampleAt(hold + release), 0.0);
    LowPass lp;
    for (double detune : {-0.004, 0.004}) {
        double f = noteHz(midi) * (1 + detune);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            double v = 0;
            for (int n = 1; n <= 6; ++n) v += std::sin(kTau * f * n * t) / n;
            double env = std::min(1.0, t / attack);
            if (t > hold) env *= std::max(0.0, 1 - (t - hold) / release);
            b[i] += v * env * 0.5;
        }
    }
    for (double& v : b) v = lp.run(v, 1100, kRate);
    return b;
}

Buffer bassNote(int midi) {
    Buffer b(sampleAt(0.6), 0.0);
    double f = noteHz(midi);
    addPartials(b, kRate, {{f, 1, 0.3}, {2 * f, 0.3, 0.3}, {3 * f, 0.1, 0.3}}, 0.005, 0.05);
    return b;
}

// A plucked note: harmonics that die faster the higher they are.
Buffer pluckNote(int midi) {
    Buffer b(sampleAt(0.7), 0.0);
    double f = noteHz(midi);
    std::vector<Partial> partials;
    for (int n = 1; n <= 5; ++n) partials.push_back({f * n, 1 / std::pow(n, 1.5), 0.3 / n});
    addPartials(b, kRate, partials, 0.002, 0.05);
    return b;
}

Buffer kick() {
    Buffer b(sampleAt(0.4), 0.0);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        phase += kTau * (45 + 75 * std::exp(-t / 0.04)) / kRate;
        b[i] = std::sin(phase) * pluckEnvelope(t, 0.002, 0.15);
    }
    return b;
}

Buffer snare(Rng& rng) {
    Buffer b(sampleAt(0.3), 0.0);
    HighPass hp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = hp.run(rng.bipolar(), 1500, kRate) * pluckEnvelope(t, 0.001, 0.08) +
               0.5 * std::sin(kTau * 190 * t) * pluckEnvelope(t, 0.001, 0.04);
    }
    return b;
}

Buffer hat(Rng& rng) {
    Buffer b(sampleAt(0.08), 0.0);
    HighPass hp1, hp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        b[i] = hp2.run(hp1.run(rng.bipolar(), 5000, kRate), 5000, kRate) *
               pluckEnvelope(t, 0.0005, 0.012);
    }
    return b;
}

}  // namespace

bf::AudioClip backgroundMusic() {
    Buffer mix(sampleAt(kBars * kBar), 0.0);
    Rng rng(0x7a11);
    constexpr int kArp[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
    const Buffer kickHit = kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const double t0 = bar * kBar;
        for (int tone : c.tones) mixWrapped(mix, padNote(tone, kBar), sampleAt(t0), 0.11);
        for (double beat : {0.0, 1.5, 2.0, 3.0})
            mixWrapped(mix, bassNote(c.bass), sampleAt(t0 + beat * kBeat), 0.45);
        const int arpTones[4] = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12,
                                 c.tones[0] + 24};
        for (int step = 0; step < 16; ++step) {
            double accent = step % 4 == 0 ? 1.0 : 0.7;
            mixWrapped(mix, pluckNote(arpTones[kArp[step]]), sampleAt(t0 + step * kBeat / 4),
                       0.16 * accent);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const size_t at = sampleAt(t0 + beat * kBeat);
            if (beat % 2 == 0)
                mixWrapped(mix, kickHit, at, 0.7);
            else
                mixWrapped(mix, snare(rng), at, 0.3);
            mixWrapped(mix, hat(rng), at, 0.06);
            mixWrapped(mix, hat(rng), sampleAt(t0 + (beat + 0.5) * kBeat), 0.1);
        }
    }
    for (double& v : mix) v = std::tanh(v * 1.3);
    return finish(mix, kMusicRate, 0.8, 0, "background_music");
}

}  // namespace synth
