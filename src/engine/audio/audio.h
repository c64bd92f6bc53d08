#pragma once
// The scene's sound service: the voices its sources play, the mixer, the
// listener volume, and the backend that makes them heard. Add it with
// scene.setService(std::make_unique<Audio>(backend)); without it sources are mute.
//
// Each frame begins by advancing every voice by the real time since the last
// frame (not at a time scale of 0, unless its source ignores the time scale);
// a voice that reaches the end of its clip ends then, so handlers see
// isPlaying() turn false in the frame after the sound ran out. The frame ends
// by passing positions and gains to the backend.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/backend.h"
#include "engine/audio/mixer.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bf {

class AudioSource;
class AudioListener;

class Audio : public SceneSystem {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend = nullptr);  // null: silent
    ~Audio() override;

    AudioBackend& backend() { return *backend_; }
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // The master volume of everything heard, 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    struct VoiceInfo {
        VoiceId id = 0;  // the backend's; 0 when it could not play it
        const AudioSource* source = nullptr;
        ClipPtr clip;
        double time = 0;  // seconds into the clip
        bool oneShot = false;
        bool paused = false;
        float gain = 0;  // as given to the backend
    };
    std::vector<VoiceInfo> voices() const;
    uint64_t voicesStarted() const { return voicesStarted_; }

    // For AudioSource and AudioListener.
    void play(AudioSource& source, ClipPtr clip, float volumeScale, bool oneShot);
    void stop(const AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    double time(const AudioSource& source) const;
    void addListener(AudioListener& listener);
    void removeListener(const AudioListener& listener);

    void beginFrame(Scene& scene) override;
    void endFrame(Scene& scene) override;

private:
    struct Voice {
        VoiceId id = 0;  // the backend's; 0 when it could not play it
        Ref<AudioSource> source;
        ClipPtr clip;
        double time = 0;
        float volumeScale = 1;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        int group = AudioMixer::kMaster;
    };

    int groupOf(const AudioSource& source);
    ListenerPose listenerPose() const;
    VoiceParams paramsOf(const Voice& v, const ListenerPose& listener) const;
    void end(Voice& v);

    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    float listenerVolume_ = 1;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    std::set<std::string, std::less<>> unknownGroups_;  // warned once each
    uint64_t voicesStarted_ = 0;
};

// The Audio service of the component's scene, or null.
Audio* audioOf(const Component& c);

}  // namespace bf
