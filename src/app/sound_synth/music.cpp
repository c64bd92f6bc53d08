// The background music: three tracks of over a minute, each with its own key,
// tempo and instruments. A note is rendered once per instrument, pitch and
// length and added wherever the score puts it.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "dsp.h"
#include "sounds.h"

namespace synth {

namespace {

constexpr double kTrackRate = kMusicRate;

// Rounds to the nearest sample. The result is unsigned, so `seconds` must not be negative.
size_t sampleAt(double seconds) { return size_t(std::lround(seconds * kTrackRate)); }

// ---- instruments ------------------------------------------------------------

// Two slightly detuned saw-like voices through a soft low-pass.
Buffer padNote(int midi, double hold, double attack, double release, double cutoff) {
    Buffer b(sampleAt(hold + release), 0.0);
    for (double detune : {-0.004, 0.004}) {
        // The two voices beat against each other: for note 57 they lie at 219.12 and 220.88 Hz,
        // about 1.8 beats a second.
        double f = noteHz(midi) * (1 + detune);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kTrackRate;
            double v = 0;
            // The first five harmonics at 1/n, the start of a saw wave's series.
            for (int n = 1; n <= 5; ++n) v += std::sin(kTau * f * n * t) / n;
            double env = std::min(1.0, t / attack);
            // The release multiplies the attack instead of replacing it, so a note held for less
            // than `attack` fades from the level it had reached, without a jump.
            if (t > hold) env *= std::max(0.0, 1 - (t - hold) / release);
            b[i] += v * env * 0.5;
        }
    }
    LowPass lp;
    for (double& v : b) v = lp.run(v, cutoff, kTrackRate);
    return b;
}

Buffer bassNote(int midi, double length) {
    Buffer b(sampleAt(length), 0.0);
    double f = noteHz(midi);
    // The 0.05 s fade matters for short notes: at 0.25 s the fundamental is still at about half
    // its level and would click if cut.
    addPartials(b, kTrackRate, {{f, 1, 0.35}, {2 * f, 0.3, 0.25}, {3 * f, 0.1, 0.15}}, 0.005, 0.05);
    return b;
}

// Harmonics that die faster the higher they are.
Buffer pluckNote(int midi, double tau) {
    // After 2.5 time constants about 8 % of the fundamental is left, which the fade below takes to
    // zero.
    Buffer b(sampleAt(tau * 2.5), 0.0);
    double f = noteHz(midi);
    std::vector<Partial> partials;
    // The second harmonic starts at about 0.35 of the first and dies twice as fast.
    for (int n = 1; n <= 5; ++n) partials.push_back({f * n, 1 / std::pow(n, 1.5), tau / n});
    addPartials(b, kTrackRate, partials, 0.002, 0.05);
    return b;
}

// Inharmonic partials with long decays: a small bell.
Buffer bellNote(int midi) {
    Buffer b(sampleAt(3.0), 0.0);
    double f = noteHz(midi);
    // The ratios 2.76, 5.4 and 8.93 are not whole numbers, which gives the metallic colour. Only
    // the fundamental lasts near the 3 s end, where the fade closes it.
    addPartials(b, kTrackRate,
                {{f, 1, 1.1}, {2.76 * f, 0.45, 0.5}, {5.4 * f, 0.25, 0.25}, {8.93 * f, 0.1, 0.12}},
                0.003, 0.2);
    return b;
}

// Odd harmonics with a slow vibrato: a soft square lead.
Buffer leadNote(int midi, double hold) {
    const double release = 0.15;
    Buffer b(sampleAt(hold + release), 0.0);
    double f = noteHz(midi), phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kTrackRate;
        // The pitch swings by 0.4 % at 5.2 Hz, and the depth grows over the first 0.3 s so the
        // note starts steady.
        double vib = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3);
        phase += kTau * f * vib / kTrackRate;
        // All three sines use multiples of one phase, so they follow the vibrato together. The
        // weights are below a true square's 1/3 and 1/5.
        double v = std::sin(phase) + std::sin(3 * phase) / 5 + std::sin(5 * phase) / 12;
        double env = std::min(1.0, t / 0.02);
        if (t > hold) env *= std::max(0.0, 1 - (t - hold) / release);
        b[i] = v * env;
    }
    LowPass lp;
    for (double& v : b) v = lp.run(v, 2400, kTrackRate);
    return b;
}

