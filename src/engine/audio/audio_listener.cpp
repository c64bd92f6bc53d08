/*
 * Keeps the listener registered with the Audio service, if there is one, while it is enabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"

namespace bf {

void AudioListener::onEnable() {
    if (Audio* audio = audioOf(*this)) audio->addListener(*this);
}

void AudioListener::onDisable() {
    if (Audio* audio = audioOf(*this)) audio->removeListener(*this);
}

}  // namespace bf
