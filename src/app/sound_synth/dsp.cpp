/*
 * Does the sample-level maths for the effects and the music. Generators add into a Buffer of
 * doubles at whatever level suits them, and the sum may pass 1 on the way. A last call to finish
 * measures the loudest sample, scales the whole buffer by it and rounds to 16 bits, so loudness is
 * settled in one place.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

uint64_t Rng::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
}

double LowPass::run(double x, double cutoff, double rate) {
    // A positive cutoff gives a weight between 0 and 1, so y closes on x without overshooting.
    double a = 1 - std::exp(-kTau * cutoff / rate);
    y += a * (x - y);
    return y;
}

double pluckEnvelope(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void addPartials(Buffer& b, double rate, const std::vector<Partial>& partials, double attack,
                 double fadeOut) {
    const double length = double(b.size()) / rate;
    for (const Partial& p : partials) {
        if (p.hz >= rate / 2) continue;  // would fold back as noise
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / rate;
            double env = pluckEnvelope(t, attack, p.tau);
            if (fadeOut > 0) env *= std::min(1.0, (length - t) / fadeOut);
            b[i] += std::sin(kTau * p.hz * t) * p.level * env;
        }
    }
}

void mixWrapped(Buffer& dst, const Buffer& src, size_t at, double gain) {
    // The modulo below needs a non-zero size.
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

bf::AudioClip finish(const Buffer& b, int rate, double peak, double fade, const char* name) {
    double top = 0;
    for (double v : b) top = std::max(top, std::fabs(v));
    // Silence has no peak to divide by, so it stays silence.
    const double scale = top > 0 ? peak / top : 0;
    const size_t fadeLen = size_t(fade * rate);
    bf::AudioClip clip;
    clip.name = name;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.samples.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double g = scale;
        if (fadeLen > 0) {
            // Distance to the nearer end: with a 5-sample fade the gains run 0, 0.2, 0.4, 0.6,
            // 0.8.
            size_t edge = std::min(i, b.size() - 1 - i);
            if (edge < fadeLen) g *= double(edge) / double(fadeLen);
        }
        double v = std::clamp(b[i] * g, -1.0, 1.0);
        clip.samples[i] = int16_t(std::lround(v * 32767.0));
    }
    return clip;
}

}  // namespace synth
