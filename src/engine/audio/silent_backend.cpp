/*
 * Keeps a record for each started voice until stop is called, however short its clip, since
 * nothing here counts time. Updates to an unknown voice are ignored.
 */
#include "engine/audio/silent_backend.h"

namespace bf {

VoiceId SilentAudio::start(const ClipPtr& clip, double offset, const VoiceParams& params,
                           bool paused) {
    VoiceId id = next_++;
    // 0 means no voice, so the counter skips it on wrapping round.
    if (next_ == 0) next_ = 1;
    voices_[id] = {clip, offset, params, paused};
    return id;
}

void SilentAudio::update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudio::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudio::setListener(const ListenerPose& pose, float volume) {
    listener_ = pose;
    listenerVolume_ = volume;
}

// The pointer stays valid until that voice is stopped.
const SilentAudio::Voice* SilentAudio::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace bf
