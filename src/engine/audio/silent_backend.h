#pragma once
// Plays nothing; used with no sound card (tests, the headless runner, machines
// without a device). It remembers what it was asked, which tests read.
#include <unordered_map>

#include "engine/audio/backend.h"

namespace bf {

class SilentAudio : public AudioBackend {
public:
    struct Voice {
        ClipPtr clip;
        double offset = 0;
        VoiceParams params;
        bool paused = false;
    };

    std::string_view name() const override { return "silent"; }
    VoiceId start(const ClipPtr& clip, double offset, const VoiceParams& params,
                  bool paused) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void setListener(const ListenerPose& pose, float volume) override;

    const Voice* voice(VoiceId id) const;
    size_t voiceCount() const { return voices_.size(); }
    const ListenerPose& listener() const { return listener_; }
    float listenerVolume() const { return listenerVolume_; }

private:
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    ListenerPose listener_;
    float listenerVolume_ = 1;
};

}  // namespace bf
