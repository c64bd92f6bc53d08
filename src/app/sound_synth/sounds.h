#pragma once
// The game's sounds, each made from scratch by the synthesiser.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace synth {

inline constexpr int kEffectsRate = 44100;
inline constexpr int kMusicRate = 22050;  // keeps the loop small; it has little top end

bf::AudioClip blockHitStone();
bf::AudioClip blockHitWood();
bf::AudioClip blockHitGlass();
bf::AudioClip explosion();
bf::AudioClip okClick();
bf::AudioClip closeClick();
bf::AudioClip backgroundMusic();

// Every sound with its file name, in a fixed order.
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
        {"background_music.wav", backgroundMusic},
    };
    return sounds;
}

}  // namespace synth
