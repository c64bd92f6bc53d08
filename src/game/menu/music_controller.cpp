#include "game/menu/music_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace bf {

void MusicController::onStart() { musicSource = gameObject().get<AudioSource>(); }

void MusicController::onUpdate() {
    AudioSource* source = musicSource.get();
    if (!source || source->isPlaying() || musicList.empty()) return;
    // The same track may come twice in a row.
    currentTrack = random::range(0, int(musicList.size()));
    source->playOneShot(musicList[size_t(currentTrack)]);
}

}  // namespace bf
