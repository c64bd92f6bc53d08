/*
 * Keeps a list of voices, one for each sound started, and runs its own clock for them instead of
 * asking the backend when a sound is over. Sources start and stop voices through play and stop;
 * beginFrame then moves each voice on and drops the finished ones, and endFrame sends the backend
 * new gains and positions. A voice without a clip is a dead one waiting to be erased.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace bf {

namespace {
bool pausedAt(const Scene* scene, const AudioSource& source) {
    return scene && scene->time().timeScale <= 0 && !source.ignoreTimeScale;
}
}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudio>()) {}

Audio::~Audio() {
    for (auto& v : voices_) end(v);
}

Audio* audioOf(const Component& c) {
    Scene* s = c.scene();
    return s ? s->service<Audio>() : nullptr;
}

void Audio::setListenerVolume(float volume) {
    if (std::isnan(volume)) return;
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// The insert succeeds only the first time a name is seen, which limits the warning to one for each
// name.
int Audio::groupOf(const AudioSource& source) {
    if (source.outputGroup.empty()) return AudioMixer::kMaster;
    int g = mixer_.findGroup(source.outputGroup);
    if (g >= 0) return g;
    if (unknownGroups_.insert(source.outputGroup).second)
        log::warning("no mixer group '" + source.outputGroup + "' (source on '" +
                     source.gameObject().name + "'); it plays through the master group");
    return AudioMixer::kMaster;
}

void Audio::play(AudioSource& source, ClipPtr clip, float volumeScale, bool oneShot) {
    if (!clip || clip->frames() == 0) return;
    if (!source.isActiveAndEnabled()) {
        log::warning("audio source on '" + source.gameObject().name + "' is inactive; not played");
        return;
    }
    // A source has one main sound, so a new one replaces it, while one-shots overlap freely and
    // are left to run.
    if (!oneShot)
        for (auto& v : voices_)
            if (v.source.get() == &source && !v.oneShot) end(v);
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });

    Voice v;
    v.source = &source;
    v.clip = std::move(clip);
    v.volumeScale = std::isnan(volumeScale) ? 0 : std::max(volumeScale, 0.0f);
    v.oneShot = oneShot;
    v.loop = !oneShot && source.loop;
    // Starts paused if the scene is, so that nothing is heard before the next beginFrame.
    v.paused = pausedAt(source.scene(), source);
    // Looked up once here, so a source's later change of group affects only the voices started
    // after it.
    v.group = groupOf(source);
    // If the backend gives 0, the voice is kept and timed all the same, and isPlaying stays true
    // for the clip's length.
    v.id = backend_->start(v.clip, 0, paramsOf(v, listenerPose()), v.paused);
    voices_.push_back(std::move(v));
    ++voicesStarted_;
}

// Only marks the voice as dead by dropping its clip. Callers erase afterwards, since they call
// this while looping over voices_.
void Audio::end(Voice& v) {
    if (v.id) backend_->stop(v.id);
    v.id = 0;
    v.clip.reset();
}

void Audio::stop(const AudioSource& source) {
    bool any = false;
    for (auto& v : voices_)
        if (v.source.get() == &source) {
            end(v);
            any = true;
        }
    if (any) std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

// Counts one-shots too, unlike time below, which follows the main sound alone.
bool Audio::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

double Audio::time(const AudioSource& source) const {
    for (auto& v : voices_)
        if (v.source.get() == &source && !v.oneShot) return v.time;
    return 0;
}

// Removing first keeps a listener from being listed twice and moves it to the end, where
// listenerPose looks first.
void Audio::addListener(AudioListener& listener) {
    removeListener(listener);
    listeners_.emplace_back(&listener);
}

void Audio::removeListener(const AudioListener& listener) {
    std::erase_if(listeners_,
                  [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

// The listener added last is the one that hears; if it is gone, the one before it takes over.
ListenerPose Audio::listenerPose() const {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get()) {
            const GameObject& o = l->gameObject();
            return {o.position(), o.forward(), o.up()};
        }
    return {};
}

VoiceParams Audio::paramsOf(const Voice& v, const ListenerPose& listener) const {
    VoiceParams p;
    p.loop = v.loop;
    const AudioSource* s = v.source.get();
    if (!s) return p;
    float gain = std::clamp(s->volume, 0.0f, 1.0f) * v.volumeScale * mixer_.gain(v.group);
    float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        p.positional = true;
        p.position = s->gameObject().position();
        float att =
            distanceGain(distance(p.position, listener.position), s->minDistance, s->maxDistance);
        // Blends between full gain and the gain at that distance: with a blend of 0.5 and a
        // distance gain of 0.2 the factor is 0.5 + 0.1 = 0.6.
        gain *= 1 - blend + blend * att;
    }
    p.gain = std::isfinite(gain) ? gain : 0;
    return p;
}

void Audio::beginFrame(Scene& scene) {
    const double dt = scene.time().unscaledDeltaTime;
    for (auto& v : voices_) {
        const AudioSource* s = v.source.get();
        // The source no longer exists, so its sound is cut off.
        if (!s) {
            end(v);
            continue;
        }
        bool paused = pausedAt(&scene, *s);
        if (paused != v.paused) {
            v.paused = paused;
            if (v.id) backend_->setPaused(v.id, paused);
        }
        // Taken from the source every frame, so turning loop off lets the sound play to its end
        // and stop.
        v.loop = !v.oneShot && s->loop;
        if (paused) continue;
        v.time += dt;
        const double length = v.clip->length();
        if (v.time < length) continue;
        // Keeps the overshoot, so a loop stays in time: a 2 s clip that reaches 2.2 goes on from
        // 0.2. The length isn't 0 here, as play turns away clips without frames.
        if (v.loop)
            v.time = std::fmod(v.time, length);
        else
            end(v);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

void Audio::endFrame(Scene&) {
    const ListenerPose listener = listenerPose();
    for (auto& v : voices_)
        if (v.id) backend_->update(v.id, paramsOf(v, listener));
    backend_->setListener(listener, listenerVolume_);
    backend_->endFrame();
}

std::vector<Audio::VoiceInfo> Audio::voices() const {
    const ListenerPose listener = listenerPose();
    std::vector<VoiceInfo> out;
    out.reserve(voices_.size());
    for (auto& v : voices_)
        out.push_back({v.id, v.source.get(), v.clip, v.time, v.oneShot, v.paused,
                       paramsOf(v, listener).gain});
    return out;
}

}  // namespace bf
