#pragma once
// Background music without pause: whenever the source on this object falls
// silent, a track picked at random starts on it as a one-shot sound.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bf {

class MusicController : public Behaviour<MusicController> {
public:
    std::vector<ClipPtr> musicList;  // the tracks
    int32_t currentTrack = 0;        // index of the track started last
    Ref<AudioSource> musicSource;    // on this object, found at the first frame

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bf
