#pragma once
// What a sound output does for the Audio service. The service keeps the clock
// of every voice (when it starts, pauses and ends) and works out its gain; a
// backend only makes it heard, so every backend agrees on the timing.
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace bf {

using VoiceId = uint32_t;  // 0: no voice

struct VoiceParams {
    float gain = 1;           // source volume x mixer x distance; not the listener volume
    bool positional = false;  // panned from `position`; otherwise centred on the listener
    Vec3 position;            // world position, in the scene's left-handed frame
    bool loop = false;
};

struct ListenerPose {
    Vec3 position;
    Vec3 forward = Vec3::forward();
    Vec3 up = Vec3::up();
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // Starts `clip` `offset` seconds in; 0 when it cannot be heard (no voice free).
    virtual VoiceId start(const ClipPtr& clip, double offset, const VoiceParams& params,
                          bool paused) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setListener(const ListenerPose& pose, float volume) = 0;
    virtual void endFrame() {}
};

}  // namespace bf
