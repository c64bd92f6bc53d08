#pragma once
// Building blocks of the synthesiser. Everything is deterministic: the noise
// comes from a seeded generator of our own, so a run writes the same bytes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace synth {

constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<double>;

// xorshift64*: the same numbers on every platform and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 1) {}
    uint64_t next();
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bipolar() { return uniform() * 2 - 1; }                                  // [-1, 1)

private:
    uint64_t s_;
};

// One-pole filters; `cutoff` in Hz.
struct LowPass {
    double y = 0;
    double run(double x, double cutoff, double rate);
};
struct HighPass {
    LowPass low;
    double run(double x, double cutoff, double rate) { return x - low.run(x, cutoff, rate); }
};

inline double expDecay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// Linear rise over `attack` seconds, then exponential fall.
double pluckEnvelope(double t, double attack, double tau);
// Frequency of a MIDI note number.
double noteHz(int midi);

// Sines with their own decays, each rising over `attack` seconds: struck
// bodies and plucked strings. The last `fadeOut` seconds of `b` fade to zero.
struct Partial {
    double hz, level, tau;
};
void addPartials(Buffer& b, double rate, const std::vector<Partial>& partials, double attack,
                 double fadeOut = 0);

// Adds `src` into `dst` from sample `at`, wrapping around the end (for loops).
void mixWrapped(Buffer& dst, const Buffer& src, size_t at, double gain);
// Scales to the peak level, fades the ends by `fade` seconds (0: none) and
// rounds to 16 bits.
bf::AudioClip finish(const Buffer& b, int rate, double peak, double fade, const char* name);

}  // namespace synth
