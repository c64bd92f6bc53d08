/*
 * Plays voices through OpenAL, either on the default device or on a loopback device whose output
 * render collects. Starting a voice finds or uploads the clip's buffer, takes a source from a pool
 * and ties both to a new id. Stopping it hands the source back, and endFrame deletes buffers whose
 * clips are gone. OpenAL works on a current context, so the methods that touch it select their own
 * first. Timing and distance gain come from the caller.
 */
#include "engine/audio_openal/openal_audio.h"

#include <al.h>
#include <alc.h>
#include <alext.h>

#include <unordered_map>
#include <vector>

namespace bf {

namespace {

// Enough for a collapsing building; OpenAL Soft itself stops at 256.
constexpr size_t kMaxSources = 96;
// Mixer levels go up to +20 dB; OpenAL would clamp at 1 otherwise.
constexpr float kMaxGain = 10.0f;

// Our frame is left-handed with +Z forward; OpenAL's is right-handed and
// looks down -Z, so Z flips sign.
void toAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

// Owns the OpenAL objects. It may be destroyed half opened, with a device but no context, when
// opening fails.
struct OpenAlAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only

    // The weak pointer lets a clip die while its buffer is cached, and tells a live clip from a
    // new one at the same address.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    struct Voice {
        ALuint source = 0;
        ClipPtr clip;  // keeps the buffer's clip alive while the source holds it
    };
    std::unordered_map<VoiceId, Voice> voices;
    // Stopped sources, without a buffer, ready for the next voice.
    std::vector<ALuint> idle;
    // Sources generated so far, idle ones included; it does not go down when a voice stops.
    size_t sourceCount = 0;
    VoiceId next = 1;

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. The context is released before it is destroyed, and the device closes last.
    ~Impl() {
        if (context) {
            makeCurrent();
            for (auto& [id, v] : voices) idle.push_back(v.source);
            for (ALuint s : idle) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
                alDeleteSources(1, &s);
            }
            for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Tests may hold several devices; each call works on its own.
    void makeCurrent() {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Returns the clip's buffer, uploading the samples on first use so that later voices share it.
    // 0 means OpenAL could not make one.
    ALuint bufferFor(const ClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (!it->second.clip.expired()) return it->second.id;
            alDeleteBuffers(1, &it->second.id);  // an old clip at the same address
            buffers.erase(it);
        }
        // Reading the error also clears it, so the check below sees only failures from here on.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes, two for each sample.
        alBufferData(id, format, clip->samples.data(), ALsizei(clip->samples.size() * 2),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[clip.get()] = {clip, id};
        return id;
    }

    // Prefers an idle source and generates one only when the pool is empty. Returns 0 at the limit
    // or when OpenAL has none left.
    ALuint takeSource() {
        if (!idle.empty()) {
            ALuint s = idle.back();
            idle.pop_back();
            return s;
        }
        if (sourceCount >= kMaxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourceCount;
        // Set once, as it stays with the source through reuse.
        alSourcef(s, AL_MAX_GAIN, kMaxGain);
        return s;
    }

    // Writes each setting every time, since a reused source still carries those of its previous
    // voice.
    static void apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        ALfloat pos[3] = {0, 0, 0};
        if (p.positional) toAl(p.position, pos);
        // A voice that is not positional sits at the origin relative to the listener, so it stays
        // centred wherever the listener goes.
        alSourcei(s, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
        alSourcefv(s, AL_POSITION, pos);
    }

    Voice* find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
};

OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->makeCurrent();
    // The gain already includes distance, which OpenAL would otherwise apply a second time. The
    // model belongs to the context, hence the call above.
    alDistanceModel(AL_NONE);
}

OpenAlAudio::~OpenAlAudio() = default;

std::unique_ptr<OpenAlAudio> OpenAlAudio::openDevice(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    // If this fails, the destructor of Impl closes the device.
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        error = "the audio device refused a context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = name ? name : "OpenAL";
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::openLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback devices";
        return nullptr;
    }
    // Loopback is an extension, so its functions are looked up at run time and may be null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    impl->device = open ? open(nullptr) : nullptr;
    if (!impl->device || !impl->renderSamples) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    // Pairs of name and value, ended by 0. The 16-bit stereo format is what render counts on.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context) {
        error =
            "the loopback device refused 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    impl->name = "loopback";
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

std::string_view OpenAlAudio::name() const { return impl_->name; }

VoiceId OpenAlAudio::start(const ClipPtr& clip, double offset, const VoiceParams& params,
                           bool paused) {
    if (!clip || clip->frames() == 0) return 0;
    impl_->makeCurrent();
    // The buffer comes before the source: if it fails, no source has been taken that would need
    // returning to the pool.
    ALuint buffer = impl_->bufferFor(clip);
    if (!buffer) return 0;
    ALuint s = impl_->takeSource();
    if (!s) return 0;
    alSourcei(s, AL_BUFFER, ALint(buffer));
    Impl::apply(s, params);
    // Set after the buffer, to which the offset refers, and before playing, so that the start of
    // the clip is not heard first.
    alSourcef(s, AL_SEC_OFFSET, float(offset));
    if (!paused) alSourcePlay(s);
    VoiceId id = impl_->next++;
    // 0 is kept for failure, so the counter skips it on wrapping round.
    if (impl_->next == 0) impl_->next = 1;
    // Holding the clip here keeps endFrame from deleting a buffer in use.
    impl_->voices[id] = {s, clip};
    return id;
}

void OpenAlAudio::update(VoiceId voice, const VoiceParams& params) {
    impl_->makeCurrent();
    if (auto* v = impl_->find(voice)) Impl::apply(v->source, params);
}

void OpenAlAudio::setPaused(VoiceId voice, bool paused) {
    impl_->makeCurrent();
    auto* v = impl_->find(voice);
    if (!v) return;
    ALint state = 0;
    // The state is asked first because playing a source that already plays would restart it from
    // the beginning.
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    // A voice that already ran out stays stopped.
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v->source);
}

// A voice that has run out keeps its source until this call, so finished voices must be stopped
// too or the pool runs dry.
void OpenAlAudio::stop(VoiceId voice) {
    impl_->makeCurrent();
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    ALuint s = it->second.source;
    alSourceStop(s);
    // Detached so that the buffer can be deleted once its clip is gone.
    alSourcei(s, AL_BUFFER, 0);
    impl_->idle.push_back(s);
    impl_->voices.erase(it);
}

void OpenAlAudio::setListener(const ListenerPose& pose, float volume) {
    impl_->makeCurrent();
    // The orientation is one array of six numbers, forward and then up.
    ALfloat pos[3], orientation[6];
    toAl(pose.position, pos);
    toAl(pose.forward, orientation);
    toAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, volume);
}

void OpenAlAudio::endFrame() {
    impl_->makeCurrent();
    // Buffers of clips nobody holds any more. A clip in use is held by its voice.
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            // Possible because stop detached the buffer before letting go of the clip.
            alDeleteBuffers(1, &it->second.id);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudio::render(std::span<int16_t> out) {
    // Only a loopback device has this function; on a real one the output is left untouched.
    if (!impl_->renderSamples) return;
    impl_->makeCurrent();
    // The length is in frames of two samples, so 960 values ask for 480 frames.
    impl_->renderSamples(impl_->device, out.data(), ALCsizei(out.size() / 2));
}

}  // namespace bf