Buffer kick() {
    Buffer b(sampleAt(0.4), 0.0);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kTrackRate;
        // Drops from 120 Hz to 45 Hz; after 0.04 s it is near 73 Hz.
        phase += kTau * (45 + 75 * std::exp(-t / 0.04)) / kTrackRate;
        b[i] = std::sin(phase) * pluckEnvelope(t, 0.002, 0.15);
    }
    return b;
}

Buffer snare(uint64_t seed) {
    Rng rng(seed);
    Buffer b(sampleAt(0.3), 0.0);
    HighPass hp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kTrackRate;
        // Noise above about 1500 Hz for the wires and a 190 Hz tone for the drum, which dies twice
        // as fast.
        b[i] = hp.run(rng.bipolar(), 1500, kTrackRate) * pluckEnvelope(t, 0.001, 0.08) +
               0.5 * std::sin(kTau * 190 * t) * pluckEnvelope(t, 0.001, 0.04);
    }
    return b;
}

Buffer hat(uint64_t seed, double tau) {
    Rng rng(seed);
    // Seven time constants bring the level below 0.1 %, so the hit needs no fade at its end.
    Buffer b(sampleAt(tau * 7), 0.0);
    HighPass hp1, hp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kTrackRate;
        b[i] = hp2.run(hp1.run(rng.bipolar(), 5000, kTrackRate), 5000, kTrackRate) *
               pluckEnvelope(t, 0.0005, tau);
    }
    return b;
}

// ---- scores -----------------------------------------------------------------

enum Voice { kPad, kBass, kPluck, kBell, kLead };

// A track being written: time in beats, notes rendered once each.
class Track {
public:
    // Counts four beats to a bar. The tail leaves room for the last notes to ring: 34 bars at 120
    // with 4 s give 68 + 4 = 72 s.
    Track(double bpm, int bars, double tailSeconds)
        : beat_(60.0 / bpm), mix_(sampleAt(bars * 4 * beat_ + tailSeconds), 0.0) {}

    double beat() const { return beat_; }

    // A pitched note at `at` beats, `beats` long where the voice holds.
    void note(Voice v, int midi, double at, double beats, double gain) {
        // The cache key below holds this length in whole milliseconds, so notes of equal length
        // share one buffer: 4 beats at 120 become 2000.
        const double hold = beats * beat_;
        // The pad's settings may change along the track; they are part of the note.
        auto key = std::make_tuple(int(v), midi, long(std::lround(hold * 1000)),
                                   v == kPad ? long(std::lround(padRelease * 1000)) : 0L);
        auto it = notes_.find(key);
        // Renders on the first request only; later ones just mix the stored buffer at their own
        // time and gain.
        if (it == notes_.end()) it = notes_.emplace(key, render(v, midi, hold)).first;
        add(it->second, at, gain);
    }
    // An unpitched sound, already rendered.
    void add(const Buffer& sound, double at, double gain) {
        // Whatever runs past the end of the mix is dropped; the buffer does not grow.
        const size_t from = sampleAt(at * beat_);
        for (size_t i = 0; i < sound.size() && from + i < mix_.size(); ++i)
            mix_[from + i] += sound[i] * gain;
    }

    // Ends the track where its last note has died away, so the next one follows at once.
    bf::AudioClip finish(const char* name, double drive) {
        // The tanh rounds off the peaks where many notes meet, and a larger `drive` does so
        // harder. It changes the mix in place, so finish is called once, after the last note.
        double top = 0;
        for (double& v : mix_) {
            v = std::tanh(v * drive);
            top = std::max(top, std::fabs(v));
        }
        // Steps back over the tail below 1/10000 of the peak. In an all-silent mix the peak is 0,
        // the test fails at once and the length stays.
        size_t end = mix_.size();
        while (end > 0 && std::fabs(mix_[end - 1]) < top * 1e-4) --end;
        // Puts back up to 0.05 s, so that the 0.02 s fade at the end falls on near-silence and not
        // on the last audible sound.
        mix_.resize(std::min(mix_.size(), end + sampleAt(0.05)));
        // The qualifier is needed: inside the class, plain finish would find this member.
        return synth::finish(mix_, kMusicRate, 0.8, 0.02, name);
    }

