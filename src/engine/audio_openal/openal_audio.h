#pragma once
// The Audio service's backend on OpenAL Soft. Clips become buffers on first
// use; each voice is one OpenAL source. Gains arrive worked out (mixer and
// distance included), so OpenAL's own distance model is off and positions
// only pan. Mono clips are placed in space; stereo clips play as they are.
#include <memory>
#include <span>
#include <string>

#include "engine/audio/backend.h"

namespace bf {

class OpenAlAudio : public AudioBackend {
public:
    // The default output device; null, with the reason in `error`, when none opens.
    static std::unique_ptr<OpenAlAudio> openDevice(std::string& error);
    // A device that mixes into memory when asked (render); for tests.
    static std::unique_ptr<OpenAlAudio> openLoopback(int sampleRate, std::string& error);
    ~OpenAlAudio() override;

    std::string_view name() const override;
    VoiceId start(const ClipPtr& clip, double offset, const VoiceParams& params,
                  bool paused) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerPose& pose, float volume) override;
    void endFrame() override;

    // Loopback devices only: mixes the next out.size() / 2 frames of 16-bit stereo.
    void render(std::span<int16_t> out);

    struct Impl;

private:
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The sound card, or the silent backend, with one log line, where no device opens.
std::unique_ptr<AudioBackend> openAudioDevice();

}  // namespace bf
