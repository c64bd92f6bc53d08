#pragma once
// The game's sounds, each made from scratch by the synthesiser.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace synth {

inline constexpr int kEffectsRate = 44100;
inline constexpr int kMusicRate = 22050;  // keeps the tracks small; they have little top end

bf::AudioClip blockHitStone();
bf::AudioClip blockHitWood();
bf::AudioClip blockHitGlass();
bf::AudioClip explosion();
bf::AudioClip okClick();
bf::AudioClip closeClick();
bf::AudioClip musicOne();
bf::AudioClip musicTwo();
bf::AudioClip musicThree();

// Every sound with its file name, in a fixed order. Names ending in .ogg are
// written as Ogg Vorbis, the rest as WAV.
struct Sound {
    const char* file;
    bf::AudioClip (*make)();
};
inline const std::vector<Sound>& allSounds() {
    static const std::vector<Sound> sounds = {
        {"block_hit_stone.wav", blockHitStone},
        {"block_hit_wood.wav", blockHitWood},
        {"block_hit_glass.wav", blockHitGlass},
        {"explosion.wav", explosion},
        {"ok_click.wav", okClick},
        {"close_click.wav", closeClick},
        {"music_1.ogg", musicOne},
        {"music_2.ogg", musicTwo},
        {"music_3.ogg", musicThree},
    };
    return sounds;
}

}  // namespace synth