    // The pad's attack and release, and its brightness.
    double padAttack = 0.3, padRelease = 0.6, padCutoff = 1100;
    // Like padAttack and padCutoff, this is not in the cache key, so set it before the first note
    // that uses it. Pitches already rendered would keep the old sound.
    double pluckTau = 0.3;

private:
    Buffer render(Voice v, int midi, double hold) const {
        switch (v) {
            case kPad:
                return padNote(midi, hold, padAttack, padRelease, padCutoff);
            case kBass:
                // Keeps quick notes audible: half a beat at 132 is 0.227 s and is stretched to
                // 0.25 s.
                return bassNote(midi, std::max(hold, 0.25));
            case kPluck:
                // Plucks and bells ring for a time of their own; `hold` does not change their
                // sound.
                return pluckNote(midi, pluckTau);
            case kBell:
                return bellNote(midi);
            case kLead:
                return leadNote(midi, hold);
        }
        return {};
    }

    // Must stay declared before mix_, whose initial size is computed from it.
    double beat_;
    Buffer mix_;
    std::map<std::tuple<int, int, long, long>, Buffer> notes_;
};

// A bar's harmony. The tracks also derive their plucks from the tones, moved up by octaves.
struct Chord {
    int bass;      // MIDI note
    int tones[3];  // the pad's voicing
};

struct Note {
    double at, beats;  // within its bar
    int midi;
};

// ---- one: A minor at 120, intro, groove, melody, break, melody, ending --------

bf::AudioClip trackOne() {
    // Am F C G Am F Dm E
    constexpr Chord chords[8] = {
        {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {53, 57, 60}}, {38, {53, 57, 62}}, {40, {52, 56, 59}},
    };
    // One entry per chord, so both repeat every eight bars; the lead enters at bars 12 and 24,
    // which means on entry 4 and entry 0.
    const std::vector<Note> melody[8] = {
        {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 71}},
        {{0, 1.5, 72}, {1.5, 0.5, 69}, {2, 2, 65}},
        {{0, 1, 67}, {1, 1, 72}, {2, 1.5, 76}, {3.5, 0.5, 74}},
        {{0, 2, 74}, {2, 1, 71}, {3, 1, 67}},
        {{0, 1, 76}, {1, 1, 81}, {2, 0.5, 79}, {2.5, 0.5, 77}, {3, 1, 76}},
        {{0, 1.5, 77}, {1.5, 0.5, 76}, {2, 2, 72}},
        {{0, 1, 74}, {1, 1, 77}, {2, 1, 81}, {3, 1, 79}},
        {{0, 1, 76}, {1, 1, 74}, {2, 2, 80}},
    };
    // Sixteenth-note steps, as indices into the bar's `arp`.
    constexpr int kArp[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
    constexpr int kBars = 34;
    Track t(120, kBars, 4);
    const Buffer kickHit = kick(), snareHit = snare(0x7a11), hatHit = hat(0x7a12, 0.012);
    // The last two bars are left for the ending.
    for (int bar = 0; bar < kBars - 2; ++bar) {
        const Chord& c = chords[bar % 8];
        const double b0 = bar * 4.0;
        // Counted from 0: intro 0-3, groove 4-11, melody 12-19, break 20-23, melody again 24-31.
        const bool intro = bar < 4, pause = bar >= 20 && bar < 24;
        const bool drums = !intro && !pause, lead = (bar >= 12 && bar < 20) || bar >= 24;
        for (int tone : c.tones) t.note(kPad, tone, b0, 4, intro ? 0.09 : 0.11);
        if (!intro)
            for (double beat :
                 pause ? std::vector<double>{0.0, 2.0} : std::vector<double>{0.0, 1.5, 2.0, 3.0})
                t.note(kBass, c.bass, b0 + beat, 1, 0.45);
        // The chord an octave up plus its lowest tone two octaves up: 57, 60, 64 give 69, 72, 76,
        // 81.
        const int arp[4] = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[0] + 24};
        // The first of every four steps is accented, and all the plucks step back to 70 % while
        // the lead plays.
        if (!pause)
            for (int step = 0; step < 16; ++step)
                t.note(kPluck, arp[kArp[step]], b0 + step * 0.25, 0.25,
                       (step % 4 == 0 ? 0.16 : 0.11) * (lead ? 0.7 : 1));
        // Playing 90 % of the written length starts the release early and separates the notes.
        if (lead)
            for (const Note& n : melody[bar % 8])
                t.note(kLead, n.midi, b0 + n.at, n.beats * 0.9, 0.13);
        for (int beat = 0; beat < 4; ++beat) {
            if (drums)
                t.add(beat % 2 == 0 ? kickHit : snareHit, b0 + beat, beat % 2 == 0 ? 0.7 : 0.3);
            // The hats run on through the break and keep the pulse when kick and snare stop; the
            // off-beat is the louder one.
            if (!intro) {
                t.add(hatHit, b0 + beat, 0.06);
                t.add(hatHit, b0 + beat + 0.5, 0.1);
            }
        }
    }
    // The ending: A minor rings out.
    const double end = (kBars - 2) * 4.0;
    // The release is part of the cache key, so these pads are rendered afresh. They last 3 + 2.5
    // s, well within the 8 s left in the buffer.
    t.padRelease = 2.5;
    for (int tone : {57, 60, 64, 69}) t.note(kPad, tone, end, 6, 0.1);
    t.note(kBass, 33, end, 4, 0.5);
    t.note(kBell, 81, end, 1, 0.12);
    t.add(kickHit, end, 0.6);
    return t.finish("music_1", 1.3);
}

