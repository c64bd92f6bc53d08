/*
 * Passes playback requests to the Audio service that audioOf finds; without one, a source stays
 * silent and reports time 0. No playback state is kept here.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace bf {

void AudioSource::play() {
    if (!clip) return;
    if (Audio* audio = audioOf(*this)) audio->play(*this, clip, 1, false);
}

void AudioSource::playOneShot(ClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        log::warning("playOneShot on '" + gameObject().name + "' without a clip");
        return;
    }
    if (Audio* audio = audioOf(*this)) audio->play(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::stop() {
    if (Audio* audio = audioOf(*this)) audio->stop(*this);
}

bool AudioSource::isPlaying() const {
    Audio* audio = audioOf(*this);
    return audio && audio->isPlaying(*this);
}

double AudioSource::time() const {
    Audio* audio = audioOf(*this);
    return audio ? audio->time(*this) : 0;
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

float distanceGain(float distance, float minDistance, float maxDistance) {
    // The negated test also catches a NaN minimum. Without a full-volume radius, only distance 0
    // is heard.
    if (!(minDistance > 0)) return distance > 0 ? 0.0f : 1.0f;
    // The inner max keeps the bounds in order if maxDistance is below minDistance. With 1 and 500,
    // distance 4 gives 0.25.
    float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return minDistance / d;
}

}  // namespace bf