// ---- two: C at 132, bright and busy ------------------------------------------

bf::AudioClip trackTwo() {
    // C Bb F C Am F G G
    constexpr Chord chords[8] = {
        {48, {60, 64, 67}}, {46, {58, 62, 65}}, {41, {57, 60, 65}}, {48, {60, 64, 67}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {43, {55, 59, 62}},
    };
    const std::vector<Note> melody[8] = {
        {{0, 0.5, 79}, {0.5, 0.5, 76}, {1, 1, 72}, {2.5, 0.5, 74}, {3, 1, 76}},
        {{0, 1.5, 77}, {1.5, 0.5, 74}, {2, 2, 70}},
        {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 1, 77}, {2, 1, 81}, {3, 1, 79}},
        {{0, 3, 76}, {3, 0.5, 74}, {3.5, 0.5, 72}},
        {{0, 1, 72}, {1, 0.5, 76}, {1.5, 1.5, 81}, {3, 1, 79}},
        {{0, 1, 77}, {1, 1, 76}, {2, 2, 72}},
        {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 1, 79}, {2, 1, 83}, {3, 1, 86}},
        {{0, 4, 84}},
    };
    constexpr int kBars = 36;
    Track t(132, kBars, 4);
    // Set before any note is asked for, since stored notes keep their settings.
    t.pluckTau = 0.18;
    t.padCutoff = 1600;
    const Buffer kickHit = kick(), clap = snare(0x2b01);
    Buffer hats[4] = {hat(0x2b10, 0.008), hat(0x2b11, 0.008), hat(0x2b12, 0.02),
                      hat(0x2b13, 0.008)};
    // The off-beat chords of the guitar-like plucks.
    constexpr double kStabs[] = {0.5, 1.5, 1.75, 2.5, 3.5};
    for (int bar = 0; bar < kBars - 2; ++bar) {
        const Chord& c = chords[bar % 8];
        const double b0 = bar * 4.0;
        const bool intro = bar < 4, pause = bar >= 20 && bar < 24;
        const bool lead = (bar >= 12 && bar < 20) || bar >= 24, drums = !intro && !pause;
        // In bars 4-11 and 12-19 the pad rests and leaves the harmony to the plucks.
        if (pause || bar >= 24 || intro)
            for (int tone : c.tones) t.note(kPad, tone + 12, b0, 4, pause ? 0.1 : 0.05);
        for (int step = 0; step < 8; ++step) {
            // Root and fifth in eighths, the octave on the last.
            int midi = step == 7 ? c.bass + 12 : (step % 4 == 2 ? c.bass + 7 : c.bass);
            if (!pause) t.note(kBass, midi, b0 + step * 0.5, 0.5, 0.38);
        }
        // The stabs go on through the break, where bass and drums are silent.
        if (!intro)
            for (double at : kStabs)
                for (int tone : c.tones) t.note(kPluck, tone + 12, b0 + at, 0.25, 0.07);
        if (lead)
            for (const Note& n : melody[bar % 8]) t.note(kBell, n.midi, b0 + n.at, n.beats, 0.14);
        // Four hats take turns, the third with a longer decay, so that the sixteenths do not sound
        // mechanical.
        for (int step = 0; step < 16; ++step)
            t.add(hats[step % 4], b0 + step * 0.25, step % 2 ? 0.05 : 0.08);
        if (drums)
            for (int beat = 0; beat < 4; ++beat) {
                // The kick falls on all four beats, the clap on the second and fourth.
                t.add(kickHit, b0 + beat, 0.65);
                if (beat % 2) t.add(clap, b0 + beat, 0.32);
            }
    }
    const double end = (kBars - 2) * 4.0;
    t.padRelease = 2.5;
    for (int tone : {60, 64, 67, 72}) t.note(kPad, tone, end, 5, 0.1);
    t.note(kBass, 36, end, 4, 0.5);
    t.note(kBell, 84, end, 1, 0.14);
    t.add(kickHit, end, 0.6);
    return t.finish("music_2", 1.25);
}

// ---- three: D dorian at 76, slow pads and bells ------------------------------

bf::AudioClip trackThree() {
    // Dm9 G/D Am7 C, then Dm9 Em7 F Am7
    constexpr Chord chords[8] = {
        {38, {57, 60, 64}}, {38, {55, 59, 62}}, {45, {55, 60, 64}}, {36, {55, 60, 64}},
        {38, {57, 60, 64}}, {40, {55, 59, 62}}, {41, {57, 60, 64}}, {45, {55, 60, 64}},
    };
    constexpr int kBars = 20;
    Track t(76, kBars, 6);
    // A chord holds for about 3.2 s, so the slow attack has time to finish and the 1.8 s release
    // overlaps the next chord.
    t.padAttack = 1.2;
    t.padRelease = 1.8;
    t.padCutoff = 900;
    // A fixed seed makes the bell line the same on each run. An added or removed draw would change
    // the melody from there on.
    Rng rng(0xd0d1);
    const Buffer thump = kick(), brush = hat(0xd0d2, 0.05);
    const int scale[7] = {62, 64, 65, 67, 69, 71, 72};  // D dorian
    int last = 3;
    // The layers enter one by one: bass at bar 2, bells at 4, drums at 6. Bells and drums stop
    // before bar 18, which keeps pad and bass alone ahead of the ending.
    for (int bar = 0; bar < kBars - 1; ++bar) {
        const Chord& c = chords[bar % 8];
        const double b0 = bar * 4.0;
        for (int tone : c.tones) t.note(kPad, tone, b0, 4, 0.12);
        if (bar >= 2) t.note(kBass, c.bass, b0, 4, 0.4);
        // A wandering bell line: small steps up or down the scale, rests between.
        if (bar >= 4 && bar < kBars - 2)
            for (int step = 0; step < 8; ++step) {
                // Close to half of the eighths are rests, and a rest leaves `last` where it was.
                if (rng.uniform() < 0.45) continue;
                // int(uniform * 5) is 0 to 4, so the move is -2 to 2 places; the clamp keeps the
                // index inside the seven-note scale.
                last = std::clamp(last + int(rng.uniform() * 5) - 2, 0, 6);
                t.note(kBell, scale[last] + 12, b0 + step * 0.5, 1, 0.08 + 0.04 * rng.uniform());
            }
        if (bar >= 6 && bar < kBars - 2) {
            t.add(thump, b0, 0.35);
            t.add(brush, b0 + 2, 0.05);
            t.add(brush, b0 + 3.5, 0.03);
        }
    }
    const double end = (kBars - 1) * 4.0;
    // The last chord holds one bar and fades over 4 s, about 7.2 s in all; bar and tail together
    // leave about 9.2 s.
    t.padRelease = 4;
    for (int tone : {50, 57, 62, 65, 69}) t.note(kPad, tone, end, 4, 0.11);
    t.note(kBell, 74, end, 1, 0.1);
    return t.finish("music_3", 1.2);
}

}  // namespace

bf::AudioClip musicOne() { return trackOne(); }
bf::AudioClip musicTwo() { return trackTwo(); }
bf::AudioClip musicThree() { return trackThree(); }

}  // namespace synth
